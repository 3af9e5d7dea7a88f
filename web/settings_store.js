// The settings folder's copy in the browser's IndexedDB. The game's files live in memory while
// the page runs; each save is copied here at once, one transaction per batch, started in the
// same call, so a save made while the page is being hidden or left is already on its way.
// The database keeps the layout earlier builds wrote (one record per file, keyed by its path),
// so their players' settings still load.
//
// Whatever the storage does (refuses for want of room, aborts, loses its connection when the
// player clears the site's data, holds records some other code wrote), the game plays on: a
// copy that fails is kept and tried again at the next save and a little later; the page says so
// once per run of failures (Module.scTrouble). Without IndexedDB at all (switched off by
// policy, some private windows) the game plays on what is in memory, and the page says that
// nothing will be kept (Module.scNothingKept).
var scStore = (function () {
  var DB = '/settings', VERSION = 21, STORE = 'FILE_DATA', FOLDER = '/settings/';
  var FILE_MODE = 33206;  // a regular file, rw for all: what earlier builds stored
  var MAX_BYTES = 1 << 20;  // a settings file is a few hundred bytes; more is not ours
  // pending: path -> {bytes, seq} not yet handed to a transaction; latest: path -> the seq of
  // its newest save, so a failed older copy never comes back over a newer one.
  var db = null, waiting = [], pending = {}, latest = {}, seq = 0, failing = false, retry = null;
  // unsure: copies handed to a transaction that has not finished yet. A page that goes may
  // take such a transaction with it, so leaving writes these and the pending ones to a
  // journal in localStorage, which the browser keeps at once; the next load takes from it
  // what is newer than the stored record.
  // Each page writes a journal of its own, so one tab never clears another's.
  var JOURNALS = 'solar-cockpit-settings-journal-';
  var unsure = {}, JOURNAL = JOURNALS + Date.now().toString(36) + Math.random().toString(36).slice(2);
  var delay = 1000;
  var store = {available: true};
  // Every tab of the game has its own copy of the folder in memory. Each copy stored is told to
  // the other tabs, which put it in their folder, so the next save of theirs combines with it,
  // and save again at once (Module.scElsewhere names the files): a tab whose save crossed
  // another's puts back what it had won.
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('solar-cockpit-settings') : null;

  function factory() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB ? indexedDB : null;
    } catch (e) {
      return null;  // some browsers throw on the mere access when storage is switched off
    }
  }

  function forget() {
    if (db) { try { db.close(); } catch (e) { /* closed already */ } }
    db = null;
  }

  function open(done) {
    if (db) return done(null);
    waiting.push(done);
    if (waiting.length > 1) return;
    var finish = function (err) {
      var w = waiting;
      waiting = [];
      w.forEach(function (f) { f(err); });
    };
    var idb = factory();
    if (!idb) return finish(new Error('this browser offers no IndexedDB'));
    var req;
    try {
      req = idb.open(DB, VERSION);
    } catch (e) {
      return finish(e);
    }
    req.onupgradeneeded = function () {
      var d = req.result;
      var s = d.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE)
                                                  : d.createObjectStore(STORE);
      if (!s.indexNames.contains('timestamp')) s.createIndex('timestamp', 'timestamp', {unique: false});
    };
    req.onsuccess = function () {
      db = req.result;
      // Clearing the site's data closes the connection: the next copy opens a new one.
      db.onclose = function () { db = null; };
      db.onversionchange = forget;
      finish(null);
    };
    req.onerror = function (e) {
      e.preventDefault();
      finish(req.error || new Error('IndexedDB refused to open'));
    };
  }

  // The browser's reason as one short phrase: its name, and its message where that says more.
  function why(err) {
    if (!err) return 'no reason given';
    var name = err.name && err.name !== 'Error' ? err.name : '';
    var text = String(err.message || err);
    return name && text !== name && text ? name + ': ' + text : name || text;
  }

  // A stored record is taken only when it is one of the game's files as this folder holds
  // them; anything else (a directory entry, a record another program left) is passed over.
  function usable(key, value) {
    return typeof key === 'string' && key.indexOf(FOLDER) === 0 && key.length > FOLDER.length &&
           key.indexOf('/', FOLDER.length) < 0 && value && ArrayBuffer.isView(value.contents) &&
           value.contents.byteLength <= MAX_BYTES;
  }

  // Fills the folder from the database, then calls done(); never fails the page's start.
  store.load = function (done) {
    FS.mkdir(FOLDER);
    open(function (err) {
      if (err) {
        store.available = false;
        console.log('settings: nothing will be kept in this browser (' + why(err) + ')');
        Module['scNothingKept'] = true;
        return done();
      }
      var skipped = 0, finished = false, stamps = {};
      var end = function (err) {
        if (finished) return;
        finished = true;
        if (err) console.log('settings: cannot read the saved settings (' + why(err) + ')');
        if (skipped) console.log('settings: passed over ' + skipped + ' stored records that are not the game\'s files');
        takeJournal(stamps);
        done();
      };
      try {
        var tx = db.transaction([STORE], 'readonly');
        var req = tx.objectStore(STORE).openCursor();
        req.onsuccess = function () {
          var c = req.result;
          if (!c) return;
          if (usable(c.key, c.value)) {
            try {
              FS.writeFile(c.key, new Uint8Array(c.value.contents));
              var t = c.value.timestamp;
              stamps[c.key] = t instanceof Date ? t.getTime() : 0;
            } catch (e) {
              ++skipped;
            }
          } else if (c.key !== DB) {
            ++skipped;
          }
          c.continue();
        };
        tx.oncomplete = function () { end(null); };
        tx.onabort = function () { end(tx.error); };
      } catch (e) {
        forget();
        end(e);
      }
    });
  };

  function journal() {
    try {
      return typeof localStorage !== 'undefined' && localStorage ? localStorage : null;
    } catch (e) {
      return null;  // switched off with the rest of the site's storage
    }
  }

  // Files pages left in their journals, where newer than their stored records: into the
  // folder, and stored again. The oldest journal first, so the newest copy of a file wins.
  function takeJournal(stamps) {
    var ls = journal(), found = [];
    try {
      for (var i = 0; ls && i < ls.length; ++i) {
        var key = ls.key(i);
        if (key && key.indexOf(JOURNALS) === 0) found.push(key);
      }
    } catch (e) { /* unreadable: nothing to take */ }
    var journals = [];
    found.forEach(function (key) {
      try {
        var kept = JSON.parse(ls.getItem(key));
        if (kept && typeof kept.time === 'number' && kept.files) journals.push(kept);
      } catch (e) { /* a torn or foreign entry */ }
      try { ls.removeItem(key); } catch (e) { /* its files are older next time */ }
    });
    journals.sort(function (a, b) { return a.time - b.time; }).forEach(function (kept) {
      takeFiles(kept, stamps);
    });
  }

  function takeFiles(kept, stamps) {
    var files = kept.files;
    Object.keys(files).forEach(function (p) {
      if (typeof files[p] !== 'string' || kept.time <= (stamps[p] || 0)) return;
      stamps[p] = kept.time;
      var bytes;
      try {
        bytes = Uint8Array.from(atob(files[p]), function (ch) { return ch.charCodeAt(0); });
      } catch (e) {
        return;
      }
      if (!usable(p, {contents: bytes})) return;
      FS.writeFile(p, bytes);
      store.save(p);
    });
  }

  // The page is being hidden or left: hand everything to storage now, and keep what may not
  // get there in the journal.
  store.leaving = function () {
    flush();
    var files = {}, any = false;
    [unsure, pending].forEach(function (set) {
      Object.keys(set).forEach(function (p) {
        files[p] = btoa(String.fromCharCode.apply(null, set[p].bytes));
        any = true;
      });
    });
    var ls = journal();
    if (!any || !ls) return;
    try {
      ls.setItem(JOURNAL, JSON.stringify({time: Date.now(), files: files}));
    } catch (e) {
      console.log('settings: cannot keep the last save for the next visit (' + why(e) + ')');
    }
  };

  function settle(batch) {
    for (var p in batch) if (unsure[p] && unsure[p].seq === batch[p].seq) delete unsure[p];
  }

  function failed(err) {
    if (!failing) {
      failing = true;
      console.log('settings: cannot store the settings in this browser (' + why(err) +
                  '); trying again at the next save');
      Module['scTrouble'] = 1;
    }
    if (!retry && Object.keys(pending).length) {
      retry = setTimeout(function () { retry = null; flush(); }, delay);
      delay = Math.min(delay * 2, 60000);
    }
  }

  function stored() {
    Module['scSaves']++;
    delay = 1000;
    if (failing) {
      failing = false;
      console.log('settings: stored again');
    }
  }

  // Files that failed go back into the queue unless a newer save of them came since.
  function requeue(batch) {
    for (var p in batch) if (latest[p] === batch[p].seq) pending[p] = batch[p];
  }

  // Hands every waiting file to one transaction now. IndexedDB runs transactions on one store
  // in the order they were made, so a copy never has to wait for the one before it.
  function flush() {
    if (!store.available || !Object.keys(pending).length) return;
    if (!db) {
      open(function (err) {
        if (err) failed(err);
        else flush();
      });
      return;
    }
    var batch = pending;
    pending = {};
    var tx;
    try {
      tx = db.transaction([STORE], 'readwrite');
      var s = tx.objectStore(STORE);
      Object.keys(batch).forEach(function (p) {
        s.put({timestamp: new Date(), mode: FILE_MODE, contents: batch[p].bytes}, p);
      });
    } catch (e) {
      // A connection closed under us (the site's data cleared): open anew on the next try.
      forget();
      requeue(batch);
      failed(e);
      return;
    }
    Object.keys(batch).forEach(function (p) { unsure[p] = batch[p]; });
    tx.oncomplete = function () {
      settle(batch);
      stored();
      if (!Object.keys(unsure).length && !Object.keys(pending).length) {
        var ls = journal();
        try { if (ls) ls.removeItem(JOURNAL); } catch (e) { /* left for the next load to weigh */ }
      }
      if (!channel) return;
      var files = {};
      Object.keys(batch).forEach(function (p) { files[p] = batch[p].bytes; });
      try {
        channel.postMessage(files);
      } catch (e) {
        console.log('settings: cannot tell the other tabs (' + why(e) + ')');
      }
    };
    // A full disk or a refused quota arrives as an abort with no request error before it.
    tx.onabort = function () {
      settle(batch);
      requeue(batch);
      if (tx.error && tx.error.name === 'InvalidStateError') forget();
      failed(tx.error);
    };
    if (tx.commit) tx.commit();
  }

  // Called by the game right after it wrote a file of the folder.
  store.save = function (path) {
    if (!store.available) return;
    try {
      latest[path] = ++seq;
      pending[path] = {bytes: FS.readFile(path), seq: seq};
    } catch (e) {
      console.log('settings: cannot read back ' + path + ' to store it (' + why(e) + ')');
      return;
    }
    flush();
  };
  store.flush = flush;

  if (channel) channel.onmessage = function (e) {
    var files = e.data || {};
    Object.keys(files).forEach(function (p) {
      if (!usable(p, {contents: files[p]})) return;
      try {
        FS.writeFile(p, new Uint8Array(files[p]));
      } catch (err) {
        return;
      }
      var changed = Module['scElsewhere'] = Module['scElsewhere'] || {};
      changed[p.slice(FOLDER.length)] = true;
      Module['scFromTabs'] = (Module['scFromTabs'] | 0) + 1;
    });
  };
  return store;
})();
