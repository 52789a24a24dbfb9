// The zoom and the colour picker on the page, with real wheel, key and mouse
// events in headless chromium: the keys zoom, pan and show the grid as in the
// window, the wheel over the viewport zooms around the pointer and keeps the
// page from scrolling, and over the rest of the picture leaves the wheel to
// the page; a middle click, or Alt with a left click, on the canvas takes the
// colour under the pointer, also zoomed.
//
// Environment: RIBPAINT_WEB_BUILD (build-web/).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';

import * as lib from './lib.mjs';
import * as steps from './steps.mjs';

const webBuild = path.resolve(process.env.RIBPAINT_WEB_BUILD || 'build-web');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-web-zoom-'));

const red = [170, 0, 0], white = [255, 255, 255];
// The grid over red: halfway to white.
const redGrid = [208, 114, 114];

let server, browser;
before(async () => {
  server = await lib.serve(webBuild);
  browser = await lib.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(work, {recursive: true, force: true});
});

// Presses the keys one after the other, as the page player's `key` does; the
// player reads a + in a key's name as a modifier's, so the zoom key goes here.
async function press(page, ...keys) {
  for (const k of keys) {
    await page.keyboard.press(k);
    await lib.settled(page);
  }
}

// Turns the wheel one notch over screen pixel (x, y): up (in) or down (out).
// Resolves to whether the page was kept from scrolling.
async function wheel(page, x, y, notch) {
  const p = await lib.pagePoint(page, x, y);
  await page.mouse.move(p.x, p.y);
  await lib.settled(page);
  await page.evaluate(() => {
    window.zoomTest = {prevented: null};
    window.addEventListener('wheel', (e) => { window.zoomTest.prevented = e.defaultPrevented; },
                            {once: true});
  });
  await page.mouse.wheel({deltaY: notch === 'in' ? -100 : 100});
  await lib.settled(page);
  return page.evaluate(() => window.zoomTest.prevented);
}

describe('zoom', () => {
  let page;
  before(async () => {
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads, {recursive: true});
    page = await lib.newPage(browser, downloads);
    await page.goto(server.url);
    await lib.firstFrame(page);
    // A red bar over screen pixels (130, 60) to (140, 70), then the pointer
    // on the viewport's top-left pixel, which stays in the corner as it zooms.
    await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar) +
                               steps.drag(130, 60, 140, 70) + 'move 105 41\nwait 2\n');
  });
  after(async () => page?.close());

  it('+ magnifies the viewport around the pointer', async () => {
    await press(page, '+');
    // Screen pixel (135, 65) at 2x from the corner (105, 41): view (165, 89).
    assert.deepEqual(await lib.shownColour(page, 165, 89), red);
    assert.deepEqual(await lib.shownColour(page, 135, 65), white);
  });

  it('the wheel over the viewport zooms in and out and does not scroll the page', async () => {
    assert.equal(await wheel(page, 105, 41, 'in'), true);
    assert.deepEqual(await lib.shownColour(page, 195, 113), red, '3x');
    assert.equal(await wheel(page, 105, 41, 'out'), true);
    assert.deepEqual(await lib.shownColour(page, 165, 89), red, 'back at 2x');
  });

  it('the wheel over the palette is the page\'s', async () => {
    assert.equal(await wheel(page, 300, 452, 'in'), false);
    assert.deepEqual(await lib.shownColour(page, 165, 89), red, 'still at 2x');
  });

  it('= and + zoom on to 4x, where the grid shows, and g takes it away', async () => {
    await steps.play(page, 'move 105 41\nwait 2\n');
    await press(page, '=', '+');
    assert.deepEqual(await lib.shownColour(page, 225, 138), redGrid);
    assert.deepEqual(await lib.shownColour(page, 226, 138), red);
    await steps.play(page, 'key g\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 225, 138), red);
    await steps.play(page, 'key g\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 225, 138), redGrid);
  });

  it('the arrow keys pan by a quarter of the viewport', async () => {
    await steps.play(page, 'key ArrowRight\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 225, 138), white);
    await steps.play(page, 'key ArrowLeft\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 226, 138), red);
  });

  it('the wheel at the last level is still the view\'s', async () => {
    for (let i = 0; i < 8; ++i) assert.equal(await wheel(page, 105, 41, 'in'), true, `notch ${i}`);
    // 16x: screen pixel (135, 65) at view 585 to 600, 425 to 440, its grid on
    // the first row and column.
    assert.deepEqual(await lib.shownColour(page, 587, 427), red);
    await steps.play(page, 'key 1\nwait 2\nmove 105 41\nwait 2\n');
    await press(page, '+', '+', '+');
  });

  it('- zooms out and 1 goes back to 1x', async () => {
    await steps.play(page, 'key -\nwait 2\n');
    // 3x: (135, 65) at view (195, 113).
    assert.deepEqual(await lib.shownColour(page, 195, 113), red);
    await steps.play(page, 'key 1\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 135, 65), red);
    assert.deepEqual(await lib.shownColour(page, 165, 89), white);
  });
});

describe('colour picker', () => {
  let page;
  // The indicator right of the pots shows the colour in force.
  const indicator = [589, 452];
  const blue = [0, 0, 170], green = [0, 170, 0];
  before(async () => {
    const downloads = path.join(work, 'downloads-picker');
    fs.mkdirSync(downloads, {recursive: true});
    page = await lib.newPage(browser, downloads);
    await page.goto(server.url);
    await lib.firstFrame(page);
    // A red bar and a green disc, then blue chosen.
    await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar) +
                               steps.drag(150, 100, 250, 180) + steps.colour(2) +
                               steps.tool(steps.tools.disc) + steps.drag(300, 200, 400, 300) +
                               steps.colour(1) + 'move 300 20\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, ...indicator), blue);
  });
  after(async () => page?.close());

  it('a middle click on the canvas takes the colour under the pointer', async () => {
    await steps.play(page, 'click 200 140 middle\nmove 300 20\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, ...indicator), red);
  });

  it('so does Alt with a left click, and the click draws nothing', async () => {
    const p = await lib.pagePoint(page, 350, 250);
    await page.mouse.move(p.x, p.y);
    await lib.settled(page);
    await page.keyboard.down('Alt');
    await page.mouse.down();
    await page.mouse.up();
    await page.keyboard.up('Alt');
    await steps.play(page, 'wait 2\nmove 300 20\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, ...indicator), green);
    // With the disc tool in force a plain left click would have drawn a small
    // blue disc there.
    assert.deepEqual(await lib.shownColour(page, 350, 250), green);
  });

  it('zoomed, it takes the colour of the screen pixel shown under the pointer', async () => {
    // At 2x from the viewport's corner, view (200, 200) shows screen pixel
    // (152, 120): the red bar.
    await steps.play(page, 'move 105 41\nwait 2\n');
    await press(page, '+');
    await steps.play(page, 'click 200 200 middle\n' +
                               'move 300 20\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, ...indicator), red);
    await steps.play(page, 'key 1\nwait 2\n');
  });
});
