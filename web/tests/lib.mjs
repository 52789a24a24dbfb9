// Shared by the browser tests and the page benchmark: a small static server for
// build-web/, Debian's chromium started headless through puppeteer-core, and
// the page's picture and input seen as screen pixels.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const W = 640, H = 480;

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
};

// Serves the files of `root` on 127.0.0.1 at a free port; resolves to
// {url, close}.
export function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

// Debian's chromium: the one named by CHROMIUM, else `chromium` on PATH.
export const chromium = process.env.CHROMIUM ||
    (process.env.PATH || '').split(':').map((dir) => path.join(dir, 'chromium'))
        .find((file) => fs.existsSync(file));

// Headless chromium with a fresh profile, which is removed when it closes.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ribpaint-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium, headless: true, args});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

// A page whose downloads go into `downloads`; `size` is the viewport.
export async function newPage(browser, downloads, size = {width: 1300, height: 1010}) {
  const page = await browser.newPage();
  await page.setViewport(size);
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior',
                     {behavior: 'allow', downloadPath: downloads, eventsEnabled: true});
  // Every question is answered yes; `dialogs` keeps their kinds in order.
  page.dialogs = [];
  page.on('dialog', (dialog) => {
    page.dialogs.push(dialog.type());
    dialog.accept();
  });
  page.on('pageerror', (error) => console.error('page error:', error.message));
  return page;
}

// Resolves once the program has shown its first frame on the page.
export async function firstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.ribpaint && window.ribpaint.stats.firstFrameMs !== null,
                             {timeout, polling: 20});
}

// Waits until the program has answered all the input sent before: it sleeps
// until the page hands it more, or it has ended.
export async function settled(page, timeout = 20000) {
  await page.waitForFunction(
      () => window.ribpaint.stats.waiting || window.ribpaint.stats.ended !== null,
      {timeout, polling: 5});
}

// Where screen pixel (x, y) is on the page: its centre, or `within` of the
// way across it.
export async function pagePoint(page, x, y, within = 0.5) {
  return page.evaluate((x, y, W, H) => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return {x: r.left + x * r.width / W, y: r.top + y * r.height / H};
  }, x + within, y + within, W, H);
}

// The colour shown for screen pixel (x, y), as [r, g, b].
export async function shownColour(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById('screen').getContext('2d');
    return Array.from(c.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, x, y);
}

// Resolves to the bytes of `name` in `folder` once a download of that name
// has finished there.
export async function downloaded(folder, name, timeout = 10000) {
  const file = path.join(folder, name);
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (fs.existsSync(file) && !fs.existsSync(file + '.crdownload')) return fs.readFileSync(file);
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download of ${name} within ${timeout} ms`);
}

// Drops a file of `bytes` named `name` on the page, as a drag from the desktop.
export async function dropFile(page, name, bytes) {
  await page.evaluate((name, bytes) => {
    const files = new DataTransfer();
    files.items.add(new File([new Uint8Array(bytes)], name));
    document.getElementById('stage').dispatchEvent(
        new DragEvent('drop', {dataTransfer: files, bubbles: true, cancelable: true}));
  }, name, Array.from(bytes));
}

// Resolves once the program has answered the open of `name` (the page's
// record of it: {name, opened}).
export async function opened(page, name, count = 1) {
  await page.waitForFunction(
      (name, count) => window.ribpaint.stats.opened.filter((o) => o.name === name).length >= count,
      {timeout: 20000, polling: 10}, name, count);
  await settled(page);
  return page.evaluate((name) => window.ribpaint.stats.opened.filter((o) => o.name === name).pop(),
                       name);
}

// The kept files as the list shows them, top first.
export async function keptNames(page) {
  return page.$$eval('#files a', (as) => as.map((a) => a.textContent));
}

// The picture as the screen shows it in device pixels, within the CSS box
// of the picture: {width, height, rgba (rows of R G B A)}. The screenshot is
// decoded by the page itself.
export async function devicePixels(page) {
  const box = await page.$eval('#screen', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  const png = await page.screenshot({encoding: 'base64', clip: box});
  return page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return {width: c.width, height: c.height,
            rgba: Array.from(g.getImageData(0, 0, c.width, c.height).data)};
  }, png);
}
