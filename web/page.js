// The page around the game: checks for WebGL2, shows download progress, loads the game and its
// content (what the start screen needs first, the planet maps after it), fullscreen, offline.
'use strict';
var loading = document.getElementById('loading');
var fill = loading.querySelector('.fill');
var message = document.getElementById('message');

function showMessage(text) {
  loading.style.display = 'none';
  message.textContent = text;
  message.style.display = 'flex';
}

// A note over the game that goes by itself and lets every touch through to it.
function showNotice(text, seconds) {
  var notice = document.getElementById('notice');
  notice.textContent = text;
  notice.style.opacity = '1';
  notice.style.display = 'block';
  setTimeout(function () { notice.style.opacity = '0'; }, seconds * 1000);
  setTimeout(function () { notice.style.display = 'none'; }, seconds * 1000 + 1000);
}

function hasWebGL2() {
  try {
    return !!document.createElement('canvas').getContext('webgl2');
  } catch (e) {
    return false;
  }
}

function loadScript(src) {
  return new Promise(function (resolve, reject) {
    var s = document.createElement('script');
    s.src = src;
    s.onload = resolve;
    s.onerror = function () { reject(new Error('cannot load ' + src)); };
    document.body.appendChild(s);
  });
}

// The bar shows the share of the bytes that arrived of what the start screen needs: the game's
// wasm (fetched here, to count it) and the first content package. It moves only once both
// sizes are known, so it never reads more than truly arrived: the wasm's from its answer's
// header, the package's from its loader, which names it before its download starts.
var progress = { wasm: [0, 0], data: [0, 0] };
function showProgress() {
  if (!progress.wasm[1] || !progress.data[1]) return;
  var done = progress.wasm[0] + progress.data[0], total = progress.wasm[1] + progress.data[1];
  fill.style.width = Math.min(100, 100 * done / total).toFixed(1) + '%';
}

function fetchCounted(url, into) {
  return fetch(url).then(function (r) {
    if (!r.ok) throw new Error(url + ': ' + r.status);
    into[1] = +r.headers.get('Content-Length') || 0;
    if (!r.body || !into[1]) {
      return r.arrayBuffer().then(function (b) {
        into[0] = into[1] = b.byteLength;  // size unknown until here (a compressing server)
        showProgress();
        return b;
      });
    }
    var reader = r.body.getReader(), parts = [];
    function pump() {
      return reader.read().then(function (c) {
        if (c.done) return new Blob(parts).arrayBuffer();
        parts.push(c.value);
        into[0] += c.value.length;
        showProgress();
        return pump();
      });
    }
    return pump();
  });
}
// Asked for before the content, so its size is known while the content arrives.
var wasmBytes = null;

// The first picture waits for nothing but what it draws: the planet maps, the music and the
// offline copy of the game are fetched after it (scAfterFirstFrame), the offline copy only
// once the maps are in, so that no two downloads share the line while the player waits.
var afterFirstFrame = [];
var Module = {
  canvas: document.getElementById('canvas'),
  scFinished: false,
  scAfterFirstFrame: function (fn) {
    if (Module.scFirstFrame) fn();
    else afterFirstFrame.push(fn);
  },
  // Called by the game once its first picture is on the canvas.
  scFirstFrameShown: function () {
    afterFirstFrame.splice(0).forEach(function (fn) { setTimeout(fn, 0); });
  },
  // The loader's own total is only a guess until the answer's header comes; ours is exact.
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\//.exec(text || '');
    if (m && progress.data[1]) { progress.data[0] = Math.min(+m[1], progress.data[1]); showProgress(); }
  },
  // The content loader names each package and its size before it downloads it; we only count.
  getPreloadedPackage: function (name, size) {
    if (/content-start\.data$/.test(name) && !progress.data[1]) progress.data[1] = size;
    return null;
  },
  instantiateWasm: function (imports, ready) {
    wasmBytes
      .then(function (bytes) { return WebAssembly.instantiate(bytes, imports); })
      .then(function (r) { ready(r.instance, r.module); })
      .catch(function (e) { showMessage('Solar Cockpit could not start (' + e.message + '). Reload to try again.'); });
    return {};
  },
  onRuntimeInitialized: function () {
    loading.style.display = 'none';
    if (Module.scNothingKept)
      showNotice('This browser will not keep your choices or stars: they are gone when you ' +
                 'close the page. You can still play!', 10);
    document.getElementById('fullscreen').style.display = matchMedia('(pointer: coarse)').matches ? 'block' : 'none';
    // The planet maps are needed only after EXPLORE; they arrive while the start screen shows,
    // and the game reads them once the package has put them in place.
    var done = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      done(id);
      if (String(id).indexOf('content-rest.data') >= 0) {
        Module.scMapsArrived = true;
        keepOffline();
      }
    };
    Module.scAfterFirstFrame(function () {
      loadScript('content-rest.js').catch(function (e) { console.log(e.message); });
    });
  },
  // The game cannot use a parameter of the address (seed, frames, input): say which, and how.
  scCannotStart: function (why) {
    if (Module.scInputFailed && /input script/.test(why)) why = 'cannot fetch the input script ' + Module.scInputFailed;
    showMessage('Solar Cockpit cannot start with this address: ' + why +
                '. Change or remove that part of the address, then reload.');
  },
  onAbort: function (what) { showMessage('Solar Cockpit stopped: ' + what); },
};

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(function () {});
}
document.getElementById('fullscreen').addEventListener('click', toggleFullscreen);
// Keys reach the game through the window; F11 is the page's, so the browser's own fullscreen
// (which hides the button and leaves no way back by touch) does not take it.
window.addEventListener('keydown', function (e) {
  if (e.key === 'F11') { e.preventDefault(); toggleFullscreen(); }
}, true);
// Browsers hold sound back until the player touches the page; the game's sound starts later,
// inside a frame, so each touch or key lets a held-back sound device start.
['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
  }, true);
});
// A page in the background is silent: the game stops its sound, and the sound device is held
// too, so nothing is left playing out of its buffers. It starts again on return only if the
// player had already let it start.
var audioWasRunning = false;
document.addEventListener('visibilitychange', function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (document.hidden) {
    audioWasRunning = audio.state === 'running';
    audio.suspend();
  } else if (audioWasRunning) {
    audio.resume();
  }
});
document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
document.addEventListener('dblclick', function (e) { e.preventDefault(); }, { passive: false });

// The service worker copies the whole game for offline use as it installs.
function keepOffline() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:' &&
      !new URLSearchParams(location.search).has('nosw')) {
    Module.scOfflineFrom = performance.now();
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.log('offline: ' + e); });
  }
}

if (!hasWebGL2()) {
  showMessage('Solar Cockpit needs WebGL 2, which this browser does not offer or has switched off. ' +
              'Try an up-to-date Chrome, Edge, Firefox or Safari, or turn on hardware acceleration.');
} else {
  wasmBytes = fetchCounted('solar-cockpit.wasm', progress.wasm);
  wasmBytes.catch(function () {});  // said when the game asks for it
  loadScript('content-start.js').then(function () { return loadScript('solar-cockpit.js'); })
    .catch(function (e) { showMessage('Solar Cockpit could not load (' + e.message + '). Check the connection and reload.'); });
}
