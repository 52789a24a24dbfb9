// Figures of the browser page, measured in headless chromium:
// - navigation to the first frame on the page (performance.now() at the first
//   present, which counts from the start of the navigation), over fresh loads;
// - one present of the whole picture (the first frame of each load) and of a
//   small change (the status line's pointer position after a pointer move):
//   from the start of the present in wasm, through the palette expansion, to
//   the end of putImageData on the page;
// - the processor time of an idle page (chromium's TaskDuration) per second;
// - the sizes of ribpaint.wasm and ribpaint.js, plain and gzipped.
// Usage: node bench.mjs [BUILD_WEB_DIR] [LOADS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import * as lib from './lib.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 15);

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => x.toFixed(2) + ' ms';

const server = await lib.serve(build);
const browser = await lib.launch();
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-bench-'));
try {
  const firstFrames = [], fullPresents = [];
  for (let i = 0; i < loads; ++i) {
    const page = await lib.newPage(browser, downloads);
    await page.goto(server.url);
    await lib.firstFrame(page);
    const s = await page.evaluate(() => window.ribpaint.stats);
    firstFrames.push(s.firstFrameMs);
    fullPresents.push(s.lastPresent.ms);
    if (i < loads - 1) await page.close();
  }

  // The last page: leave the start-up picture, then move the pointer about
  // the canvas; each move changes a few characters of the status line.
  const [page] = (await browser.pages()).slice(-1);
  const leave = await lib.pagePoint(page, 320, 20);
  await page.mouse.click(leave.x, leave.y);
  await lib.settled(page);
  const small = [];
  const areas = [];
  for (let i = 0; i < 200; ++i) {
    const p = await lib.pagePoint(page, 200 + (i % 50) * 7, 150 + (i % 20) * 9);
    const before = await page.evaluate(() => window.ribpaint.stats.presents);
    await page.mouse.move(p.x, p.y);
    await page.waitForFunction((n) => window.ribpaint.stats.presents > n, {polling: 5}, before);
    const last = await page.evaluate(() => window.ribpaint.stats.lastPresent);
    small.push(last.ms);
    areas.push(last.w * last.h);
  }

  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics'))
      .metrics.find((m) => m.name === 'TaskDuration').value;
  const idleSeconds = 5;
  const t0 = await taskTime();
  await new Promise((r) => setTimeout(r, idleSeconds * 1000));
  const idleShare = (await taskTime() - t0) / idleSeconds;

  const size = (name) => {
    const bytes = fs.readFileSync(path.join(build, name));
    return {bytes: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  };
  const result = {
    loads,
    firstFrameMs: {median: median(firstFrames), min: Math.min(...firstFrames),
                   max: Math.max(...firstFrames)},
    fullPresentMs: {median: median(fullPresents), max: Math.max(...fullPresents)},
    smallPresentMs: {median: median(small), mean: small.reduce((a, b) => a + b) / small.length,
                     max: Math.max(...small), medianPixels: median(areas)},
    idleCoreShare: idleShare,
    wasm: size('ribpaint.wasm'),
    js: size('ribpaint.js'),
  };
  console.log(`navigation to first frame: median ${ms(result.firstFrameMs.median)} ` +
              `(min ${ms(result.firstFrameMs.min)}, max ${ms(result.firstFrameMs.max)}, ${loads} loads)`);
  console.log(`present of the whole picture: median ${ms(result.fullPresentMs.median)} ` +
              `(max ${ms(result.fullPresentMs.max)})`);
  console.log(`present of a small change (median ${result.smallPresentMs.medianPixels} pixels): ` +
              `median ${ms(result.smallPresentMs.median)}, mean ${ms(result.smallPresentMs.mean)}, ` +
              `max ${ms(result.smallPresentMs.max)} (200 presents)`);
  console.log(`idle page: ${(idleShare * 100).toFixed(2)} % of a core over ${idleSeconds} s`);
  console.log(`ribpaint.wasm ${result.wasm.bytes} bytes (${result.wasm.gzip} gzipped), ` +
              `ribpaint.js ${result.js.bytes} bytes (${result.js.gzip} gzipped)`);
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(downloads, {recursive: true, force: true});
}
