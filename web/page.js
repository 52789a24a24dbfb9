// The page around the program. It is loaded before the program and shows the
// picture's frame and a progress line at once, then fetches ribpaint.js and
// ribpaint.wasm. It shows the picture the program hands over
// (Module.page.show), lays it out crisp on whole device pixels, hands the
// pointer (mouse, pen, touch) and the keys to the program while the picture
// has the focus, keeps the program's folder in the browser's IndexedDB, lists
// the kept files, opens files picked or dropped on the page in the running
// program, keeps unsaved work when the page is left, and says so when the
// program has ended.
//
// The folder is /ribpaint, the program's current folder. The icons and the
// start-up picture are packed into the build under /data and copied into the
// folder where it has none of its own, so an icon the user saves over one in
// newicons/ is the one used at the next start, as in the native program.
// Other tabs may have the same folder open: a tab writes to and removes from
// IndexedDB only the files it changed itself.

var Module = (function () {
  'use strict';
  const W = 640, H = 480;
  const folder = '/ribpaint';
  const packed = '/data';
  const stateFolder = '/state';            // the program's state folder: its quit copy
  const savedKey = 'ribpaint.saved';       // localStorage: the kept names, oldest first
  const offerKey = 'ribpaint.offer';       // localStorage: the recovery copy to offer
  const stashKey = 'ribpaint.recovery';    // localStorage: a copy made as the page went
  const changedKey = 'ribpaint.changed';   // localStorage: a tab kept or removed a file
  const $ = (id) => document.getElementById(id);

  const screen = $('screen');
  const context = screen.getContext('2d', {alpha: false});
  const stage = $('stage');
  const keys = $('keys');
  const list = $('files');
  const fileInput = $('file-input');
  let image = null;  // an ImageData over the program's picture in wasm memory
  let running = false;
  let links = [];
  const program = {unsaved: false, prompt: false, working: false, name: ''};

  // What the tests and the benchmark read.
  // `waiting` is true while the program sleeps until the page hands it
  // something: it has answered all it was given.
  const stats = {polls: 0, presents: 0, firstFrameMs: null, lastPresent: null, ended: null,
                 waiting: false, opened: [], refused: []};

  // --- Talking to the program ---------------------------------------------

  // The exported functions of web_backend.cpp; text goes through its buffer.
  function call(name, text, ...args) {
    if (!running) return 0;
    if (text !== undefined) stringToUTF8(text, Module._page_text_buffer(), 4096);
    return Module['_page_' + name](...args);
  }

  // The program's idle wait: `done` is called when the page next hands it
  // something. It waits for nothing else, so an idle page costs nothing.
  let wake = null;
  function waitForInput(done) {
    wake = done;
    stats.waiting = true;
  }
  function wakeProgram() {
    const done = wake;
    wake = null;
    stats.waiting = false;
    if (done) done();
  }

  // --- Loading ------------------------------------------------------------

  // ribpaint.js and ribpaint.wasm are fetched together with a progress line;
  // the picture's frame is on the page from the start.
  const progress = $('progress');
  const loaded = {};
  function showProgress() {
    let got = 0, total = 0, known = true;
    for (const part of Object.values(loaded)) {
      got += part.got;
      if (part.total) total += part.total; else known = false;
    }
    const kb = (n) => Math.round(n / 1024);
    progress.textContent = known && total
        ? `Loading ribpaint: ${kb(got)} of ${kb(total)} KB (${Math.floor(100 * got / total)} %)`
        : `Loading ribpaint: ${kb(got)} KB`;
  }
  async function fetchWithProgress(url) {
    const response = await fetch(url, {credentials: 'same-origin'});
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    const part = loaded[url] = {got: 0, total: Number(response.headers.get('Content-Length')) || 0};
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      part.got += value.length;
      showProgress();
    }
    return new Blob(chunks);
  }
  function failed(what, error) {
    progress.textContent = `ribpaint could not be loaded (${what}): ${error.message || error}`;
    progress.classList.add('error');
  }
  const wasm = fetchWithProgress('ribpaint.wasm').then((blob) => blob.arrayBuffer());
  wasm.catch((error) => failed('ribpaint.wasm', error));
  fetchWithProgress('ribpaint.js').then((blob) => {
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([blob], {type: 'text/javascript'}));
    document.body.appendChild(script);
  }, (error) => failed('ribpaint.js', error));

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
    if (stats.firstFrameMs === null) {
      stats.firstFrameMs = now;
      progress.hidden = true;
      stage.classList.remove('loading');
      describe();
    }
  }

  function pointerShown(visible) { screen.style.cursor = visible ? 'default' : 'none'; }

  // The picture's size: the largest that fits and keeps every picture pixel
  // the same whole number of device pixels, when that is at least 640 x 480
  // CSS pixels; otherwise the largest whole number of CSS pixels (a device
  // pixel ratio of 1.5 at 1x gives columns of one and two device pixels,
  // drawn crisp); a stage smaller than the picture gets it shrunk to fit. Its
  // corner lies on a whole device pixel.
  let laidOutAt = 0;  // the ratio of the last layout
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    laidOutAt = ratio;
    const area = stage.getBoundingClientRect();
    const fit = Math.min(area.width / W, area.height / H);
    const devicePixels = Math.floor(fit * ratio + 1e-9);
    let scale = devicePixels / ratio;
    if (scale < 1) scale = fit >= 1 ? Math.floor(fit) : fit;
    const w = W * scale, h = H * scale;
    // The corner on whole CSS pixels that are also whole device pixels (every
    // second one at 1.5, every fourth at 1.25), which the browser's layout
    // holds exactly.
    let step = 1;
    while (step < 8 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) ++step;
    const onDevicePixel = (start, free) =>
      Math.max(0, Math.floor((start + free / 2) / step) * step - start);
    for (const element of [screen, keys]) {
      element.style.width = w + 'px';
      element.style.height = h + 'px';
      element.style.left = onDevicePixel(area.left, area.width - w) + 'px';
      element.style.top = onDevicePixel(area.top, area.height - h) + 'px';
    }
  }
  // Moving the window to another monitor or zooming the page changes the
  // ratio without always resizing anything in CSS pixels: the picture's size
  // in device pixels tells, as does a media query on the ratio.
  function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', () => { layout(); watchRatio(); }, {once: true});
  }
  // Not every browser tells either, so the pointer's motion looks too.
  function layoutIfRatioChanged() {
    if ((window.devicePixelRatio || 1) !== laidOutAt) layout();
  }
  new ResizeObserver(layout).observe(stage);
  new ResizeObserver(layout).observe(screen, {box: 'device-pixel-content-box'});
  watchRatio();
  layout();

  // What the picture is, for the title and for a screen reader.
  function describe() {
    const parts = [];
    if (stats.ended !== null) parts.push('ended');
    else if (stats.firstFrameMs === null) parts.push('loading');
    else if (!program.working) parts.push('start-up picture, press a key or click to begin');
    else {
      parts.push(program.name || 'new picture');
      if (program.unsaved) parts.push('unsaved changes');
      if (program.prompt) parts.push('a prompt is open');
    }
    screen.setAttribute('aria-label', 'ribpaint picture: ' + parts.join(', '));
    document.title = (program.unsaved ? '* ' : '') + (program.name ? program.name + ' - ' : '') +
                     'ribpaint';
  }

  // --- Notices beside the picture -----------------------------------------

  const notice = $('notice');
  let noticeTimer = null;
  let refusedShown = [];  // the characters the notice names while it shows
  function say(text, refusing = false) {
    if (!refusing) refusedShown = [];
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      notice.hidden = true;
      refusedShown = [];
    }, 10000);
  }

  // --- The pointer: mouse, pen and touch ----------------------------------

  const kMove = 0, kPress = 1, kRelease = 2;
  function sendPointer(what, e, button = 0) {
    const r = screen.getBoundingClientRect();
    call('pointer', undefined, what, e.clientX - r.left, e.clientY - r.top, r.width, r.height,
         button, e.altKey ? 1 : 0, e.shiftKey ? 1 : 0);
    wakeProgram();
  }

  // One finger draws as the left button. Its press waits until the finger
  // has moved a little, been held a moment or lifted, so that a second
  // finger arriving first makes a gesture instead: pinching gives the zoom
  // keys + and -, moving both fingers the arrow keys.
  const touches = new Map();  // pointerId -> {x, y} of each finger on the picture
  let touch = null;           // the drawing finger: {id, start, pressed, timer}
  let gesture = null;         // {distance, x, y} where the two fingers were
  const kTouchHoldMs = 120, kTouchSlop = 6, kPinchStep = 1.25, kPanStep = 40;

  function pressTouch() {
    if (!touch || touch.pressed) return;
    clearTimeout(touch.timer);
    touch.pressed = true;
    sendPointer(kMove, touch.start);
    sendPointer(kPress, touch.start);
  }
  function sendKeyName(name) {
    if (call('key', name, 0)) wakeProgram();
  }
  function twoFingers() {
    const [a, b] = [...touches.values()];
    return {distance: Math.hypot(a.x - b.x, a.y - b.y), x: (a.x + b.x) / 2, y: (a.y + b.y) / 2};
  }
  function followGesture() {
    const now = twoFingers();
    if (now.distance > gesture.distance * kPinchStep) {
      sendKeyName('+');
      gesture.distance = now.distance;
    } else if (now.distance * kPinchStep < gesture.distance) {
      sendKeyName('-');
      gesture.distance = now.distance;
    }
    // The view follows the fingers, as a page scrolls under them.
    for (const [axis, less, more] of [['x', 'ArrowRight', 'ArrowLeft'],
                                      ['y', 'ArrowDown', 'ArrowUp']]) {
      const moved = now[axis] - gesture[axis];
      if (Math.abs(moved) < kPanStep) continue;
      sendKeyName(moved < 0 ? less : more);
      gesture[axis] = now[axis];
    }
  }

  function onTouchDown(e) {
    touches.set(e.pointerId, {x: e.clientX, y: e.clientY});
    if (touches.size === 1) {
      touch = {id: e.pointerId, start: {clientX: e.clientX, clientY: e.clientY}, pressed: false,
               timer: setTimeout(pressTouch, kTouchHoldMs)};
      return;
    }
    // A second finger: whatever the first began ends here.
    if (touch) {
      clearTimeout(touch.timer);
      if (touch.pressed) sendPointer(kRelease, touch.start);
      touch = null;
    }
    if (touches.size === 2) gesture = twoFingers();
  }
  function onTouchMove(e) {
    if (!touches.has(e.pointerId)) return;
    touches.set(e.pointerId, {x: e.clientX, y: e.clientY});
    if (gesture && touches.size === 2) return followGesture();
    if (!touch || touch.id !== e.pointerId) return;
    if (!touch.pressed &&
        Math.hypot(e.clientX - touch.start.clientX, e.clientY - touch.start.clientY) > kTouchSlop)
      pressTouch();
    if (touch.pressed) sendPointer(kMove, e);
  }
  function onTouchUp(e, cancelled) {
    if (!touches.delete(e.pointerId)) return;
    if (touch && touch.id === e.pointerId) {
      if (!cancelled) pressTouch();  // a tap is a click
      if (touch.pressed) sendPointer(kRelease, e);
      clearTimeout(touch.timer);
      touch = null;
    }
    if (touches.size < 2) gesture = null;
  }

  // The wheel over the working area zooms around the pointer; the program
  // says whether it took it, and elsewhere it is the page's.
  screen.addEventListener('wheel', (e) => {
    if (e.deltaY === 0) return;
    const r = screen.getBoundingClientRect();
    if (call('wheel', undefined, e.clientX - r.left, e.clientY - r.top, r.width, r.height,
             e.deltaY < 0 ? 1 : -1)) {
      e.preventDefault();
      wakeProgram();
    }
  }, {passive: false});

  // A mouse or a pen has a pointer event of its own for the first button
  // pressed and the last released; the others come as moves with the
  // buttons changed.
  let buttonsHeld = 0;
  const kButtonBits = [[0, 1], [1, 4], [2, 2]];  // DOM button number, its bit in `buttons`
  screen.addEventListener('pointerdown', (e) => {
    focusPicture();
    screen.setPointerCapture(e.pointerId);
    if (e.pointerType === 'touch') return onTouchDown(e);
    e.preventDefault();
    buttonsHeld = e.buttons;
    if (e.button > 2) return;
    sendPointer(kMove, e);
    sendPointer(kPress, e, e.button);
  });
  window.addEventListener('pointermove', (e) => {
    layoutIfRatioChanged();
    if (e.pointerType === 'touch') return onTouchMove(e);
    sendPointer(kMove, e);
    for (const [button, bit] of kButtonBits) {
      if ((e.buttons & bit) === (buttonsHeld & bit)) continue;
      if (e.buttons & bit && e.target !== screen) continue;  // a press counts on the picture only
      sendPointer(e.buttons & bit ? kPress : kRelease, e, button);
    }
    buttonsHeld = e.buttons;
  });
  window.addEventListener('pointerup', (e) => {
    if (e.pointerType === 'touch') return onTouchUp(e, false);
    sendPointer(kMove, e);
    sendPointer(kRelease, e, e.button);
    buttonsHeld = e.buttons;
  });
  window.addEventListener('pointercancel', (e) => {
    if (e.pointerType === 'touch') return onTouchUp(e, true);
    sendPointer(kRelease, e, 0);
    buttonsHeld = 0;
  });
  // A long press is not a right click, and no menu of the browser's opens
  // over the picture.
  screen.addEventListener('contextmenu', (e) => e.preventDefault());

  // --- Keys ---------------------------------------------------------------

  // The keys go to the program only while the picture has the focus. The
  // picture itself holds it, except while a prompt is open: then a text
  // field lying unseen over the picture holds it, so that an input method
  // can write into it too (at other times the field's blinking caret would
  // keep the browser busy). The program takes the keys it uses (see
  // page_input.h); every other key stays the browser's.
  const keyTarget = () => (program.prompt ? keys : screen);
  function focusPicture() { keyTarget().focus({preventScroll: true}); }
  function onKeyDown(e) {
    if (e.isComposing || e.key === 'Process' || e.key === 'Dead') return;
    const held = (e.ctrlKey ? 1 : 0) | (e.shiftKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                 (e.metaKey ? 8 : 0);
    if (call('key', e.key, held)) {
      e.preventDefault();
      wakeProgram();
    }
  }
  for (const element of [screen, keys]) {
    element.addEventListener('focus', () => stage.classList.add('focused'));
    element.addEventListener('blur', () => stage.classList.remove('focused'));
    element.addEventListener('keydown', onKeyDown);
  }
  // What reaches the field is text the keys above did not give: characters
  // of other keyboards and of input methods. The picture's font has the
  // printable ASCII characters only: those are typed, the others refused
  // with a notice.
  function typeText(text) {
    const refused = [];
    for (const c of text) {
      const code = c.codePointAt(0);
      if (code >= 32 && code <= 126) sendKeyName(c);
      else if (c.trim()) refused.push(c);
    }
    if (refused.length) {
      stats.refused.push(...refused);
      refusedShown.push(...refused);
      say(`Not typed: ${refusedShown.join(' ')} (the picture's font has only the ASCII characters)`,
          true);
    }
  }
  function takeFieldText(e) {
    if (e.isComposing) return;
    const text = keys.value;
    keys.value = '';
    if (text) typeText(text);
  }
  keys.addEventListener('input', takeFieldText);
  keys.addEventListener('compositionend', takeFieldText);

  // --- The folder ----------------------------------------------------------

  // One IndexedDB transaction on the folder's store, as Emscripten's IDBFS
  // keeps it (each path a record of its mode, time and contents), so folders
  // kept by earlier builds read back as before.
  let syncing = Promise.resolve();
  function withStore(work) {
    syncing = syncing.then(() => new Promise((done) => {
      IDBFS.getDB(folder, (error, db) => {
        if (error) {
          console.error('ribpaint: cannot keep the folder in the browser:', error);
          return done();
        }
        const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        transaction.oncomplete = () => done();
        transaction.onerror = transaction.onabort = () => {
          console.error('ribpaint: cannot keep the folder in the browser:', transaction.error);
          done();
        };
        work(transaction.objectStore(IDBFS.DB_STORE_NAME));
      });
    }));
    return syncing;
  }
  const report = (error) => { if (error) console.error('ribpaint:', error); };

  // Tells the other tabs, once IndexedDB has it, that this one changed files.
  function tellOtherTabs(written) {
    return written.then(() => localStorage.setItem(changedKey, `${Date.now()} ${Math.random()}`));
  }

  // Writes the files at `paths` (and the folders they lie in) to IndexedDB.
  function keep(...paths) {
    return tellOtherTabs(withStore((store) => {
      for (const path of paths) {
        const parts = path.split('/');
        for (let i = 3; i <= parts.length; ++i) {
          IDBFS.loadLocalEntry(parts.slice(0, i).join('/'), (error, entry) => {
            if (!error) IDBFS.storeRemoteEntry(store, parts.slice(0, i).join('/'), entry, report);
          });
        }
      }
    }));
  }
  function forget(path) {
    return tellOtherTabs(withStore((store) => IDBFS.removeRemoteEntry(store, path, report)));
  }

  // Reads the files at `paths` back from IndexedDB, as another tab kept them.
  function readBack(paths) {
    return withStore((store) => {
      for (const path of paths) {
        IDBFS.loadRemoteEntry(store, path, (error, entry) => {
          if (!error && entry) IDBFS.storeLocalEntry(path, entry, report);
        });
      }
    });
  }

  function exists(path) {
    try { FS.stat(path); return true; } catch (e) { return false; }
  }

  // Copies the packed data files into the folder where it lacks them; returns
  // the paths it wrote.
  function copyPacked(from, to, wrote = []) {
    for (const name of FS.readdir(from)) {
      if (name === '.' || name === '..') continue;
      const source = from + '/' + name, target = to + '/' + name;
      if (FS.isDir(FS.stat(source).mode)) {
        if (!exists(target)) FS.mkdir(target);
        copyPacked(source, target, wrote);
      } else if (!exists(target)) {
        FS.writeFile(target, FS.readFile(source));
        wrote.push(target);
      }
    }
    return wrote;
  }

  // --- Kept files -----------------------------------------------------------

  function savedNames() {
    try { return JSON.parse(localStorage.getItem(savedKey) || '[]'); } catch (e) { return []; }
  }
  // The name moves to the end: the list shows the newest first.
  function listName(name) {
    const names = savedNames().filter((n) => n !== name);
    names.push(name);
    localStorage.setItem(savedKey, JSON.stringify(names));
  }
  function unlistName(name) {
    localStorage.setItem(savedKey, JSON.stringify(savedNames().filter((n) => n !== name)));
  }

  // The name of a path within the folder, or null for one outside it.
  function nameInFolder(path) {
    const full = FS.lookupPath(path).path;
    return full.startsWith(folder + '/') ? full.slice(folder.length + 1) : null;
  }

  function button(text, label, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.title = label;
    b.addEventListener('click', action);
    return b;
  }

  // The kept files, newest first, each a download link with its present
  // contents, a button that opens it and one that removes it.
  function refreshList() {
    for (const url of links) URL.revokeObjectURL(url);
    links = [];
    list.textContent = '';
    for (const name of savedNames().reverse()) {
      const path = folder + '/' + name;
      if (!exists(path)) continue;
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(path)]));
      link.download = name.split('/').pop();
      link.textContent = name;
      link.title = 'Download ' + name;
      links.push(link.href);
      const item = document.createElement('li');
      item.append(link, button('open', 'Open ' + name, () => openKept(name)),
                  button('\u00d7', 'Remove ' + name, () => removeKept(name)));
      list.appendChild(item);
    }
    $('files-label').hidden = !list.childElementCount;
  }

  function removeKept(name) {
    if (!window.confirm(`Remove ${name} from the files kept in this browser?`)) return;
    const path = folder + '/' + name;
    try { FS.unlink(path); } catch (e) { /* another tab removed it */ }
    unlistName(name);
    forget(path);
    refreshList();
  }

  // Another tab kept or removed a file: its list comes here too.
  window.addEventListener('storage', async (e) => {
    if (e.key !== changedKey || !running) return;
    await readBack(savedNames().map((name) => folder + '/' + name));
    refreshList();
  });

  function offerDownload(name, bytes, type) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], type ? {type} : {}));
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- Saves and the copies of unsaved work --------------------------------

  function stamp(date = new Date()) {
    const two = (n) => String(n).padStart(2, '0');
    return `${date.getFullYear()}${two(date.getMonth() + 1)}${two(date.getDate())}-` +
           `${two(date.getHours())}${two(date.getMinutes())}${two(date.getSeconds())}`;
  }
  function recoveryName() {
    let name = `recovered-${stamp()}.rib`;
    for (let i = 2; exists(folder + '/' + name); ++i) name = `recovered-${stamp()}-${i}.rib`;
    return name;
  }

  let keeping = false;  // the program is writing a copy the page asked for
  let adopted = null;   // the name the quit's copy was kept under

  // Called by the program inside its save; whatever goes wrong here is
  // reported, never thrown back into the program.
  function fileSaved(path) {
    if (keeping) return;
    try {
      const full = FS.lookupPath(path).path;
      // The copy of unsaved work a quit writes to the state folder: kept in
      // the folder and offered at the next start.
      if (full.startsWith(stateFolder + '/')) return adoptRecovery(full);
      offerDownload(path, FS.readFile(path));
      program.name = path.split('/').pop();
      describe();
      const name = nameInFolder(path);
      if (name === null) return;
      listName(name);
      refreshList();
      keep(folder + '/' + name);
    } catch (error) {
      console.error('ribpaint: cannot offer the saved file ' + path + ':', error);
    }
  }

  function adoptRecovery(path) {
    adopted = recoveryName();
    FS.writeFile(folder + '/' + adopted, FS.readFile(path));
    listName(adopted);
    localStorage.setItem(offerKey, adopted);
    keep(folder + '/' + adopted);
    refreshList();
  }

  // Has the program write its unsaved work into the folder as a RIB canvas
  // file; returns its name, or null when there is none or it failed.
  function keepUnsavedWork() {
    if (!running || !program.working || !call('work_is_unsaved')) return null;
    const name = recoveryName();
    keeping = true;
    try {
      if (!call('keep_work', name)) return null;
    } finally {
      keeping = false;
    }
    listName(name);
    localStorage.setItem(offerKey, name);
    return name;
  }

  // Leaving with unsaved work asks first; leaving anyway keeps a copy. The
  // copy is also put in localStorage, which is written at once, since the
  // page may be gone before IndexedDB has it; the next start moves it into
  // the folder.
  window.addEventListener('beforeunload', (e) => {
    if (!running || !program.unsaved) return;
    e.preventDefault();
    e.returnValue = '';
  });
  window.addEventListener('pagehide', () => {
    const name = keepUnsavedWork();
    if (!name) return;
    const bytes = FS.readFile(folder + '/' + name);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    try {
      localStorage.setItem(stashKey, JSON.stringify({name, data: btoa(text)}));
    } catch (error) {
      console.error('ribpaint: no room to keep the unsaved work:', error);
    }
    keep(folder + '/' + name);
  });

  // A page the browser kept and shows again is where it was: its copy stays
  // among the kept files, but is not offered.
  window.addEventListener('pageshow', (e) => {
    if (!e.persisted) return;
    localStorage.removeItem(offerKey);
    localStorage.removeItem(stashKey);
  });

  // A copy stashed as the page went goes into the folder.
  function unstash() {
    let stash = null;
    try { stash = JSON.parse(localStorage.getItem(stashKey)); } catch (e) { /* none */ }
    if (!stash || !stash.name) return;
    const path = folder + '/' + stash.name;
    if (!exists(path)) {
      FS.writeFile(path, Uint8Array.from(atob(stash.data), (c) => c.charCodeAt(0)));
      keep(path);
    }
    listName(stash.name);
    localStorage.removeItem(stashKey);
  }

  // The copy of unsaved work the last page or run kept, offered once.
  function offerRecovery() {
    const name = localStorage.getItem(offerKey);
    if (!name || !exists(folder + '/' + name)) return localStorage.removeItem(offerKey);
    const offer = $('recovery');
    $('recovery-text').textContent = `Unsaved work was kept as ${name}.`;
    offer.hidden = false;
    const close = () => {
      offer.hidden = true;
      localStorage.removeItem(offerKey);
    };
    $('recovery-open').onclick = () => { close(); openKept(name); };
    $('recovery-dismiss').onclick = close;
  }

  // --- Opening files ------------------------------------------------------

  // A picked or dropped file goes into the folder under its own name and the
  // running program opens it as `ribpaint FILE` opens one: as one step, which
  // undo takes back. Unsaved work is kept as a copy first. A file the program
  // cannot read changes nothing: the folder gets back what it had under that
  // name, and nothing is kept.
  const opening = new Map();  // name -> {previous contents or null, kept after}
  let whenRunning = null;
  const programRuns = new Promise((resolve) => { whenRunning = resolve; });

  function sanitized(name) {
    name = name.replace(/[\/\\]/g, '_');
    return name && !name.startsWith('.') ? name : null;
  }

  async function openFile(file) {
    const name = sanitized(file.name);
    if (!name) return say(`${file.name} cannot be opened: choose a file with another name.`);
    const bytes = new Uint8Array(await file.arrayBuffer());
    await programRuns;
    if (!running) return;
    const path = folder + '/' + name;
    opening.set(name, {previous: exists(path) ? FS.readFile(path) : null, keepAfter: true});
    FS.writeFile(path, bytes);
    requestOpen(name);
  }

  function openKept(name) {
    if (!running) return;
    opening.set(name, {previous: null, keepAfter: false});
    requestOpen(name);
  }

  function requestOpen(name) {
    const copy = keepUnsavedWork();
    if (copy) {
      keep(folder + '/' + copy);
      refreshList();
      say(`Your unsaved work was kept as ${copy} before ${name} was opened.`);
    }
    call('open_file', name);
    wakeProgram();
  }

  // The program's answer: opened, or refused with its notice.
  function fileOpened(name, opened) {
    const how = opening.get(name);
    opening.delete(name);
    stats.opened.push({name, opened});
    if (opened) {
      program.name = name;
      describe();
      if (!how || !how.keepAfter) return;
      listName(name);
      refreshList();
      keep(folder + '/' + name);
      return;
    }
    if (how && how.keepAfter) {
      if (how.previous) FS.writeFile(folder + '/' + name, how.previous);
      else FS.unlink(folder + '/' + name);
    }
    say(`${name} cannot be read as a picture; nothing was changed.`);
  }

  $('open').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    // Cleared, so that choosing the same file again opens it again.
    fileInput.value = '';
    if (file) openFile(file);
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer.files.length) openFile(e.dataTransfer.files[0]);
  });

  // --- Reading PNG files ----------------------------------------------------

  // The program has no PNG library here: the browser decodes a PNG file the
  // program reads, to RGBA as stored (no colour profile or gamma applied, no
  // premultiplied alpha), or null when it cannot. The program does the rest,
  // as for any picture: its size rules, its colours, its notices.
  async function decodePng(bytes) {
    let bitmap = null;
    try {
      bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                       {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
      const {width, height} = bitmap;
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d', {colorSpace: 'srgb', willReadFrequently: true});
      context.drawImage(bitmap, 0, 0);
      return {width, height, data: context.getImageData(0, 0, width, height).data};
    } catch (error) {
      return null;
    } finally {
      if (bitmap) bitmap.close();
    }
  }

  // --- Save as PNG --------------------------------------------------------

  // The canvas as a PNG download, at 1x or at the display's scale (whole
  // picture pixels to whole image pixels). The program writes it, as it
  // writes a Save as BMP to a .png name, outside the folder: the saved-file
  // listener offers it as a download and does not keep it.
  function displayScale() {
    return Math.max(1, Math.round(screen.getBoundingClientRect().width / W));
  }
  function refreshPngScales() {
    const select = $('png-scale');
    const scales = [...new Set([1, displayScale()])];
    if (select.options.length === scales.length &&
        [...select.options].every((o, i) => Number(o.value) === scales[i])) return;
    select.textContent = '';
    for (const s of scales) select.add(new Option(`${s}x`, String(s)));
  }
  function savePng() {
    if (!running || !program.working) return say('Save as PNG saves the canvas of the working screen.');
    const scale = Number($('png-scale').value) || 1;
    const base = (program.name || 'picture').replace(/\.[^.]*$/, '');
    const path = `/tmp/${base}${scale > 1 ? '-' + scale + 'x' : ''}.png`;
    stringToUTF8(path, Module._page_text_buffer(), 4096);
    const name = program.name;
    const written = Module._ribpaint_picture_png(Module._page_text_buffer(), scale);
    program.name = name;  // the download is not the picture's file
    describe();
    if (!written) return say(`The PNG picture could not be written.`);
    try { FS.unlink(path); } catch (e) { /* offered already */ }
  }
  $('save-png').addEventListener('click', savePng);
  new ResizeObserver(refreshPngScales).observe(screen);

  // --- The program's start and end ----------------------------------------

  function state(unsaved, prompt, working) {
    const pictureFocused = document.activeElement === screen || document.activeElement === keys;
    Object.assign(program, {unsaved, prompt, working});
    // The focus moves to the field of the prompt and back, where the picture has it.
    if (pictureFocused) focusPicture();
    describe();
  }

  function ended(text) {
    running = false;
    stats.ended = text;
    if (adopted)
      text += ` Your unsaved work was kept in this browser as ${adopted}, in the list of kept ` +
              'files; the next start offers it.';
    $('ended-text').textContent = text;
    $('ended').hidden = false;
    screen.hidden = true;
    keys.hidden = true;
    describe();
  }
  $('restart').addEventListener('click', () => location.reload());

  const page = {
    show, presented, pointerShown, waitForInput, fileSaved, fileOpened, state, decodePng,
    polled: () => { stats.polls++; },
    persisted: () => syncing,
    stats, folder,
  };
  window.ribpaint = page;

  return {
    page,
    canvas: screen,
    arguments: [],
    instantiateWasm(imports, receive) {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => receive(result.instance, result.module),
                (error) => failed('ribpaint.wasm', error));
      return {};
    },
    // The packed data files are put in place by a preRun of their own; the
    // folder is read back from IndexedDB (asynchronously) after that.
    preRun: [function () {
      ENV.XDG_STATE_HOME = stateFolder;
      // A save's fsync would write the whole folder back, removing what other
      // tabs kept since this one started: the page keeps each file itself.
      const syncfs = IDBFS.syncfs;
      IDBFS.syncfs = (mount, populate, done) => (populate ? syncfs(mount, true, done) : done(null));
      FS.mkdir(folder);
      FS.mount(IDBFS, {}, folder);
      addRunDependency('ribpaint-folder');
      IDBFS.syncfs(FS.lookupPath(folder).node.mount, true, (error) => {
        if (error) console.error('ribpaint: cannot read the folder kept in the browser:', error);
        const wrote = copyPacked(packed, folder);
        if (wrote.length) keep(...wrote);
        FS.chdir(folder);
        unstash();
        refreshList();
        offerRecovery();
        removeRunDependency('ribpaint-folder');
      });
    }],
    onRuntimeInitialized() {
      running = true;
      whenRunning();
    },
    onExit(code) {
      ended(code === 0 ? 'ribpaint has ended.' : `ribpaint has ended (exit code ${code}).`);
    },
    onAbort(what) { ended('ribpaint stopped: ' + what); },
  };
})();
