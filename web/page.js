// The page around the program, run inside ribpaint.js before the program
// starts. It shows the picture the program hands over (Module.page.show), lays
// the picture out at the largest whole-number scale that fits, keeps the
// program's folder in the browser's IndexedDB, lists and offers for download
// every file the program saves, opens files picked or dropped on the page, and
// says so when the program has ended.
//
// The folder is /ribpaint, the program's current folder. The icons and the
// start-up picture are packed into the build under /data and copied into the
// folder where it has none of its own, so an icon the user saves over one in
// newicons/ is the one used at the next start, as in the native program.

var page = (function () {
  'use strict';
  const W = 640, H = 480;
  const folder = '/ribpaint';
  const packed = '/data';
  const savedKey = 'ribpaint.saved';  // localStorage: the names the program saved
  const openKey = 'ribpaint.open';    // sessionStorage: the file to open at the next start

  const screen = document.getElementById('screen');
  const context = screen.getContext('2d', {alpha: false});
  const stage = document.getElementById('stage');
  const list = document.getElementById('files');
  const fileInput = document.getElementById('file-input');
  let image = null;  // an ImageData over the program's picture in wasm memory
  let running = false;
  let syncing = Promise.resolve();
  let links = [];

  // What the tests and the benchmark read.
  const stats = {polls: 0, presents: 0, firstFrameMs: null, lastPresent: null, ended: null};

  // --- Showing the picture -------------------------------------------------

  // One present is one or more show calls, then presented(). The page keeps
  // the box round the areas of the last present and how long it took.
  let box = null;
  function show(rgba, x, y, w, h) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.pointer !== rgba) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, W * H * 4), W, H);
      image.pointer = rgba;
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    box = box ? {x0: Math.min(box.x0, x), y0: Math.min(box.y0, y), x1: Math.max(box.x1, x + w),
                 y1: Math.max(box.y1, y + h), areas: box.areas + 1}
              : {x0: x, y0: y, x1: x + w, y1: y + h, areas: 1};
  }

  function presented(started) {
    const now = performance.now();
    stats.presents++;
    stats.lastPresent = {x: box.x0, y: box.y0, w: box.x1 - box.x0, h: box.y1 - box.y0,
                         areas: box.areas, ms: now - started};
    box = null;
    if (stats.firstFrameMs === null) stats.firstFrameMs = now;
  }

  // The program's idle wait: calls `done` at the page's next input event,
  // after the program's own handler has taken it in, or after `ms`.
  let wake = null;
  function waitForInput(ms, done) {
    let waiting = true;
    const fire = () => {
      if (!waiting) return;
      waiting = false;
      clearTimeout(timer);
      if (wake === fire) wake = null;
      done();
    };
    const timer = setTimeout(fire, ms);
    wake = fire;
  }
  // The pointer's position as the browser has it. Pointer events, which come
  // before the mouse events the program handles, give it in fractions of a
  // CSS pixel, as a scaled display needs (mouse events give whole numbers).
  const pointer = {x: 0, y: 0};
  for (const type of ['pointerdown', 'pointermove', 'pointerup']) {
    window.addEventListener(type, (e) => {
      pointer.x = e.clientX;
      pointer.y = e.clientY;
    }, true);
  }
  for (const type of ['mousedown', 'mouseup', 'mousemove', 'keydown'])
    window.addEventListener(type, () => { if (wake) setTimeout(wake, 0); }, true);

  function pointerShown(visible) { screen.style.cursor = visible ? 'default' : 'none'; }

  // The largest whole number of device pixels per picture pixel that fits the
  // stage, centred at whole CSS pixels so that pointer positions map back
  // exactly; a stage smaller than the picture gets it shrunk to fit.
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const aw = stage.clientWidth, ah = stage.clientHeight;
    let scale = Math.floor(Math.min(aw * ratio / W, ah * ratio / H)) / ratio;
    if (scale * ratio < 1) scale = Math.min(aw / W, ah / H);
    const w = W * scale, h = H * scale;
    screen.style.width = w + 'px';
    screen.style.height = h + 'px';
    screen.style.left = Math.max(0, Math.floor((aw - w) / 2)) + 'px';
    screen.style.top = Math.max(0, Math.floor((ah - h) / 2)) + 'px';
  }

  // --- The folder ----------------------------------------------------------

  function persist() {
    syncing = syncing.then(() => new Promise((done) => {
      FS.syncfs(false, (error) => {
        if (error) console.error('ribpaint: cannot keep the folder in the browser:', error);
        done();
      });
    }));
    return syncing;
  }

  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  // Copies the packed data files into the folder where it lacks them.
  function copyPacked(from, to) {
    for (const name of FS.readdir(from)) {
      if (name === '.' || name === '..') continue;
      const source = from + '/' + name, target = to + '/' + name;
      if (FS.isDir(FS.stat(source).mode)) {
        if (!exists(target)) FS.mkdir(target);
        copyPacked(source, target);
      } else if (!exists(target)) {
        FS.writeFile(target, FS.readFile(source));
      }
    }
  }

  function savedNames() {
    try { return JSON.parse(localStorage.getItem(savedKey) || '[]'); } catch (e) { return []; }
  }

  // The name of a saved file within the folder, or null for one outside it
  // (a save to an absolute path lives only until the page is left).
  function nameInFolder(path) {
    const full = FS.lookupPath(path).path;
    return full.startsWith(folder + '/') ? full.slice(folder.length + 1) : null;
  }

  // The list of saved files, each a download link with its present contents.
  function refreshList() {
    for (const url of links) URL.revokeObjectURL(url);
    links = [];
    list.textContent = '';
    for (const name of savedNames()) {
      const path = folder + '/' + name;
      if (!exists(path)) continue;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)]));
      link.download = name.split('/').pop();
      link.textContent = name;
      links.push(link.href);
      const item = document.createElement('li');
      item.appendChild(link);
      list.appendChild(item);
    }
  }

  function offerDownload(name, bytes) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Called by the program inside its save; whatever goes wrong here is
  // reported, never thrown back into the program.
  function fileSaved(path) {
    try {
      offerDownload(path, FS.readFile(path));
      const name = nameInFolder(path);
      if (name === null) return;
      const names = savedNames().filter((n) => n !== name);
      names.push(name);
      localStorage.setItem(savedKey, JSON.stringify(names));
      refreshList();
      persist();
    } catch (error) {
      console.error('ribpaint: cannot offer the saved file ' + path + ':', error);
    }
  }

  // --- Opening files -------------------------------------------------------

  // A picked or dropped file goes into the folder under its own name, and the
  // program starts again with it, as `ribpaint FILE` would.
  async function open(file) {
    const name = file.name.replace(/[\/\\]/g, '_');
    if (!name || name.startsWith('.')) return;
    if (running && !window.confirm('Open ' + name + '? The picture on the screen is replaced.'))
      return;
    FS.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
    await persist();
    sessionStorage.setItem(openKey, name);
    location.reload();
  }

  function blurAfter(button, action) {
    button.addEventListener('click', () => { button.blur(); action(); });
  }

  blurAfter(document.getElementById('open'), () => fileInput.click());
  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) open(fileInput.files[0]);
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer.files.length) open(e.dataTransfer.files[0]);
  });
  screen.addEventListener('contextmenu', (e) => e.preventDefault());
  blurAfter(document.getElementById('restart'), () => location.reload());
  window.addEventListener('resize', layout);
  layout();

  // --- The program's start and end ----------------------------------------

  function ended(text) {
    running = false;
    stats.ended = text;
    document.getElementById('ended-text').textContent = text;
    document.getElementById('ended').hidden = false;
    screen.hidden = true;
  }

  const opening = sessionStorage.getItem(openKey);
  sessionStorage.removeItem(openKey);
  Module.arguments = opening ? [opening] : [];
  Module.canvas = screen;
  // The packed data files are put in place by a preRun of their own; the
  // folder is read back from IndexedDB (asynchronously) after that.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('ribpaint-folder');
    FS.syncfs(true, (error) => {
      if (error) console.error('ribpaint: cannot read the folder kept in the browser:', error);
      copyPacked(packed, folder);
      FS.chdir(folder);
      refreshList();
      persist();
      removeRunDependency('ribpaint-folder');
    });
  });
  Module.onRuntimeInitialized = () => { running = true; };
  Module.onExit = (code) => {
    persist();
    ended(code === 0 ? 'ribpaint has ended.' : 'ribpaint has ended (exit code ' + code + ').');
  };
  Module.onAbort = (what) => ended('ribpaint stopped: ' + what);

  return {
    show: show,
    presented: presented,
    pointerShown: pointerShown,
    polled: () => { stats.polls++; },
    waitForInput: waitForInput,
    pointer: pointer,
    fileSaved: fileSaved,
    persisted: () => syncing,
    stats: stats,
    folder: folder,
  };
})();
Module.page = page;
window.ribpaint = page;
