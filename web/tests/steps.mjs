// Input for the page in the script language of `ribpaint --script`, so the
// same text drives the native script player and, as real mouse and keyboard
// events, the page in the browser. Screen positions come from the working
// screen's layout: the File menu title at (2, 50) with entries 14 pixels high,
// the tool panel at (2, 180) with 30 x 30 icons two to a row 34 pixels apart,
// the colour pots along the bottom at x = 53 + 32 * i.
import * as lib from './lib.mjs';

const iconLeft = (i) => (i % 2 === 0 ? 4 : 37);
const iconTop = (i) => 180 + 34 * Math.floor(i / 2);

export const tools = {freehand: 0, line: 1, rect: 2, bar: 3, ellipse: 4, disc: 5, text: 6};
export const entries = {loadBmp: 2, loadRib: 3, saveBmp: 4, saveRib: 5};

// The pointer rests in the gap between the panel's columns first: an icon
// marked by an earlier choice ignores clicks until the pointer was off it.
export const tool = (i) =>
  `move 35 ${iconTop(i) + 15}\nclick ${iconLeft(i) + 15} ${iconTop(i) + 15}\n`;
export const colour = (c) => `click ${53 + 32 * c + 14} ${479 - 28}\n`;
// Opens the File menu with a click on its title and chooses entry j.
export const menu = (j) => `click 30 57\nwait 2\nclick 30 ${57 + 14 * j}\n`;
export const answer = (text) => `wait 2\ntype ${text}\nkey enter\nwait 3\n`;
export const drag = (x1, y1, x2, y2) =>
  `move ${x1} ${y1}\ndown\nmove ${(x1 + x2) >> 1} ${(y1 + y2) >> 1}\nmove ${x2} ${y2}\nup\nwait 1\n`;
// A press on the start-up picture goes on to the working screen.
export const start = 'wait 2\nclick 320 20\nwait 2\n';
// Escape, then OK on "Really Quit?"; the player's script waits for the end.
export const quitKeys = 'move 300 20\nkey esc\nwait 2\nkey enter\n';
export const quit = quitKeys + 'wait 5\n';

const keyNames = {enter: 'Enter', esc: 'Escape', tab: 'Tab', backspace: 'Backspace', space: ' '};

// Plays the script on the page as real input events. Each step is one event,
// and the next is sent only after the program has answered it (it takes one
// button change per poll, and sleeps again only when it has taken them all).
// `wait` lets the program settle. The pointer goes `within` of the way across
// each pixel it is sent to.
export async function play(page, script, {within = 0.5} = {}) {
  const point = async (x, y) => lib.pagePoint(page, Number(x), Number(y), within);
  const button = (name) => name || 'left';
  for (const line of script.split('\n')) {
    const [command, ...rest] = line.trim().split(' ');
    const text = line.trim().slice(command.length + 1);
    if (!command || command.startsWith('#')) continue;
    if (command === 'move') {
      const p = await point(rest[0], rest[1]);
      await page.mouse.move(p.x, p.y);
      await lib.settled(page);
    } else if ((command === 'down' || command === 'up') && rest[0] === 'shift') {
      // Shift held on the keyboard: the page reads it from every pointer event.
      await page.keyboard[command]('Shift');
      await lib.settled(page);
    } else if (command === 'down' || command === 'up') {
      await page.mouse[command]({button: button(rest[0])});
      await lib.settled(page);
    } else if (command === 'click') {
      // Press and release together, as the player's click: the program sees
      // the button down for exactly one poll.
      const p = await point(rest[0], rest[1]);
      await page.mouse.move(p.x, p.y);
      await lib.settled(page);
      await page.mouse.down({button: button(rest[2])});
      await page.mouse.up({button: button(rest[2])});
      await lib.settled(page);
    } else if (command === 'type') {
      await page.keyboard.type(text);
      await lib.settled(page);
    } else if (command === 'key') {
      // A key with modifiers, as ctrl+z: the modifiers held around it.
      const [name, ...held] = rest[0].split('+').reverse();
      const modifier = {ctrl: 'Control', alt: 'Alt', shift: 'Shift'};
      for (const m of held) await page.keyboard.down(modifier[m]);
      await page.keyboard.press(keyNames[name] || name);
      for (const m of held) await page.keyboard.up(modifier[m]);
      await lib.settled(page);
    } else if (command === 'wait') {
      await lib.settled(page);
    } else {
      throw new Error(`the page player has no command ${command}`);
    }
  }
}
