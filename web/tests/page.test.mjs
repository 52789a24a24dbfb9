// The browser build in headless chromium: the page shows the program crisp on
// whole device pixels, real mouse, pen, touch and keyboard input draws through
// the menu, the panels and the canvas, the saved BMP and RIB files come out as
// downloads byte for byte as the native script player writes them for the
// same input, the folder outlives a reload and is shared by tabs, files are
// opened in the running program, unsaved work outlives leaving the page, and
// quitting leaves a page from which the program starts again.
//
// Environment: RIBPAINT_WEB_BUILD (build-web/), RIBPAINT_BINARY (the native
// program) and RIBPAINT_RUN_DIR (its icons and start-up picture).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';
import {after, before, describe, it} from 'node:test';

import * as lib from './lib.mjs';
import * as steps from './steps.mjs';

const webBuild = path.resolve(process.env.RIBPAINT_WEB_BUILD || 'build-web');
const binary = process.env.RIBPAINT_BINARY;
const runDir = process.env.RIBPAINT_RUN_DIR;
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-web-test-'));

// The drawing of the save test: a bar, an ellipse and a rectangle in three
// colours and a text, then Save as BMP and Save as RIB.
const drawing = steps.start +
    steps.colour(4) + steps.tool(steps.tools.bar) + steps.drag(150, 100, 260, 180) +
    steps.colour(1) + steps.tool(steps.tools.ellipse) + steps.drag(450, 220, 300, 120) +
    steps.colour(2) + steps.tool(steps.tools.rect) + steps.drag(200, 300, 560, 400) +
    steps.colour(13) + steps.tool(steps.tools.text) + 'click 400 340\n' + steps.answer('hi web') +
    steps.menu(steps.entries.saveBmp) + steps.answer('web.bmp') +
    steps.menu(steps.entries.saveRib) + steps.answer('web.rib');

// Runs the native program on the script in a fresh folder with the data files,
// with `args` after the script's and `files` copied in; returns the folder.
function runNative(name, script, args = [], files = []) {
  const dir = path.join(work, name);
  fs.mkdirSync(dir);
  for (const file of files) fs.copyFileSync(file, path.join(dir, path.basename(file)));
  fs.cpSync(path.join(runDir, 'newicons'), path.join(dir, 'newicons'), {recursive: true});
  fs.copyFileSync(path.join(runDir, 'pellimor.rib'), path.join(dir, 'pellimor.rib'));
  fs.writeFileSync(path.join(dir, 'input.script'), script);
  // Its state folder (the recovery file) stays in the run's folder too.
  execFileSync(binary, ['--script', 'input.script', ...args],
               {cwd: dir, stdio: 'pipe', env: {...process.env, XDG_STATE_HOME: dir}});
  return dir;
}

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

async function openPage(name, size) {
  const downloads = path.join(work, `downloads-${name}`);
  fs.mkdirSync(downloads, {recursive: true});
  const page = await lib.newPage(browser, downloads, size);
  await page.goto(server.url);
  await lib.firstFrame(page);
  return {page, downloads};
}

describe('layout', () => {
  // Viewport, and the picture's size on the page: the files bar takes the
  // top, the picture the largest whole multiple of 640 x 480 below it.
  const cases = [
    {viewport: {width: 1300, height: 1010}, shown: [1280, 960]},
    {viewport: {width: 1300, height: 990}, shown: [640, 480]},
    {viewport: {width: 2000, height: 1500}, shown: [1920, 1440]},
    {viewport: {width: 700, height: 560}, shown: [640, 480]},
    // Two device pixels per CSS pixel: three device pixels per picture pixel.
    {viewport: {width: 1000, height: 760, deviceScaleFactor: 2}, shown: [960, 720]},
  ];
  for (const c of cases) {
    it(`${c.viewport.width} x ${c.viewport.height} shows the picture at ${c.shown.join(' x ')}`,
       async () => {
         const {page} = await openPage('layout', c.viewport);
         const box = await page.evaluate(() => {
           const r = document.getElementById('screen').getBoundingClientRect();
           return [r.width, r.height, r.left % 1, r.top % 1];
         });
         assert.deepEqual(box, [...c.shown, 0, 0]);
         await page.close();
       });
  }
});

describe('pointer positions', () => {
  // A bar dragged with real mouse events covers exactly the pixels between the
  // press and the release, at whole and at fractional CSS scales, with the
  // pointer near the left and top edge of each pixel (where a position cut to
  // whole CSS pixels would fall into the pixel before).
  const cases = [
    {viewport: {width: 1300, height: 1010}, from: [201, 121], to: [318, 219], within: 0.5},
    {viewport: {width: 1000, height: 760, deviceScaleFactor: 2}, from: [470, 380], to: [351, 261],
     within: 0.1},
  ];
  for (const c of cases) {
    const scale = c.viewport.deviceScaleFactor || 1;
    it(`map to screen pixels at ${c.viewport.width} x ${c.viewport.height} x ${scale}`, async () => {
      const {page} = await openPage('pointer', c.viewport);
      await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar) +
                                 steps.drag(...c.from, ...c.to) + 'move 300 20\nwait 2\n',
                       {within: c.within});
      const [x0, x1] = [Math.min(c.from[0], c.to[0]), Math.max(c.from[0], c.to[0])];
      const [y0, y1] = [Math.min(c.from[1], c.to[1]), Math.max(c.from[1], c.to[1])];
      const red = [170, 0, 0], white = [255, 255, 255];
      const probes = [
        [x0, y0, red], [x1, y1, red], [x0, y1, red], [x1, y0, red],
        [x0 - 1, y0, white], [x0, y0 - 1, white], [x1 + 1, y1, white], [x1, y1 + 1, white],
      ];
      for (const [x, y, want] of probes)
        assert.deepEqual(await lib.shownColour(page, x, y), want, `pixel (${x}, ${y})`);
      await page.close();
    });
  }
});

describe('the program on the page', () => {
  let page, downloads, native;

  before(async () => {
    native = runNative('save', drawing + steps.quit);
    ({page, downloads} = await openPage('save'));
  });

  it('draws and saves with real input, downloads as the native player writes', async () => {
    await steps.play(page, drawing);
    for (const name of ['web.bmp', 'web.rib']) {
      const got = await lib.downloaded(downloads, name);
      const want = fs.readFileSync(path.join(native, name));
      assert.ok(got.equals(want), `${name}: ${got.length} bytes downloaded, ` +
                                      `${want.length} written natively, contents differ`);
    }
  });

  it('shows the bar where the pointer drew it', async () => {
    // Colour 4 inside the bar, the white canvas just outside its corner.
    assert.deepEqual(await lib.shownColour(page, 150, 100), [170, 0, 0]);
    assert.deepEqual(await lib.shownColour(page, 260, 180), [170, 0, 0]);
    assert.deepEqual(await lib.shownColour(page, 149, 100), [255, 255, 255]);
    assert.deepEqual(await lib.shownColour(page, 260, 181), [255, 255, 255]);
  });

  it('lists the saved files as download links, also after a reload', async () => {
    await page.evaluate(() => window.ribpaint.persisted());
    await page.reload();
    await lib.firstFrame(page);
    // Newest first. The pages of the tests above were closed with unsaved
    // work, which was kept as recovered-*.rib.
    const kept = (await lib.keptNames(page)).filter((n) => !n.startsWith('recovered-'));
    assert.deepEqual(kept, ['web.rib', 'web.bmp']);
    // The link hands out the file as the program saved it.
    const bytes = await page.$$eval('#files a', async (as) => {
      const a = as.find((link) => link.textContent === 'web.bmp');
      return Array.from(new Uint8Array(await (await fetch(a.href)).arrayBuffer()));
    });
    assert.ok(Buffer.from(bytes).equals(fs.readFileSync(path.join(native, 'web.bmp'))));
  });

  it('opens a file put in through the file input, in the running program', async () => {
    const picked = path.join(work, 'picked.bmp');
    fs.copyFileSync(path.join(native, 'web.bmp'), picked);
    const input = await page.$('#file-input');
    await input.uploadFile(picked);
    assert.deepEqual(await lib.opened(page, 'picked.bmp'), {name: 'picked.bmp', opened: true});
    // The picked picture is on the canvas: the bar, the rectangle's edge.
    assert.deepEqual(await lib.shownColour(page, 200, 140), [170, 0, 0]);
    assert.deepEqual(await lib.shownColour(page, 380, 300), [0, 170, 0]);
    const inFolder = await page.evaluate(() => FS.readdir('/ribpaint'));
    assert.ok(inFolder.includes('picked.bmp'), `folder holds ${inFolder.join(' ')}`);
  });
});

// Draft mode: a bar reshaped from its bottom-right handle with Shift held
// stays square, on the page as in the native program.
describe('reshaping a draft object on the page', () => {
  const reshaping = steps.start + steps.menu(8) + steps.colour(4) +
      steps.tool(steps.tools.bar) + steps.drag(200, 150, 300, 250) + steps.tool(8) +
      'move 250 200\nwait 2\nmove 300 250\nwait 2\ndown shift\ndown\nmove 340 255\n' +
      'move 380 260\nup\nup shift\nwait 1\n' +
      steps.menu(steps.entries.saveRib) + steps.answer('shape.rib');
  let page, downloads, native;

  before(async () => {
    native = runNative('reshape', reshaping + steps.quit);
    ({page, downloads} = await openPage('reshape'));
  });

  it('keeps the bar square under Shift and saves it as the native program does', async () => {
    await steps.play(page, reshaping);
    const got = await lib.downloaded(downloads, 'shape.rib');
    const want = fs.readFileSync(path.join(native, 'shape.rib'));
    assert.ok(got.equals(want), `shape.rib: ${got.length} bytes downloaded, ` +
                                    `${want.length} written natively, contents differ`);
    assert.deepEqual(await lib.shownColour(page, 370, 320), [170, 0, 0]);
    assert.deepEqual(await lib.shownColour(page, 390, 250), [255, 255, 255]);
  });
});

describe('dropping a file on the page', () => {
  it('puts it in the folder and opens it', async () => {
    const native = runNative('drop', steps.start + steps.colour(5) + steps.tool(steps.tools.bar) +
                                         steps.drag(300, 150, 400, 250) +
                                         steps.menu(steps.entries.saveRib) +
                                         steps.answer('drop.rib') + steps.quit);
    const bytes = fs.readFileSync(path.join(native, 'drop.rib'));
    const {page} = await openPage('drop');
    await lib.dropFile(page, 'dropped.rib', bytes);
    assert.deepEqual(await lib.opened(page, 'dropped.rib'), {name: 'dropped.rib', opened: true});
    assert.deepEqual(await lib.shownColour(page, 350, 200), [170, 0, 170]);
    const kept = await page.evaluate(() => Array.from(FS.readFile('/ribpaint/dropped.rib')));
    assert.deepEqual(kept, Array.from(bytes));
    await page.close();
  });
});

describe('PNG files', () => {
  const pictures = fileURLToPath(new URL('../../tests/data/pictures', import.meta.url));
  const png = (name) => fs.readFileSync(path.join(pictures, name));

  // The screen the native program shows once `script` has run with `args`
  // (FILE opened at the start) and `files` (paths) copied into its folder, as
  // RGB rows.
  async function nativeScreen(page, name, script, args = [], files = []) {
    const dir = path.join(work, name);
    try {
      runNative(name, script, ['--screenshot', 'shot.png', ...args], files);
    } catch (error) {
      // The player stops the program where its script ends, with status 3.
      if (error.status !== 3) throw error;
    }
    return decodedRgb(page, fs.readFileSync(path.join(dir, 'shot.png')));
  }
  async function decodedRgb(page, bytes) {
    return page.evaluate(async (bytes, W, H) => {
      const image = new Image();
      image.src = URL.createObjectURL(new Blob([new Uint8Array(bytes)], {type: 'image/png'}));
      await image.decode();
      const c = new OffscreenCanvas(W, H).getContext('2d');
      c.drawImage(image, 0, 0);
      return Array.from(c.getImageData(0, 0, W, H).data).filter((_, i) => i % 4 !== 3);
    }, Array.from(bytes), lib.W, lib.H);
  }
  async function pageScreen(page) {
    return page.evaluate((W, H) => {
      const c = document.getElementById('screen').getContext('2d');
      return Array.from(c.getImageData(0, 0, W, H).data).filter((_, i) => i % 4 !== 3);
    }, lib.W, lib.H);
  }
  // The first pixel where two screens differ from row `top` down, or null;
  // with `box` ({left, top, right, bottom}, inclusive) only inside it.
  function firstDifference(got, want, top = 0, box = null) {
    for (let i = top * lib.W * 3; i < want.length; i += 3) {
      const x = (i / 3) % lib.W, y = Math.floor(i / 3 / lib.W);
      if (box && (x < box.left || x > box.right || y < box.top || y > box.bottom)) continue;
      if (got[i] !== want[i] || got[i + 1] !== want[i + 1] || got[i + 2] !== want[i + 2])
        return {x, y, got: got.slice(i, i + 3), want: want.slice(i, i + 3)};
    }
    return null;
  }
  // The inside of a picture loaded at the canvas's corner (118, 49), one pixel
  // in from its edges. A picture with colours of its own shows them only on
  // the canvas; the rest of the page's screen keeps the usual colours, while
  // the native screenshot writes every index in the picture's.
  function pictureInside(file) {
    const bytes = png(file);
    const width = bytes.readUInt32BE(16), height = bytes.readUInt32BE(20);
    return {left: 119, top: 50, right: 118 + width - 2, bottom: 49 + height - 2};
  }
  // The program's notice on the screen, answered with Enter.
  const noticeKeys = 'key enter\nwait 2\n';
  async function answerNotice(page) {
    await page.waitForFunction(
        () => /a prompt is open/.test(document.getElementById('screen').getAttribute('aria-label')),
        {timeout: 20000, polling: 10});
    await steps.play(page, noticeKeys);
  }
  async function pickFile(page, name) {
    const picked = path.join(work, name);
    fs.copyFileSync(path.join(pictures, name), picked);
    await (await page.$('#file-input')).uploadFile(picked);
  }

  // A palette picture of 16 colours keeps them (on the canvas; the screen's
  // palette takes them); the others are shown in the default colours, with
  // the program's notice. Each screen is compared with the native program's
  // `ribpaint FILE`, pixel for pixel (the first kind inside the picture).
  const cases = [
    {file: 'png-palette-16.png', how: 'picked'},
    {file: 'png-palette-16.png', how: 'dropped'},
    {file: 'png-rgb8.png', how: 'picked', notice: true},
    {file: 'png-rgb8.png', how: 'dropped', notice: true},
    {file: 'png-palette-16-interlaced.png', how: 'dropped'},
    {file: 'png-rgba16-interlaced.png', how: 'dropped', notice: true},
    {file: 'png-greyalpha8.png', how: 'dropped', notice: true},
    {file: 'png-palette-alpha.png', how: 'dropped', notice: true},
  ];
  for (const {file, how, notice} of cases) {
    it(`shows ${file} ${how} as the native program shows it`, async () => {
      const {page} = await openPage(`png-${how}-${file}`);
      const want = await nativeScreen(page, `native-${how}-${file}`,
                                      steps.start + (notice ? noticeKeys : '') + 'wait 3\n',
                                      [file], [path.join(pictures, file)]);
      await steps.play(page, steps.start);
      if (how === 'picked') await pickFile(page, file);
      else await lib.dropFile(page, file, png(file));
      if (notice) await answerNotice(page);
      assert.deepEqual(await lib.opened(page, file), {name: file, opened: true});
      await steps.play(page, 'wait 3\n');
      const box = notice ? null : pictureInside(file);
      assert.equal(firstDifference(await pageScreen(page), want, 0, box), null);
      // The folder keeps the file as it came.
      const kept = await page.evaluate((f) => Array.from(FS.readFile('/ribpaint/' + f)), file);
      assert.ok(Buffer.from(kept).equals(png(file)), `${file} kept as it came`);
      await page.close();
    });
  }

  it('loads a kept PNG file through Load BMP as the native program does', async () => {
    const file = 'png-rgba8.png';
    const script = steps.start + steps.menu(steps.entries.loadBmp) + steps.answer(file);
    const {page} = await openPage('png-load-bmp');
    const want =
        await nativeScreen(page, 'native-load-bmp', script, [], [path.join(pictures, file)]);
    await page.evaluate((f, bytes) => FS.writeFile('/ribpaint/' + f, new Uint8Array(bytes)), file,
                        Array.from(png(file)));
    await steps.play(page, script);
    assert.equal(firstDifference(await pageScreen(page), want), null);
    await page.close();
  });

  // `png` with its IDAT chunk holding only half of its compressed data.
  function shortData(png) {
    const at = png.indexOf('IDAT') - 4;
    const length = png.readUInt32BE(at);
    const kept = png.subarray(at + 4, at + 8 + (length >> 1));
    const chunk = Buffer.alloc(kept.length + 8);
    chunk.writeUInt32BE(kept.length - 4, 0);
    kept.copy(chunk, 4);
    chunk.writeUInt32BE(crc32(kept), kept.length + 4);
    return Buffer.concat([png.subarray(0, at), chunk, png.subarray(at + 12 + length)]);
  }
  function crc32(bytes) {
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) {
      crc ^= byte;
      for (let k = 0; k < 8; ++k) crc = crc & 1 ? (crc >>> 1) ^ 0xEDB88320 : crc >>> 1;
    }
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  // A 700 x 520 RGB picture of colour ramps, larger than the canvas.
  function largePng() {
    const w = 700, h = 520;
    const rows = Buffer.alloc((w * 3 + 1) * h);
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x)
        rows.set([x * 255 / w, y * 255 / h, (x ^ y) & 255], y * (w * 3 + 1) + 1 + x * 3);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(w, 0);
    header.writeUInt32BE(h, 4);
    header.set([8, 2], 8);
    const chunk = (type, data) => {
      const c = Buffer.concat([Buffer.alloc(4), Buffer.from(type), data, Buffer.alloc(4)]);
      c.writeUInt32BE(data.length, 0);
      c.writeUInt32BE(crc32(c.subarray(4, 8 + data.length)), 8 + data.length);
      return c;
    };
    return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                          chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
  }

  it('asks before loading the top-left part of a larger PNG, as the native program does',
     async () => {
       const file = 'large.png';
       const source = path.join(work, file);
       fs.writeFileSync(source, largePng());
       const {page} = await openPage('png-large');
       // Yes to "Load its top-left part?", then OK on the colours' notice.
       const answers = noticeKeys + noticeKeys;
       const want = await nativeScreen(page, 'native-large', steps.start + answers + 'wait 3\n',
                                       [file], [source]);
       await steps.play(page, steps.start);
       await lib.dropFile(page, file, fs.readFileSync(source));
       await answerNotice(page);
       await answerNotice(page);
       assert.deepEqual(await lib.opened(page, file), {name: file, opened: true});
       await steps.play(page, 'wait 3\n');
       assert.equal(firstDifference(await pageScreen(page), want), null);
       await page.close();
     });

  it('changes nothing for a damaged PNG file', async () => {
    const good = png('png-rgb8.png');
    const flipped = Buffer.from(good);
    flipped[flipped.indexOf('IDAT') + 10] ^= 0x55;
    const damaged = {
      'cut.png': good.subarray(0, good.length - 30),
      'flipped.png': flipped,
      'headless.png': good.subarray(0, 20),
      // Whole chunks with good checksums, the pixel data's stream cut short.
      'short-data.png': shortData(good),
    };
    const {page} = await openPage('png-damaged');
    await steps.play(page, steps.start + steps.colour(4) + steps.tool(steps.tools.bar) +
                           steps.drag(150, 100, 260, 180));
    const before = await pageScreen(page);
    for (const [name, bytes] of Object.entries(damaged)) {
      await lib.dropFile(page, name, bytes);
      await answerNotice(page);
      assert.deepEqual(await lib.opened(page, name), {name, opened: false});
      // Below the status line, which shows the name given.
      assert.equal(firstDifference(await pageScreen(page), before, 40), null, `after ${name}`);
      assert.equal(await page.evaluate((n) => FS.analyzePath('/ribpaint/' + n).exists, name),
                   false);
    }
    await page.close();
  });
});

// A 400 x 300 BMP of 4 bits whose 16 colours all differ from the usual ones
// (colour i: red 40 + 10i, green 220 - 10i, blue 90), every pixel colour 5.
function ownColoursBmp() {
  const data = 200 * 300, bytes = Buffer.alloc(118 + data, 0x55);
  bytes.write('BM', 0, 'latin1');
  bytes.writeUInt32LE(118 + data, 2);
  bytes.writeUInt32LE(0, 6);
  bytes.writeUInt32LE(118, 10);
  bytes.writeUInt32LE(40, 14);
  bytes.writeInt32LE(400, 18);
  bytes.writeInt32LE(300, 22);
  bytes.writeUInt16LE(1, 26);
  bytes.writeUInt16LE(4, 28);
  bytes.writeUInt32LE(0, 30);
  bytes.writeUInt32LE(data, 34);
  bytes.fill(0, 38, 46);
  bytes.writeUInt32LE(16, 46);
  bytes.writeUInt32LE(0, 50);
  for (let i = 0; i < 16; ++i) bytes.set([90, 220 - 10 * i, 40 + 10 * i, 0], 54 + 4 * i);
  return bytes;
}

describe('a picture with colours of its own', () => {
  it('shows them on the canvas and the pots, the usual colours elsewhere', async () => {
    const {page} = await openPage('colours');
    await lib.dropFile(page, 'own.bmp', ownColoursBmp());
    assert.deepEqual(await lib.opened(page, 'own.bmp'), {name: 'own.bmp', opened: true});
    await steps.play(page, 'move 600 20\nwait 3\n');
    const picture5 = [90, 170, 90];
    assert.deepEqual(await lib.shownColour(page, 300, 150), picture5, 'the canvas');
    assert.deepEqual(await lib.shownColour(page, 53 + 32 * 5 + 14, 452), picture5, 'pot 5');
    assert.deepEqual(await lib.shownColour(page, 53 + 32 * 5, 452), [0, 0, 170], "pot 5's rim");
    assert.deepEqual(await lib.shownColour(page, 90, 57), [0, 170, 170], 'the menu');
    assert.deepEqual(await lib.shownColour(page, 3, 181), [0, 0, 170], 'the tool panel');
    assert.deepEqual(await lib.shownColour(page, 5, 35), [0, 0, 0], 'the screen around');
    await page.close();
  });
});

describe('saved files', () => {
  // A save outside the folder is downloaded but not kept, so not listed.
  it('offers every save as a download and lists those in the folder', async () => {
    const {page, downloads} = await openPage('names');
    await steps.play(page, steps.start +
        steps.menu(steps.entries.saveBmp) + steps.answer('newicons/s.b') +
        steps.menu(steps.entries.saveRib) + steps.answer('/tmp/o.rib'));
    assert.equal((await lib.downloaded(downloads, 's.b')).subarray(0, 2).toString(), 'BM');
    assert.ok((await lib.downloaded(downloads, 'o.rib')).length > 0);
    const links = await page.$$eval('#files a', (as) => as.map((a) => a.textContent));
    assert.ok(links.includes('newicons/s.b'), `listed: ${links.join(' ')}`);
    assert.ok(!links.some((l) => l.includes('o.rib')), `listed: ${links.join(' ')}`);
    await page.close();
  });
});

describe('presenting', () => {
  it('sends nothing while nothing changes, and only the changed rectangle', async () => {
    const {page} = await openPage('present');
    await steps.play(page, steps.start + 'move 300 200\nwait 3\n');
    const stats = () => page.evaluate(() => ({...window.ribpaint.stats}));
    const idle = await stats();
    await new Promise((r) => setTimeout(r, 500));
    const later = await stats();
    assert.equal(later.presents, idle.presents, 'presents while nothing changed');
    // A pointer move changes only the position in the status line (row 3).
    await steps.play(page, 'move 301 200\n');
    const moved = (await stats()).lastPresent;
    assert.ok(moved.y >= 16 && moved.y + moved.h <= 24 && moved.w < 200,
              `present after a pointer move: ${JSON.stringify(moved)}`);
    await page.close();
  });
});

describe('quitting', () => {
  it('leaves a page text with a button that starts the program again', async () => {
    const {page} = await openPage('quit');
    await steps.play(page, steps.start + steps.quitKeys);
    await page.waitForFunction(() => window.ribpaint.stats.ended !== null, {timeout: 10000});
    assert.equal(await page.$eval('#ended-text', (p) => p.textContent), 'ribpaint has ended.');
    assert.equal(await page.$eval('#screen', (c) => c.hidden), true);
    const navigation = page.waitForNavigation();
    await page.click('#restart');
    await navigation;
    await lib.firstFrame(page);
    assert.equal(await page.evaluate(() => window.ribpaint.stats.ended), null);
    await page.close();
  });
});
