// The browser side of engine/store/web/IndexedDbStore.cpp (an emscripten --js-library). Every
// asynchronous call wakes the waiting C++ exactly once, with 1 for done and 0 for failed; the
// reason of the last failure is kept for plumvale_store_error.
mergeInto(LibraryManager.library, {
  $PlumvaleStore: {
    dbs: {},
    releases: {},  // name -> ends this page's hold of the store's lock
    lockEnded: {},  // name -> settles once that hold is given back
    loaded: [],
    pending: [],
    error: '',
    once: function(wakeUp) {
      var woken = false;
      return function(answer) {
        if (!woken) {
          woken = true;
          wakeUp(answer);
        }
      };
    },
    fail: function(done, what, error) {
      PlumvaleStore.error = what + ': ' + (error && error.message ? error.message : String(error));
      done(0);
    },
    utf8: function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var ptr = _malloc(size);
      stringToUTF8(text, ptr, size);
      return ptr;
    },
  },

  // 1: open and this page alone writes it; 2: open, but another tab or window holds the store's
  // lock (Web Locks), so this one must only read; 0: failed (plumvale_store_error says why).
  plumvale_store_open__deps: ['$PlumvaleStore'],
  plumvale_store_open: function(namePtr) {
    var name = UTF8ToString(namePtr);
    return Asyncify.handleSleep(function(wakeUp) {
      var S = PlumvaleStore;
      var done = S.once(wakeUp);
      var owner = true;
      S.loaded = [];
      S.error = '';
      var openDatabase = function() {
        var request;
        try {
          request = indexedDB.open(name, 1);
        } catch (e) {
          S.fail(done, 'the browser refuses its database', e);
          return;
        }
        request.onupgradeneeded = function() {
          request.result.createObjectStore('records');
        };
        request.onblocked = function() {
          S.fail(done, 'the database is held by an older page', 'blocked');
        };
        request.onerror = function() {
          S.fail(done, 'the database does not open', request.error);
        };
        request.onsuccess = function() {
          var db = request.result;
          // Another tab upgrading the database: let go rather than block it.
          db.onversionchange = function() {
            db.close();
            delete S.dbs[name];
          };
          S.dbs[name] = db;
          try {
            var tx = db.transaction('records', 'readonly');
            var records = tx.objectStore('records');
            var keys = records.getAllKeys();
            var values = records.getAll();
            tx.oncomplete = function() {
              for (var i = 0; i < keys.result.length; i++)
                S.loaded.push([keys.result[i], values.result[i]]);
              done(owner ? 1 : 2);
            };
            tx.onabort = function() {
              S.fail(done, 'reading the records failed', tx.error);
            };
          } catch (e) {
            S.fail(done, 'reading the records failed', e);
          }
        };
      };
      if (typeof navigator === 'undefined' || !navigator.locks) {
        openDatabase();
        return;
      }
      // This page's previous hold (a store closed and opened again) is given back first.
      Promise.resolve(S.lockEnded[name]).then(function() {
        S.lockEnded[name] = navigator.locks.request(name, {ifAvailable: true}, function(lock) {
          owner = !!lock;
          openDatabase();
          if (!lock)
            return;
          return new Promise(function(release) {
            S.releases[name] = release;
          });
        }).catch(function() {});
      });
    });
  },

  plumvale_store_close__deps: ['$PlumvaleStore'],
  plumvale_store_close: function(namePtr) {
    var S = PlumvaleStore;
    var name = UTF8ToString(namePtr);
    if (S.dbs[name]) {
      S.dbs[name].close();
      delete S.dbs[name];
    }
    if (S.releases[name]) {
      S.releases[name]();
      delete S.releases[name];
    }
  },

  plumvale_store_loaded_count__deps: ['$PlumvaleStore'],
  plumvale_store_loaded_count: function() {
    return PlumvaleStore.loaded.length;
  },

  // The record's key (malloc'd, or 0 for a key that is not text) and its kind: 0 an integer, 1
  // text, -1 anything else (not ours: skipped and logged). A key holding a NUL is not ours
  // either: as a C string it would be read as the key before it.
  plumvale_store_loaded_key__deps: ['$PlumvaleStore', 'malloc'],
  plumvale_store_loaded_key: function(i) {
    var key = PlumvaleStore.loaded[i][0];
    return typeof key === 'string' && key.indexOf('\0') < 0 ? PlumvaleStore.utf8(key) : 0;
  },
  plumvale_store_loaded_kind__deps: ['$PlumvaleStore'],
  plumvale_store_loaded_kind: function(i) {
    var value = PlumvaleStore.loaded[i][1];
    if (typeof value === 'number' && Number.isSafeInteger(value))
      return 0;
    return typeof value === 'string' ? 1 : -1;
  },
  plumvale_store_loaded_number__deps: ['$PlumvaleStore'],
  plumvale_store_loaded_number: function(i) {
    return PlumvaleStore.loaded[i][1];
  },
  plumvale_store_loaded_text__deps: ['$PlumvaleStore', 'malloc'],
  plumvale_store_loaded_text: function(i, sizePtr) {
    var bytes = new TextEncoder().encode(PlumvaleStore.loaded[i][1]);
    var ptr = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, ptr);
    HEAPU8[ptr + bytes.length] = 0;
    HEAPU32[sizePtr >> 2] = bytes.length;
    return ptr;
  },
  plumvale_store_loaded_clear__deps: ['$PlumvaleStore'],
  plumvale_store_loaded_clear: function() {
    PlumvaleStore.loaded = [];
  },

  plumvale_store_stage_number__deps: ['$PlumvaleStore'],
  plumvale_store_stage_number: function(keyPtr, value) {
    PlumvaleStore.pending.push([UTF8ToString(keyPtr), value]);
  },
  plumvale_store_stage_text__deps: ['$PlumvaleStore'],
  plumvale_store_stage_text: function(keyPtr, textPtr, size) {
    var text = new TextDecoder().decode(HEAPU8.slice(textPtr, textPtr + size));
    PlumvaleStore.pending.push([UTF8ToString(keyPtr), text]);
  },
  plumvale_store_stage_erase__deps: ['$PlumvaleStore'],
  plumvale_store_stage_erase: function(keyPtr) {
    PlumvaleStore.pending.push([UTF8ToString(keyPtr), undefined]);
  },

  // Everything staged since the last commit, as one transaction. Strict durability: complete
  // only once the browser has the records on the disk.
  plumvale_store_commit__deps: ['$PlumvaleStore'],
  plumvale_store_commit: function(namePtr) {
    var name = UTF8ToString(namePtr);
    return Asyncify.handleSleep(function(wakeUp) {
      var S = PlumvaleStore;
      var done = S.once(wakeUp);
      var changes = S.pending;
      S.pending = [];
      var db = S.dbs[name];
      if (!db) {
        S.fail(done, 'the database is closed', name);
        return;
      }
      var tx;
      try {
        tx = db.transaction('records', 'readwrite', {durability: 'strict'});
        tx.oncomplete = function() {
          done(1);
        };
        tx.onabort = function() {
          S.fail(done, 'the commit was aborted', tx.error);
        };
        var records = tx.objectStore('records');
        for (var i = 0; i < changes.length; i++) {
          if (changes[i][1] === undefined)
            records.delete(changes[i][0]);
          else
            records.put(changes[i][1], changes[i][0]);
        }
      } catch (e) {
        try {
          if (tx)
            tx.abort();
        } catch (ignored) {
        }
        S.fail(done, 'the commit failed', e);
      }
    });
  },
  plumvale_store_discard__deps: ['$PlumvaleStore'],
  plumvale_store_discard: function() {
    PlumvaleStore.pending = [];
  },

  plumvale_store_error__deps: ['$PlumvaleStore', 'malloc'],
  plumvale_store_error: function() {
    return PlumvaleStore.utf8(PlumvaleStore.error);
  },
});
