// Runs inside solar-cockpit.js before the game starts: the page's address becomes the command
// line, the settings folder is read back from IndexedDB, and an input script named in the
// address is fetched from beside the page. The game's main() waits for all of it.
(function () {
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('seed')) args.push('--seed', params.get('seed'));
  if (params.has('frames')) args.push('--frames', params.get('frames'));
  if (params.has('trace') && params.get('trace') !== '0') args.push('--trace', 'console');
  var input = params.get('input');
  if (input) args.push('--input', '/input/script.txt');
  Module['arguments'] = args;
  if (params.has('unpaced')) Module['scUnpaced'] = true;
  if (params.get('rasterise') === 'last') Module['scLastFrameOnly'] = true;
  if (params.has('drawstill')) Module['scDrawStill'] = true;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/settings');
    FS.mount(IDBFS, {}, '/settings');
    addRunDependency('settings');
    FS.syncfs(true, function (err) {
      if (err) console.log('settings: cannot read the saved settings: ' + err);
      removeRunDependency('settings');
    });
    if (input) {
      addRunDependency('input');
      fetch(input).then(function (r) {
        if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
        return r.text();
      }).then(function (text) {
        FS.mkdir('/input');
        FS.writeFile('/input/script.txt', text);
      }).catch(function (e) {
        console.log('input: cannot fetch ' + input + ': ' + e);
      }).finally(function () { removeRunDependency('input'); });
    }
  });

  // IndexedDB takes one copy at a time: a save during a copy asks for one more afterwards.
  var syncing = false, again = false;
  Module['scSaves'] = 0;
  globalThis.scPersist = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.log('settings: cannot store the settings: ' + err);
      else Module['scSaves']++;
      if (again) { again = false; globalThis.scPersist(); }
    });
  };
})();
