// The README's picture of the page: a small drawing, saved as BMP and RIB so
// that the files bar lists them. Usage: node screenshot.mjs BUILD_WEB_DIR OUT.png
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import * as lib from './lib.mjs';
import * as steps from './steps.mjs';

const [build, out] = [path.resolve(process.argv[2] || 'build-web'), process.argv[3] || 'page.png'];
const server = await lib.serve(build);
const browser = await lib.launch();
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-shot-'));
try {
  const page = await lib.newPage(browser, downloads, {width: 1000, height: 560});
  await page.goto(server.url);
  await lib.firstFrame(page);
  await steps.play(page, steps.start +
      steps.colour(14) + steps.tool(steps.tools.bar) + steps.drag(130, 60, 610, 420) +
      steps.colour(9) + steps.tool(steps.tools.disc) + steps.drag(170, 90, 330, 250) +
      steps.colour(4) + steps.tool(steps.tools.bar) + steps.drag(380, 200, 570, 390) +
      steps.colour(2) + steps.tool(steps.tools.ellipse) + steps.drag(200, 270, 360, 400) +
      steps.colour(0) + steps.tool(steps.tools.text) + 'click 390 120\n' +
      steps.answer('painted in a tab') +
      steps.menu(steps.entries.saveBmp) + steps.answer('tab.bmp') +
      steps.menu(steps.entries.saveRib) + steps.answer('tab.rib') + 'move 470 330\nwait 2\n');
  await page.screenshot({path: out});
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(downloads, {recursive: true, force: true});
}
