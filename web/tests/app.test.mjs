// The page as a browser app, in headless chromium: nothing is lost when the
// page is left or a file is opened, tabs share the kept files without
// removing each other's, the keys stay the browser's unless the picture has
// the focus, the picture is crisp on fractional pixel ratios and follows a
// change of the ratio, touch draws, the page shows itself before the program
// has loaded, text the font lacks is refused visibly, the program sleeps
// while nothing happens, and the canvas is offered as a PNG download.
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
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-web-app-'));
const red = [170, 0, 0], white = [255, 255, 255];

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

// A page of its own browser profile (`inBrowser`, default the shared one).
async function openPage(name, size, inBrowser = browser) {
  const downloads = path.join(work, `downloads-${name}`);
  fs.mkdirSync(downloads, {recursive: true});
  const page = await lib.newPage(inBrowser, downloads, size);
  await page.goto(server.url);
  await lib.firstFrame(page);
  return {page, downloads};
}

// A browser with a fresh profile: its own folder and list of kept files.
async function freshBrowser(work) {
  const b = await lib.launch();
  try {
    return await work(b);
  } finally {
    await b.close();
  }
}

// A red bar from (150, 100) to (260, 180), not saved.
const redBar = steps.start + steps.colour(4) + steps.tool(steps.tools.bar) +
               steps.drag(150, 100, 260, 180);

describe('unsaved work', () => {
  it('is asked about before a reload, kept, and offered at the next start', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('reload', undefined, b);
      await steps.play(page, redBar);
      await page.reload();
      await lib.firstFrame(page);
      assert.deepEqual(page.dialogs, ['beforeunload']);
      assert.equal(await page.$eval('#recovery', (e) => e.hidden), false);
      const kept = (await lib.keptNames(page)).filter((n) => n.startsWith('recovered-'));
      assert.equal(kept.length, 1, `kept: ${kept}`);
      await page.click('#recovery-open');
      assert.equal((await lib.opened(page, kept[0])).opened, true);
      assert.deepEqual(await lib.shownColour(page, 200, 140), red);
      // Once opened, it is no longer offered.
      await page.reload();
      await lib.firstFrame(page);
      assert.equal(await page.$eval('#recovery', (e) => e.hidden), true);
    });
  });

  it('outlives a closed tab', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('close', undefined, b);
      await steps.play(page, redBar);
      await page.close({runBeforeUnload: true});
      const {page: next} = await openPage('close-next', undefined, b);
      assert.equal(await next.$eval('#recovery', (e) => e.hidden), false);
      assert.match(await next.$eval('#recovery-text', (e) => e.textContent),
                   /^Unsaved work was kept as recovered-\d{8}-\d{6}\.rib\.$/);
    });
  });

  it('asks nothing and keeps nothing when nothing is unsaved', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('clean', undefined, b);
      await steps.play(page, steps.start + 'move 300 300\n');
      await page.reload();
      await lib.firstFrame(page);
      assert.deepEqual(page.dialogs, []);
      assert.deepEqual(await lib.keptNames(page), []);
      assert.equal(await page.$eval('#recovery', (e) => e.hidden), true);
    });
  });

  it('is kept before a dropped file replaces it, and undo brings it back', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('drop-over', undefined, b);
      await steps.play(page, redBar + steps.menu(steps.entries.saveBmp) + steps.answer('bar.bmp'));
      // The saved picture made all white (colour 15 in every pixel).
      const blank = (await page.evaluate(() => Array.from(FS.readFile('/ribpaint/bar.bmp'))))
                        .map((v, i) => (i >= 118 ? 0xff : v));
      // New work over the saved bar, then the white picture dropped on it.
      await steps.play(page, steps.colour(2) + steps.tool(steps.tools.bar) +
                                 steps.drag(400, 300, 450, 350));
      await lib.dropFile(page, 'blank.bmp', blank);
      assert.equal((await lib.opened(page, 'blank.bmp')).opened, true);
      assert.deepEqual(await lib.shownColour(page, 200, 140), white);
      const copies = (await lib.keptNames(page)).filter((n) => n.startsWith('recovered-'));
      assert.equal(copies.length, 1, `kept: ${await lib.keptNames(page)}`);
      await steps.play(page, 'move 300 300\nkey ctrl+z\n');
      assert.deepEqual(await lib.shownColour(page, 420, 320), [0, 170, 0]);
    });
  });
});

describe('a file that cannot be read', () => {
  it('changes nothing, opened or dropped, and is not kept', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('bad', undefined, b);
      await steps.play(page, redBar + steps.menu(steps.entries.saveRib) + steps.answer('keep.rib'));
      const before = await page.evaluate(() => Array.from(FS.readFile('/ribpaint/keep.rib')));
      const bad = Buffer.from('BM this is no picture at all');
      // Dropped under a new name and under the name of a kept file.
      for (const name of ['bad.bmp', 'keep.rib']) {
        await lib.dropFile(page, name, bad);
        await lib.settled(page);
        await steps.play(page, 'key enter\nwait 2\n');  // the program's notice
        assert.deepEqual(await lib.opened(page, name), {name, opened: false});
        assert.deepEqual(await lib.shownColour(page, 200, 140), red, `after ${name}`);
      }
      assert.equal(await page.evaluate(() => FS.analyzePath('/ribpaint/bad.bmp').exists), false);
      assert.deepEqual(await page.evaluate(() => Array.from(FS.readFile('/ribpaint/keep.rib'))),
                       before);
      assert.deepEqual(await lib.keptNames(page), ['keep.rib']);
      assert.match(await page.$eval('#notice', (e) => e.textContent), /cannot be read/);
      // Nothing was asked: the picture stayed.
      assert.deepEqual(page.dialogs, []);
    });
  });
});

describe('tabs', () => {
  it('never remove each other\'s files', async () => {
    await freshBrowser(async (b) => {
      const {page: a} = await openPage('tab-a', undefined, b);
      const {page: bTab} = await openPage('tab-b', undefined, b);
      await steps.play(a, steps.start + steps.menu(steps.entries.saveRib) +
                              steps.answer('fromA.rib'));
      await a.evaluate(() => window.ribpaint.persisted());
      await steps.play(bTab, steps.start + steps.menu(steps.entries.saveRib) +
                                 steps.answer('fromB.rib'));
      await bTab.evaluate(() => window.ribpaint.persisted());
      const {page: c} = await openPage('tab-c', undefined, b);
      const files = await c.evaluate(() => FS.readdir('/ribpaint'));
      assert.ok(files.includes('fromA.rib') && files.includes('fromB.rib'),
                `the third tab finds ${files.join(' ')}`);
      assert.deepEqual(await lib.keptNames(c), ['fromB.rib', 'fromA.rib']);
      // Tab A hears of B's file, and lists it.
      await a.waitForFunction(() => document.querySelectorAll('#files a').length === 2);
    });
  });
});

describe('kept files', () => {
  it('are listed newest first, each with download, open and remove', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('list', {width: 800, height: 700}, b);
      let script = steps.start;
      for (const name of ['one.rib', 'two.rib', 'three.rib'])
        script += steps.menu(steps.entries.saveRib) + steps.answer(name);
      await steps.play(page, script);
      assert.deepEqual(await lib.keptNames(page), ['three.rib', 'two.rib', 'one.rib']);
      // The newest is in sight at 800 px.
      const newest = await page.$eval('#files li:first-child', (e) => e.getBoundingClientRect().toJSON());
      assert.ok(newest.right <= 800, `newest ends at ${newest.right}`);
      await page.click('[aria-label="Remove two.rib"]');
      assert.deepEqual(await lib.keptNames(page), ['three.rib', 'one.rib']);
      await page.evaluate(() => window.ribpaint.persisted());
      await page.reload();
      await lib.firstFrame(page);
      assert.deepEqual(await lib.keptNames(page), ['three.rib', 'one.rib']);
      assert.equal(await page.evaluate(() => FS.analyzePath('/ribpaint/two.rib').exists), false);
      // Opening from the list goes straight to the working screen with it.
      await page.click('[aria-label="Open one.rib"]');
      assert.equal((await lib.opened(page, 'one.rib')).opened, true);
      const label = await page.$eval('#screen', (c) => c.getAttribute('aria-label'));
      assert.match(label, /one\.rib/);
      assert.doesNotMatch(label, /start-up/);
    });
  });

  it('opens the same file chosen twice in Open... twice', async () => {
    const {page} = await openPage('twice');
    const picked = path.join(work, 'twice.rib');
    await steps.play(page, steps.start + steps.menu(steps.entries.saveRib) + steps.answer('t.rib'));
    fs.writeFileSync(picked, Buffer.from(await page.evaluate(() =>
      Array.from(FS.readFile('/ribpaint/t.rib')))));
    const input = await page.$('#file-input');
    await input.uploadFile(picked);
    await lib.opened(page, 'twice.rib', 1);
    await input.uploadFile(picked);
    assert.equal((await lib.opened(page, 'twice.rib', 2)).opened, true);
    await page.close();
  });
});

describe('keys', () => {
  // What became of a key pressed with the focus where it is: whether the
  // page kept it from the browser.
  async function prevented(page, key) {
    const [name, ...held] = key.split('+').reverse();
    await page.evaluate((name) => {
      window.lastKey = null;
      const listener = (e) => {
        if (e.key.toLowerCase() !== name.toLowerCase()) return;
        window.lastKey = e.defaultPrevented;
        e.preventDefault();  // the test page stays where it is
        window.removeEventListener('keydown', listener);
      };
      window.addEventListener('keydown', listener);
    }, name);
    for (const m of held) await page.keyboard.down(m);
    await page.keyboard.press(name);
    for (const m of held) await page.keyboard.up(m);
    return page.evaluate(() => window.lastKey);
  }

  it('are the browser\'s, except those the program uses while the picture has the focus',
     async () => {
       const {page} = await openPage('keys');
       await steps.play(page, steps.start + 'move 300 300\n');
       assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
       assert.equal(await page.$eval('#stage', (s) => s.classList.contains('focused')), true);
       for (const key of ['Control+Z', 'Alt+N', 'a', 'ArrowLeft'])
         assert.equal(await prevented(page, key), true, key);
       for (const key of ['F5', 'Control+R', 'Control+F', 'Control+L', 'Alt+ArrowLeft', 'Tab'])
         assert.equal(await prevented(page, key), false, key);
       // Tab has moved the focus on to the page's buttons; there no key is
       // the program's.
       await page.focus('#open');
       for (const key of ['a', 'Enter', ' ', 'Control+Z'])
         assert.equal(await prevented(page, key), false, `${key} on the Open button`);
       await page.close();
     });

  it('Tab reaches the page\'s buttons, and Enter on Open... opens the file chooser', async () => {
    const {page} = await openPage('tab');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'open');
    // Enter on Open... opens the file picker: the button's click reaches the
    // file input. (Whether the chooser then shows puppeteer sees only when its
    // interception was on in time, which it does not wait for.)
    await page.evaluate(() => {
      window.picked = 0;
      document.getElementById('file-input').addEventListener('click', () => ++window.picked);
    });
    const chooser = page.waitForFileChooser({timeout: 3000}).then((c) => c.cancel(), () => null);
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => window.picked), 1);
    await chooser;
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'save-png');
    await page.close();
  });

  it('Alt+N is New Canvas', async () => {
    const {page} = await openPage('alt-n');
    await steps.play(page, redBar + 'move 300 300\nkey alt+n\nwait 2\n');
    assert.deepEqual(await lib.shownColour(page, 200, 140), white);
    await page.close();
  });

  it('refuses the characters the font lacks, visibly, and types the others', async () => {
    const {page} = await openPage('text');
    await steps.play(page, steps.start + steps.menu(steps.entries.saveRib) + 'wait 2\n');
    await page.keyboard.type('caf\u00e9 \u20ac5 \u00f1');
    await lib.settled(page);
    const notice = await page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
    assert.match(notice, /Not typed: \u00e9 \u20ac \u00f1/);
    // Text from an input method comes the same way.
    const session = await page.createCDPSession();
    await session.send('Input.insertText', {text: 'x\u00fc'});
    await lib.settled(page);
    assert.deepEqual(await page.evaluate(() => window.ribpaint.stats.refused),
                     ['\u00e9', '\u20ac', '\u00f1', '\u00fc']);
    // The field holds what the font has: saved under that name.
    await steps.play(page, 'key enter\nwait 3\n');
    assert.ok(await page.evaluate(() => FS.analyzePath('/ribpaint/caf 5 x').exists));
    await page.close();
  });
});

describe('layout on fractional pixel ratios', () => {
  // A test card: columns and rows of alternating black and white pixels,
  // put straight on the shown picture.
  async function stripes(page) {
    await page.evaluate(() => {
      const c = document.getElementById('screen').getContext('2d');
      const card = c.createImageData(640, 480);
      for (let y = 0; y < 480; ++y)
        for (let x = 0; x < 640; ++x) {
          const v = (x + y) % 2 ? 255 : 0;
          card.data.set([v, v, v, 255], (y * 640 + x) * 4);
        }
      c.putImageData(card, 0, 0);
    });
  }
  // The widths in device pixels of the first row's runs of one colour, and
  // whether every device pixel is pure black or white.
  async function runs(page) {
    const shot = await lib.devicePixels(page);
    const widths = [];
    let run = 0;
    for (let x = 0; x < shot.width; ++x) {
      const v = shot.rgba[x * 4];
      if (x > 0 && v !== shot.rgba[(x - 1) * 4]) {
        widths.push(run);
        run = 0;
      }
      ++run;
    }
    widths.push(run);
    const crisp = shot.rgba.every((v, i) => i % 4 === 3 || v === 0 || v === 255);
    return {widths: new Set(widths), count: widths.length, crisp, width: shot.width};
  }

  const cases = [
    // A 1920 x 1080 laptop at 150 % and at 125 %: 1x in CSS pixels, crisp.
    {viewport: {width: 1280, height: 650, deviceScaleFactor: 1.5}, shown: [640, 480],
     widths: [1, 2]},
    {viewport: {width: 1280, height: 650, deviceScaleFactor: 1.25}, shown: [640, 480],
     widths: [1, 2]},
    // Room for three device pixels a picture pixel at 1.5: 1280 x 960.
    {viewport: {width: 1300, height: 1010, deviceScaleFactor: 1.5}, shown: [1280, 960],
     widths: [3]},
  ];
  for (const c of cases) {
    it(`${c.viewport.width} x ${c.viewport.height} at ${c.viewport.deviceScaleFactor}`,
       async () => {
         const {page} = await openPage('ratio', c.viewport);
         const box = await page.$eval('#screen', (s) => {
           const r = s.getBoundingClientRect();
           return [r.width, r.height, (r.left * devicePixelRatio) % 1,
                   (r.top * devicePixelRatio) % 1];
         });
         assert.deepEqual(box.slice(0, 2), c.shown);
         // Within the 1/64 CSS pixel of the browser's layout.
         const whole = (v) => Math.abs(v - Math.round(v)) < 0.05;
         assert.ok(whole(box[2]) && whole(box[3]), `corner off whole device pixels: ${box}`);
         await stripes(page);
         const r = await runs(page);
         assert.equal(r.count, 640, `runs across the first row (${r.width} device pixels)`);
         assert.ok(r.crisp, 'blurred device pixels');
         assert.deepEqual([...r.widths].sort(), c.widths);
         await page.close();
       });
  }

  it('lays the picture out again when the ratio changes', async () => {
    const {page} = await openPage('ratio-change', {width: 1000, height: 760, deviceScaleFactor: 2});
    assert.equal(await page.$eval('#screen', (s) => s.getBoundingClientRect().width), 960);
    await page.setViewport({width: 1000, height: 760, deviceScaleFactor: 1.5});
    await page.waitForFunction(() => devicePixelRatio === 1.5);
    await page.mouse.move(500, 400);
    // At 1.5 two device pixels a picture pixel: 853 1/3 CSS pixels.
    await page.waitForFunction(
        () => Math.abs(document.getElementById('screen').getBoundingClientRect().width - 2560 / 3) <
              0.05,
        {timeout: 5000});
    await stripes(page);
    const r = await runs(page);
    assert.equal(r.count, 640);
    assert.ok(r.crisp, 'blurred device pixels');
    assert.deepEqual([...r.widths], [2]);
    await page.close();
  });
});

describe('touch and pen', () => {
  it('one finger draws, and a pen draws', async () => {
    const {page} = await openPage('touch');
    await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar));
    const at = (x, y) => lib.pagePoint(page, x, y);
    let p = await at(150, 100);
    await page.touchscreen.touchStart(p.x, p.y);
    for (const [x, y] of [[200, 140], [260, 180]]) {
      p = await at(x, y);
      await page.touchscreen.touchMove(p.x, p.y);
    }
    await page.touchscreen.touchEnd();
    await lib.settled(page);
    assert.deepEqual(await lib.shownColour(page, 200, 140), red);
    assert.deepEqual(await lib.shownColour(page, 149, 100), white);
    // A pen, through the pointer events of its own type.
    const session = await page.createCDPSession();
    const pen = async (type, x, y) => {
      const q = await at(x, y);
      await session.send('Input.dispatchMouseEvent', {type, x: q.x, y: q.y, button: 'left',
                         buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1,
                         pointerType: 'pen'});
      await lib.settled(page);
    };
    await pen('mouseMoved', 400, 300);
    await pen('mousePressed', 400, 300);
    await pen('mouseMoved', 450, 350);
    await pen('mouseReleased', 450, 350);
    assert.deepEqual(await lib.shownColour(page, 420, 320), red);
    await page.close();
  });

  it('two fingers do not draw', async () => {
    const {page} = await openPage('pinch');
    await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar));
    const session = await page.createCDPSession();
    const fingers = async (type, points) => {
      const touchPoints = [];
      for (const [id, x, y] of points) {
        const q = await lib.pagePoint(page, x, y);
        touchPoints.push({x: q.x, y: q.y, id});
      }
      await session.send('Input.dispatchTouchEvent', {type, touchPoints});
    };
    await fingers('touchStart', [[1, 300, 200], [2, 400, 300]]);
    await fingers('touchMove', [[1, 250, 150], [2, 450, 350]]);
    await fingers('touchEnd', []);
    await lib.settled(page);
    for (const [x, y] of [[300, 200], [350, 250], [260, 160]])
      assert.deepEqual(await lib.shownColour(page, x, y), white, `(${x}, ${y})`);
    assert.equal(await page.$eval('#screen', (s) => getComputedStyle(s).touchAction), 'none');
    await page.close();
  });

  it('two fingers moving apart zoom the view in, moving together zoom it out', async () => {
    const {page} = await openPage('pinch-zoom');
    await steps.play(page, redBar + 'move 600 20\nwait 2\n');
    const session = await page.createCDPSession();
    const fingers = async (type, points) => {
      const touchPoints = [];
      for (const [id, x, y] of points) {
        const q = await lib.pagePoint(page, x, y);
        touchPoints.push({x: q.x, y: q.y, id});
      }
      await session.send('Input.dispatchTouchEvent', {type, touchPoints});
      await lib.settled(page);
    };
    // The area the view magnifies, as the page shows it.
    const view = () => page.evaluate(() => Array.from(
        document.getElementById('screen').getContext('2d').getImageData(105, 41, 535, 390).data));
    const atOne = await view();
    // Twice as far apart around the same middle: one step in, no pan.
    await fingers('touchStart', [[1, 180, 140], [2, 230, 140]]);
    await fingers('touchMove', [[1, 155, 140], [2, 255, 140]]);
    await fingers('touchEnd', []);
    const zoomed = await view();
    assert.notDeepEqual(zoomed, atOne, 'the pinch magnified the view');
    await fingers('touchStart', [[1, 155, 140], [2, 255, 140]]);
    await fingers('touchMove', [[1, 180, 140], [2, 230, 140]]);
    await fingers('touchEnd', []);
    assert.deepEqual(await view(), atOne, 'back at 1x');
    await page.close();
  });
});

describe('loading', () => {
  it('shows the frame and the progress at once; Open... waits for the program', async () => {
    // The file to open: a red bar saved as BMP.
    const {page: maker} = await openPage('slow-source');
    await steps.play(maker, redBar + steps.menu(steps.entries.saveBmp) + steps.answer('e.bmp'));
    const picked = path.join(work, 'early.bmp');
    fs.writeFileSync(picked, Buffer.from(await maker.evaluate(() =>
      Array.from(FS.readFile('/ribpaint/e.bmp')))));
    await maker.close();
    const downloads = path.join(work, 'downloads-slow');
    fs.mkdirSync(downloads, {recursive: true});
    const page = await lib.newPage(browser, downloads);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const session = await page.createCDPSession();
    // About 1 Mbit/s: the program takes seconds to come.
    await session.send('Network.emulateNetworkConditions',
                       {offline: false, latency: 50, downloadThroughput: 120000,
                        uploadThroughput: 120000});
    await page.goto(server.url, {waitUntil: 'domcontentloaded'});
    await page.waitForFunction(() => /Loading ribpaint: \d+/.test(
        document.getElementById('progress').textContent), {timeout: 5000, polling: 20});
    const early = await page.evaluate(() => ({
      frame: document.getElementById('screen').getBoundingClientRect().width,
      started: window.ribpaint.stats.firstFrameMs,
      progress: document.getElementById('progress').textContent,
    }));
    assert.equal(early.started, null, 'the program was already there');
    assert.equal(early.frame, 1280);
    assert.match(early.progress, /of \d+ KB/);
    await (await page.$('#file-input')).uploadFile(picked);
    await session.send('Network.emulateNetworkConditions',
                       {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    assert.equal((await lib.opened(page, 'early.bmp')).opened, true);
    assert.deepEqual(await lib.shownColour(page, 200, 140), red);
    assert.equal(await page.$eval('#progress', (p) => p.hidden), true);
    assert.deepEqual(errors, []);
    await page.close();
  });
});

describe('small things', () => {
  it('a favicon, a title and names that follow the program', async () => {
    const missing = [];
    const downloads = path.join(work, 'downloads-names');
    fs.mkdirSync(downloads, {recursive: true});
    const page = await lib.newPage(browser, downloads);
    page.on('response', (r) => { if (r.status() >= 400) missing.push(r.url()); });
    await page.goto(server.url);
    await lib.firstFrame(page);
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(missing, []);
    assert.equal(await page.$eval('link[rel=icon]', (l) => l.getAttribute('href')), 'favicon.svg');
    const label = () => page.$eval('#screen', (c) => [c.getAttribute('role'),
                                                     c.getAttribute('aria-label')]);
    assert.deepEqual(await label(), ['img', 'ribpaint picture: start-up picture, press a key ' +
                                                'or click to begin']);
    await steps.play(page, redBar);
    assert.deepEqual(await label(), ['img', 'ribpaint picture: new picture, unsaved changes']);
    assert.equal(await page.title(), '* ribpaint');
    await steps.play(page, steps.menu(steps.entries.saveRib) + 'wait 2\n');
    assert.match((await label())[1], /a prompt is open/);
    await steps.play(page, steps.answer('named.rib'));
    assert.deepEqual(await label(), ['img', 'ribpaint picture: named.rib']);
    assert.equal(await page.title(), 'named.rib - ribpaint');
    assert.ok(await page.$eval('#files', (l) => l.getAttribute('aria-label')));
    await page.close();
  });

  it('the quit page says where unsaved work went', async () => {
    await freshBrowser(async (b) => {
      const {page} = await openPage('quit-unsaved', undefined, b);
      await steps.play(page, redBar + steps.quitKeys);
      await page.waitForFunction(() => window.ribpaint.stats.ended !== null, {timeout: 10000});
      const text = await page.$eval('#ended-text', (p) => p.textContent);
      assert.match(text, /kept in this browser as recovered-\d{8}-\d{6}\.rib/);
      assert.doesNotMatch(text, /\/state|\/home|\/ribpaint/);
      await page.evaluate(() => window.ribpaint.persisted());
      await page.click('#restart');
      await lib.firstFrame(page);
      assert.equal(await page.$eval('#recovery', (e) => e.hidden), false);
    });
  });
});

describe('idle', () => {
  it('the program sleeps while nothing happens', async () => {
    const {page} = await openPage('idle');
    await steps.play(page, steps.start + 'move 300 300\n');
    const polls = await page.evaluate(() => window.ribpaint.stats.polls);
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(await page.evaluate(() => window.ribpaint.stats.polls), polls);
    // ... and wakes at once for input.
    await steps.play(page, 'move 310 300\n');
    assert.ok(await page.evaluate(() => window.ribpaint.stats.polls) > polls);
    await page.close();
  });
});

describe('Save as PNG', () => {
  it('downloads the canvas at 1x and at the display\'s scale', async () => {
    const {page, downloads} = await openPage('png');
    await steps.play(page, redBar);
    const box = await page.evaluate(() => {
      const p = Module._page_picture_box() >> 2;
      return Array.from(HEAP32.subarray(p, p + 4));
    });
    const scales = await page.$$eval('#png-scale option', (os) => os.map((o) => o.value));
    assert.deepEqual(scales, ['1', '2']);
    for (const scale of scales) {
      await page.select('#png-scale', scale);
      await page.click('#save-png');
      const png = await lib.downloaded(downloads, scale === '1' ? 'picture.png' : 'picture-2x.png');
      const seen = await page.evaluate(async (bytes, x, y) => {
        const image = new Image();
        image.src = URL.createObjectURL(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        c.getContext('2d').drawImage(image, 0, 0);
        return {w: image.width, h: image.height,
                pixel: Array.from(c.getContext('2d').getImageData(x, y, 1, 1).data.slice(0, 3))};
      }, Array.from(png), (200 - box[0]) * scale, (140 - box[1]) * scale);
      assert.deepEqual([seen.w, seen.h],
                       [(box[2] - box[0] + 1) * scale, (box[3] - box[1] + 1) * scale]);
      assert.deepEqual(seen.pixel, red);
    }
    await page.close();
  });
});
