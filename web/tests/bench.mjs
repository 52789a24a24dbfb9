// Figures of the browser page, measured in headless chromium:
// - navigation to the first frame on the page (performance.now() at the first
//   present, which counts from the start of the navigation), over fresh loads;
// - one present of the whole picture (the first frame of each load) and of a
//   small change (the status line's pointer position after a pointer move):
//   from the start of the present in wasm, through the palette expansion, to
//   the end of putImageData on the page;
// - the processor time of an idle page (chromium's TaskDuration) per second;
// - the processor time of the whole browser (every chromium process, from
//   /proc) per second with only the idle page open;
// - the sizes of ribpaint.wasm and ribpaint.js, plain and gzipped;
// - where the first frame's time goes, as medians over the same loads: the
//   page script's run, the fetch of the program, its compile and
//   instantiation, the folder's read back from IndexedDB, the runtime's start
//   and main up to the first present; read from outside the page (resource
//   timing, and hooks put in before the page's scripts run);
// and the first frame, the whole browser's idle time and the download of a
// trivial page that shows one canvas, measured in the same run, with our
// figures as ratios to its.
// Usage: node bench.mjs [BUILD_WEB_DIR] [LOADS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import * as lib from './lib.mjs';

const build = path.resolve(process.argv[2] || 'build-web');
const loads = Number(process.argv[3] || 15);

// The trivial page: one canvas, drawn once, the time of that frame kept as
// ours is.
const trivialDir = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-trivial-'));
fs.writeFileSync(path.join(trivialDir, 'index.html'), `<!doctype html>
<html><head><meta charset="utf-8"><title>one canvas</title></head>
<body style="margin:0;background:#000"><canvas id="screen" width="640" height="480"></canvas>
<script>
const c = document.getElementById('screen').getContext('2d');
c.fillStyle = '#fff';
c.fillRect(0, 0, 640, 480);
window.ribpaint = {stats: {firstFrameMs: performance.now()}};
</script></body></html>`);

// The processor time so far of the browser and every process below it, in
// seconds.
function browserSeconds(browser) {
  const root = browser.process().pid;
  const parent = new Map(), ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch (e) { /* the process has gone */ }
  }
  let sum = 0;
  for (const [pid, t] of ticks) {
    for (let p = pid; p > 1; p = parent.get(p)) {
      if (p === root) {
        sum += t;
        break;
      }
    }
  }
  return sum / 100;  // clock ticks of 1/100 s
}

// The whole browser's share of a core over `seconds` with one page of `url`
// open, the program (if any) left idle after `prepare`.
async function idleBrowserShare(url, seconds, prepare) {
  const b = await lib.launch();
  try {
    const page = await lib.newPage(b, downloads);
    await page.goto(url);
    await lib.firstFrame(page);
    if (prepare) await prepare(page);
    await new Promise((r) => setTimeout(r, 1000));
    const t0 = browserSeconds(b);
    await new Promise((r) => setTimeout(r, seconds * 1000));
    return (browserSeconds(b) - t0) / seconds;
  } finally {
    await b.close();
  }
}

// Times (performance.now()) of the steps of a start, recorded by hooks that
// run before any script of the page: the page script's `var Module` passes
// through a setter that wraps the runtime's callbacks.
function hookStartSteps() {
  const t = window.startSteps = {};
  const mark = (name) => { t[name] ??= performance.now(); };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    mark('instantiateStart');
    return instantiate.apply(this, args).then((r) => { mark('instantiated'); return r; });
  };
  const open = indexedDB.open.bind(indexedDB);
  indexedDB.open = (...args) => {
    const request = open(...args);
    request.addEventListener('success', () => mark('folderOpened'));
    return request;
  };
  const append = Node.prototype.appendChild;
  Node.prototype.appendChild = function (node) {
    if (node.tagName === 'SCRIPT') mark('glueAppended');
    return append.call(this, node);
  };
  let module;
  Object.defineProperty(window, 'Module', {configurable: true, get: () => module, set: (m) => {
    module = m;
    mark('pageScriptRan');
    const initialized = m.onRuntimeInitialized;
    m.onRuntimeInitialized = () => { mark('mainStarts'); initialized(); };
  }});
}
async function startSteps(page) {
  return page.evaluate(() => {
    const got = {...window.startSteps};
    for (const e of performance.getEntriesByType('resource')) {
      const name = e.name.split('/').pop();
      if (name === 'page.js') got.pageScriptFetched = e.responseEnd;
      if (name === 'ribpaint.wasm') got.wasmFetched = e.responseEnd;
      if (name === 'ribpaint.js') got.glueFetched = e.responseEnd;
    }
    got.firstFrame = window.ribpaint.stats.firstFrameMs;
    return got;
  });
}
// The steps, each the time from the step before, in the order they happen.
const kSteps = [
  ['page.js fetched', null, 'pageScriptFetched'],
  ['page.js run', 'pageScriptFetched', 'pageScriptRan'],
  ['ribpaint.js and .wasm fetched (after page.js ran)', 'pageScriptRan', 'glueAndWasmFetched'],
  ['then to the glue script put in', 'glueAndWasmFetched', 'glueAppended'],
  ['glue script loaded and run, to instantiate', 'glueAppended', 'instantiateStart'],
  ['wasm compiled and instantiated', 'instantiateStart', 'instantiated'],
  ['to the folder opened (IndexedDB)', 'instantiated', 'folderOpened'],
  ['folder read back, packed files copied, to main', 'folderOpened', 'mainStarts'],
  ['main to the first present', 'mainStarts', 'firstFrame'],
];

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ms = (x) => x.toFixed(2) + ' ms';

const server = await lib.serve(build);
const trivial = await lib.serve(trivialDir);
const browser = await lib.launch();
const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-bench-'));
try {
  const trivialFrames = [];
  for (let i = 0; i < loads; ++i) {
    const page = await lib.newPage(browser, downloads);
    await page.goto(trivial.url);
    await lib.firstFrame(page);
    trivialFrames.push(await page.evaluate(() => window.ribpaint.stats.firstFrameMs));
    await page.close();
  }

  const firstFrames = [], fullPresents = [], steps = [];
  for (let i = 0; i < loads; ++i) {
    const page = await lib.newPage(browser, downloads);
    await page.evaluateOnNewDocument(hookStartSteps);
    await page.goto(server.url);
    await lib.firstFrame(page);
    const at = await startSteps(page);
    at.glueAndWasmFetched = Math.max(at.pageScriptRan, at.wasmFetched, at.glueFetched);
    steps.push(at);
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

  const size = (name, dir = build) => {
    const bytes = fs.readFileSync(path.join(dir, name));
    return {bytes: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length};
  };
  // The whole browser idle, ours (on the working screen) and the trivial
  // page's, in turns.
  const browserIdle = {ours: [], trivial: []};
  const idleRuns = 3, idleRunSeconds = 10;
  for (let i = 0; i < idleRuns; ++i) {
    browserIdle.ours.push(await idleBrowserShare(server.url, idleRunSeconds, async (page) => {
      const p = await lib.pagePoint(page, 320, 20);
      await page.mouse.click(p.x, p.y);
      await lib.settled(page);
    }));
    browserIdle.trivial.push(await idleBrowserShare(trivial.url, idleRunSeconds));
  }
  const pageFiles = ['index.html', 'page.css', 'page.js', 'favicon.svg', 'ribpaint.js',
                     'ribpaint.wasm'];
  const download = pageFiles.reduce((sum, f) => sum + size(f).gzip, 0);
  const trivialDownload = size('index.html', trivialDir).gzip;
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
    startStepsMs: Object.fromEntries(kSteps.map(([what, from, to]) =>
        [what, median(steps.map((at) => at[to] - (from ? at[from] : 0)))])),
    trivialFirstFrameMs: median(trivialFrames),
    browserIdleShare: {ours: median(browserIdle.ours), trivial: median(browserIdle.trivial),
                       runs: browserIdle},
    downloadGzip: {ours: download, trivial: trivialDownload},
  };
  const ratio = (a, b) => (b > 0 ? (a / b).toFixed(2) : 'n/a');
  const pct = (x) => (x * 100).toFixed(2) + ' %';
  console.log(`navigation to first frame: median ${ms(result.firstFrameMs.median)} ` +
              `(min ${ms(result.firstFrameMs.min)}, max ${ms(result.firstFrameMs.max)}, ${loads} loads)`);
  console.log('where the first frame\'s time goes (medians of each step):');
  for (const [what, value] of Object.entries(result.startStepsMs))
    console.log(`  ${what}: ${ms(value)}`);
  console.log(`present of the whole picture: median ${ms(result.fullPresentMs.median)} ` +
              `(max ${ms(result.fullPresentMs.max)})`);
  console.log(`present of a small change (median ${result.smallPresentMs.medianPixels} pixels): ` +
              `median ${ms(result.smallPresentMs.median)}, mean ${ms(result.smallPresentMs.mean)}, ` +
              `max ${ms(result.smallPresentMs.max)} (200 presents)`);
  console.log(`idle page: ${(idleShare * 100).toFixed(2)} % of a core over ${idleSeconds} s`);
  console.log(`ribpaint.wasm ${result.wasm.bytes} bytes (${result.wasm.gzip} gzipped), ` +
              `ribpaint.js ${result.js.bytes} bytes (${result.js.gzip} gzipped)`);
  console.log(`trivial page: first frame median ${ms(result.trivialFirstFrameMs)}; ours ` +
              `${ratio(result.firstFrameMs.median, result.trivialFirstFrameMs)} times that`);
  console.log(`whole browser idle, median of ${idleRuns} x ${idleRunSeconds} s: ours ` +
              `${pct(result.browserIdleShare.ours)}, trivial page ` +
              `${pct(result.browserIdleShare.trivial)} of a core (difference ` +
              `${pct(result.browserIdleShare.ours - result.browserIdleShare.trivial)})`);
  console.log(`download, gzipped: ours ${download} bytes, trivial page ${trivialDownload} ` +
              `bytes (${ratio(download, trivialDownload)} times)`);
  console.log(JSON.stringify(result));
} finally {
  await browser.close();
  await server.close();
  await trivial.close();
  fs.rmSync(trivialDir, {recursive: true, force: true});
  fs.rmSync(downloads, {recursive: true, force: true});
}
