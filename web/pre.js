// Runs inside solar-cockpit.js before the game starts: the page's address becomes the command
// line, the settings folder is read back from IndexedDB (settings_store.js), and an input
// script named in the address is fetched from beside the page. The game's main() waits for all
// of it.
(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('frames')) args.push('--frames', params.get('frames'));
  // The day the real motions start from (YYYY-MM-DD), so that a shared address shows one sky.
  if (params.has('date')) args.push('--date', params.get('date'));
  // lang=CODE speaks CODE on this visit, over the language kept in the settings folder.
  if (params.has('lang')) args.push('--lang', params.get('lang'));
  if (params.has('trace') && params.get('trace') !== '0') args.push('--trace', 'console');
  var input = params.get('input');
  if (input) args.push('--input', '/input/script.txt');
  // A teacher's link carries a mission set and school settings in its fragment, which the
  // browser never sends to a server; the game reads it strictly and keeps the set. The
  // fragment is then taken off the address, so a reload or a home-screen icon starts plainly
  // and a child's own changes to the settings stay.
  if (location.hash.length > 1) {
    args.push('--missions-link', location.hash);
    history.replaceState(null, '', location.pathname + location.search);
  }
  Module['arguments'] = args;
  if (params.has('unpaced')) Module['scUnpaced'] = true;
  if (params.get('rasterise') === 'last') Module['scLastFrameOnly'] = true;
  if (params.has('drawstill')) Module['scDrawStill'] = true;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('settings');
    scStore.load(function () { removeRunDependency('settings'); });
    if (input) {
      addRunDependency('input');
      fetch(input).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.mkdir('/input');
        FS.writeFile('/input/script.txt', text);
      }).catch(function (e) {
        Module['scInputFailed'] = input + ' (' + e.message + ')';
        console.log('input: cannot fetch ' + input + ': ' + e);
      }).finally(function () { removeRunDependency('input'); });
    }
  });

  // Copies stored in IndexedDB so far (settings_store.js); tests wait on it.
  Module['scSaves'] = 0;
  Module['scTrouble'] = 0;
  // Closing a tab on a phone may give no beforeunload: the game treats the page's going like
  // being hidden (its step saves), and anything still waiting is handed to storage at once.
  addEventListener('pagehide', function () {
    if (Module['_sc_page_leaving']) Module['_sc_page_leaving']();
    scStore.leaving();
  });
  globalThis.scPersist = function (path) { scStore.save(path); };
})();
