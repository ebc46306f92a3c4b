// The page around the game: download with a real progress bar, start, hand the screen over.
'use strict';
(function () {
  const loading = document.getElementById('loading');
  const bar = loading.querySelector('.bar');
  const fill = loading.querySelector('.fill');
  const status = loading.querySelector('.status');
  const page = (window.snapfitPage = { firstFrameAt: 0, startedAt: performance.now(), failed: '' });

  // Bytes so far of the two big downloads; their sizes come from files.json (written at build).
  const got = { wasm: 0, data: 0 };
  let sizes = { 'snapfit.wasm': 0, 'snapfit.data': 0 };
  function show() {
    const total = sizes['snapfit.wasm'] + sizes['snapfit.data'];
    const done = got.wasm + got.data;
    const part = total > 0 ? Math.min(1, done / total) : 0;
    const percent = Math.floor(part * 100);
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    status.textContent = part < 1 ? 'Loading… ' + percent + '%' : 'Starting…';
  }
  function fail(why) {
    if (page.failed) return;
    page.failed = String(why);
    loading.classList.add('failed');
    loading.classList.remove('gone');
    status.textContent = 'Snapfit could not start. Reload the page to try again.';
    console.error('snapfit: ' + why);
  }

  // The wasm is fetched here, not by the module, so its bytes count on the bar.
  async function fetchWasm() {
    const response = await fetch('snapfit.wasm');
    if (!response.ok) throw new Error('snapfit.wasm: HTTP ' + response.status);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      got.wasm = whole.byteLength;
      show();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      got.wasm += value.length;
      show();
    }
    const bytes = new Uint8Array(got.wasm);
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    return bytes.buffer;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    // The store lives in the IndexedDB-backed folder (see snapfit.pre.js).
    arguments: ['--prefs', '/store/snapfit'],
    instantiateWasm(imports, receive) {
      fetchWasm()
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => receive(r.instance, r.module))
        .catch(fail);
      return {};
    },
    // The packed assets report "Downloading data... (loaded/total)".
    setStatus(text) {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) {
        got.data = Number(m[1]);
        if (!sizes['snapfit.data']) sizes['snapfit.data'] = Number(m[2]);
        show();
      }
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: fail,
    // The game's first frame is on the canvas: the loading screen gives way.
    snapfitFirstFrame() {
      page.firstFrameAt = performance.now();
      got.wasm = sizes['snapfit.wasm'];
      got.data = sizes['snapfit.data'];
      show();
      loading.classList.add('gone');
      setTimeout(() => (loading.hidden = true), 400);
      document.getElementById('canvas').focus();
      keepOfflineCopy();
    },
  };
  window.addEventListener('error', (e) => fail(e.message || 'script error'));

  // Browsers keep sound off until the player touches the page: wake it on the first touch.
  const unlockEvents = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function unlockSound() {
    const ctx = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state !== 'suspended') unlockEvents.forEach((t) => document.removeEventListener(t, unlockSound, true));
  }
  unlockEvents.forEach((t) => document.addEventListener(t, unlockSound, true));

  // Installable and playable offline after the first visit. Registered once the game is on
  // screen, so its copy of the files does not compete with the first download (and finds
  // them in the browser's cache).
  function keepOfflineCopy() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('snapfit: no offline copy (' + e + ')'));
  }

  if (typeof WebAssembly !== 'object') {
    fail('this browser cannot run WebAssembly');
    status.textContent = 'Snapfit needs a newer browser.';
    return;
  }
  fetch('files.json')
    .then((r) => (r.ok ? r.json() : {}))
    .catch(() => ({}))
    .then((known) => {
      sizes = Object.assign(sizes, known.sizes || {});
      show();
      const script = document.createElement('script');
      script.src = 'snapfit.js';
      script.onerror = () => fail('snapfit.js did not load');
      document.body.appendChild(script);
    });
})();
