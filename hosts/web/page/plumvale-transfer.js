// Saves that move between this browser and the desktop game: the desktop's export file (a plain
// SQLite database with the store's `records` table and a one-row `store_format`) written from the
// records in IndexedDB and offered as a download, and read back in with the desktop import's
// checks and reasons (engine/store/StoreTransfer.cpp; the records judged by the game's own
// RecordSchema, compiled for the page as plumvale_records). SQLite is its own wasm build
// (sqlite-wasm/, from npm), loaded only when a file is made or read.
//
// An import never writes under a running game: the game's store keeps its records in memory and
// would write its old ones back. A checked file waits in this tab's sessionStorage, the page
// reloads, and atStart() puts the records in place before the game's module is loaded, under the
// store's Web Lock, in one IndexedDB transaction.
var PlumvaleTransfer = (function () {
  'use strict';
  var FORMAT = {name: 'plumvale-records', version: 1};
  // hosts/web/WebMain.cpp's writable path and UserDefault's file name, as IndexedDbStore names it.
  var STORE = 'plumvale:/plumvale/UserDefault.sqlite';
  var PENDING_KEY = 'plumvale.pendingImport';
  // How long an import waits for the store's lock (an older page of this tab letting go of it).
  var LOCK_WAIT_MS = 3000;
  var SQLITE_INTEGER = 1, SQLITE_TEXT = 3;
  var SQLITE_CORRUPT = 11, SQLITE_NOTADB = 26;

  var sqliteReady = null;
  var schemaReady = null;

  function loadSqlite() {
    if (!sqliteReady) {
      sqliteReady = import('./sqlite-wasm/index.mjs').then(function (module) {
        return module.default({print: function () {}, printErr: function () {}});
      });
      sqliteReady.catch(function () { sqliteReady = null; });
    }
    return sqliteReady;
  }
  function loadSchema() {
    if (!schemaReady) {
      schemaReady = new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = 'plumvale_records.js';
        script.onload = function () { PlumvaleRecords().then(resolve, reject); };
        script.onerror = function () { reject(new Error('plumvale_records.js did not load')); };
        document.head.appendChild(script);
      });
      schemaReady.catch(function () { schemaReady = null; });
    }
    return schemaReady;
  }

  function failed(reason) {
    return {ok: false, reason: reason};
  }
  function quoted(key) {
    return 'record "' + key + '"';
  }
  function errorMessage(error) {
    return error && error.message ? error.message : String(error);
  }

  // --- the file: checked as the desktop's import checks it ------------------------------------
  // What a failed first read says about the file.
  function unreadable(rc, detail) {
    switch (rc & 0xff) {
      case SQLITE_NOTADB:
        return 'it is not a saved-records file';
      case SQLITE_CORRUPT:
        return 'it is damaged (' + detail + ')';
      default:
        return 'it cannot be read (' + detail + ')';
    }
  }

  // Runs `each(stmt)` on every row; the SQLite code of a failed step, or 0.
  function eachRow(stmt, each) {
    try {
      while (stmt.step()) {
        if (each(stmt) === false)
          break;
      }
      return 0;
    } catch (e) {
      return e.resultCode || 1;
    } finally {
      stmt.finalize();
    }
  }
  function prepare(db, sql) {
    try {
      return db.prepare(sql);
    } catch (e) {
      return null;
    }
  }

  function checkFormat(sqlite3, db) {
    var capi = sqlite3.capi;
    var stmt = prepare(db, 'SELECT name, version FROM store_format');
    if (!stmt)
      return 'it is not a ' + FORMAT.name + ' export (it names no format)';
    var why = '';
    var rows = 0;
    eachRow(stmt, function () {
      if (++rows > 1)
        return false;
      var name = capi.sqlite3_column_text(stmt.pointer, 0);
      var versionIsNumber = capi.sqlite3_column_type(stmt.pointer, 1) === SQLITE_INTEGER;
      var version = BigInt(capi.sqlite3_column_int64(stmt.pointer, 1));
      if (name === null || name !== FORMAT.name) {
        why = 'it is not a ' + FORMAT.name + ' export (its format is "' + (name || '') + '")';
      } else if (!versionIsNumber || version < 1n) {
        why = 'its format record is damaged';
      } else if (version > BigInt(FORMAT.version)) {
        why = 'it was made by a newer version of the game (format ' + version +
              '; this one reads up to ' + FORMAT.version + ')';
      }
    });
    if (rows !== 1)
      return 'its format record is damaged';
    return why;
  }

  // The store's own layout and nothing more: a trigger or a view would come along into the save.
  function checkLayout(sqlite3, db) {
    var capi = sqlite3.capi;
    var kWhy = 'it is not laid out as saved records';
    var stmt = prepare(db, 'SELECT type, name FROM sqlite_master');
    if (!stmt)
      return kWhy;
    var why = '';
    eachRow(stmt, function () {
      var object = (capi.sqlite3_column_text(stmt.pointer, 0) || '') + ' ' +
                   (capi.sqlite3_column_text(stmt.pointer, 1) || '');
      if (object !== 'table records' && object !== 'table store_format' &&
          object !== 'index sqlite_autoindex_records_1') {
        why = kWhy + ' (it holds ' + object + ')';
        return false;
      }
    });
    if (why)
      return why;
    stmt = prepare(db, "SELECT name, pk FROM pragma_table_info('records')");
    if (!stmt)
      return kWhy;
    var columns = '';
    eachRow(stmt, function () {
      columns += (capi.sqlite3_column_text(stmt.pointer, 0) || '') + ':' +
                 capi.sqlite3_column_int(stmt.pointer, 1) + ' ';
    });
    return columns === 'key:1 value:0 ' ? '' : kWhy;
  }

  // [[key, value]]: a value is a BigInt for an integer, a string for a text.
  function readRecords(sqlite3, db, records) {
    var capi = sqlite3.capi;
    var stmt = prepare(db, 'SELECT key, value FROM records');
    if (!stmt)
      return 'it holds no records';
    var why = '';
    var rc = eachRow(stmt, function () {
      var key = capi.sqlite3_column_text(stmt.pointer, 0);
      if (key === null) {
        why = 'a record has no key';
        return false;
      }
      switch (capi.sqlite3_column_type(stmt.pointer, 1)) {
        case SQLITE_INTEGER:
          records.push([key, BigInt(capi.sqlite3_column_int64(stmt.pointer, 1))]);
          break;
        case SQLITE_TEXT:
          records.push([key, capi.sqlite3_column_text(stmt.pointer, 1)]);
          break;
        default:
          // The store writes only integers and text.
          why = quoted(key) + ' holds neither a number nor a text';
          return false;
      }
    });
    if (!why && rc)
      why = unreadable(rc, capi.sqlite3_errmsg(db.pointer));
    return why;
  }

  // The game's own verdict on the records (RecordSchema), or empty.
  function judge(schema, records) {
    var encoder = new TextEncoder();
    var held = [];
    function bytes(text) {
      var data = encoder.encode(text);
      var ptr = schema._malloc(data.length + 1);
      schema.HEAPU8.set(data, ptr);
      schema.HEAPU8[ptr + data.length] = 0;
      held.push(ptr);
      return [ptr, data.length];
    }
    try {
      schema._plumvale_records_clear();
      for (var i = 0; i < records.length; i++) {
        var key = bytes(records[i][0]);
        var value = records[i][1];
        if (typeof value === 'bigint')
          schema._plumvale_records_add_integer(key[0], key[1], bytes(value.toString())[0]);
        else
          schema._plumvale_records_add_text.apply(null, key.concat(bytes(value)));
      }
      return schema.UTF8ToString(schema._plumvale_records_check());
    } finally {
      held.forEach(function (ptr) { schema._free(ptr); });
      schema._plumvale_records_clear();
    }
  }

  // Reads the bytes of a file without changing anything. With `schema`, every record must be
  // what the game writes; the store keeps numbers as JS numbers, so each must fit one exactly.
  // {ok, reason, records: [[key, number|string]]}.
  function verify(sqlite3, schema, bytes) {
    var capi = sqlite3.capi;
    var data = new Uint8Array(bytes);  // a copy: the header may be changed below
    // A file left in WAL mode is read as a rollback one: a database in memory has no -wal.
    if (data.length >= 100 && new TextDecoder().decode(data.subarray(0, 15)) === 'SQLite format 3' &&
        data[18] === 2 && data[19] === 2) {
      data[18] = 1;
      data[19] = 1;
    }
    var db = new sqlite3.oo1.DB(':memory:', 'c');
    try {
      var ptr = sqlite3.wasm.allocFromTypedArray(data);
      var rc = capi.sqlite3_deserialize(db.pointer, 'main', ptr, data.length, data.length,
                                        capi.SQLITE_DESERIALIZE_FREEONCLOSE |
                                        capi.SQLITE_DESERIALIZE_READONLY);
      if (rc)
        return failed(unreadable(rc, capi.sqlite3_errstr(rc)));
      var integrity = null;
      var stmt = null;
      try {
        stmt = db.prepare('PRAGMA integrity_check');
      } catch (e) {
        return failed(unreadable(e.resultCode || 1, capi.sqlite3_errmsg(db.pointer)));
      }
      rc = eachRow(stmt, function () {
        if (integrity === null)
          integrity = capi.sqlite3_column_text(stmt.pointer, 0);
      });
      if (rc)
        return failed(unreadable(rc, capi.sqlite3_errmsg(db.pointer)));
      if (integrity !== 'ok')
        return failed('it is damaged (integrity check: ' + (integrity || '') + ')');
      var why = checkFormat(sqlite3, db) || checkLayout(sqlite3, db);
      if (why)
        return failed(why);
      var records = [];
      if ((why = readRecords(sqlite3, db, records)))
        return failed(why);
      if (schema) {
        if ((why = judge(schema, records)))
          return failed(why);
        for (var i = 0; i < records.length; i++) {
          var value = records[i][1];
          if (typeof value === 'bigint') {
            if (value > BigInt(Number.MAX_SAFE_INTEGER) || value < BigInt(Number.MIN_SAFE_INTEGER))
              return failed(quoted(records[i][0]) + ' holds ' + value +
                            ', more than this browser keeps exactly');
            records[i][1] = Number(value);
          }
        }
      }
      return {ok: true, reason: records.length + ' records', records: records};
    } finally {
      db.close();
    }
  }

  // The export file of `records` ([[key, number|string]]), checked as the desktop checks its copy.
  function build(sqlite3, records) {
    var db = new sqlite3.oo1.DB(':memory:', 'c');
    var bytes;
    try {
      db.exec('CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value)');
      var insert = db.prepare('INSERT INTO records VALUES (?1, ?2)');
      try {
        records.forEach(function (record) {
          // Integers as SQLite integers whatever their size, as the desktop's store keeps them.
          var value = typeof record[1] === 'number' ? BigInt(record[1]) : record[1];
          insert.bind([record[0], value]).stepReset();
        });
      } finally {
        insert.finalize();
      }
      db.exec('CREATE TABLE store_format (name TEXT NOT NULL, version INTEGER NOT NULL)');
      db.exec({sql: 'INSERT INTO store_format VALUES (?1, ?2)',
               bind: [FORMAT.name, FORMAT.version]});
      bytes = sqlite3.capi.sqlite3_js_db_export(db.pointer);
    } finally {
      db.close();
    }
    var again = verify(sqlite3, null, bytes);
    if (!again.ok)
      throw new Error('the file made is not readable (' + again.reason + ')');
    if (again.records.length !== records.length)
      throw new Error('the file made holds ' + again.records.length + ' of ' + records.length +
                      ' records');
    return bytes;
  }

  // --- the browser's store ----------------------------------------------------------------------
  function request(what, req) {
    return new Promise(function (resolve, reject) {
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { reject(new Error(what + ': ' + errorMessage(req.error))); };
    });
  }
  function openDatabase(name) {
    return new Promise(function (resolve, reject) {
      var req;
      try {
        req = indexedDB.open(name, 1);
      } catch (e) {
        reject(new Error('the browser refuses its database: ' + errorMessage(e)));
        return;
      }
      req.onupgradeneeded = function () { req.result.createObjectStore('records'); };
      req.onblocked = function () { reject(new Error('the database is held by an older page')); };
      req.onerror = function () {
        reject(new Error('the database does not open: ' + errorMessage(req.error)));
      };
      req.onsuccess = function () { resolve(req.result); };
    });
  }
  // Every record as it lies: [[key, value]], read in one transaction (so one committed state).
  function readAll(db) {
    var tx = db.transaction('records', 'readonly');
    var store = tx.objectStore('records');
    return Promise.all([request('reading the records failed', store.getAllKeys()),
                        request('reading the records failed', store.getAll())])
        .then(function (both) {
          return both[0].map(function (key, i) { return [key, both[1][i]]; });
        });
  }
  // The database's records replaced by `records`, all or nothing, on the disk when it answers.
  function replaceAll(db, records) {
    return new Promise(function (resolve, reject) {
      var tx;
      try {
        tx = db.transaction('records', 'readwrite', {durability: 'strict'});
        var store = tx.objectStore('records');
        store.clear();
        records.forEach(function (record) { store.put(record[1], record[0]); });
      } catch (e) {
        try {
          if (tx)
            tx.abort();
        } catch (ignored) {
        }
        reject(e);
        return;
      }
      tx.oncomplete = function () { resolve(); };
      tx.onabort = function () { reject(tx.error || new Error('the transaction was aborted')); };
    });
  }

  // The store's records as the game reads them, or why they cannot be carried away.
  function storeRecords(storeName) {
    return openDatabase(storeName).then(function (db) {
      return readAll(db).finally(function () { db.close(); });
    }).then(function (all) {
      for (var i = 0; i < all.length; i++) {
        var key = all[i][0], value = all[i][1];
        if (typeof key !== 'string')
          return failed('a record has no key');
        if (!(typeof value === 'string' || (typeof value === 'number' && Number.isSafeInteger(value))))
          return failed(quoted(key) + ' holds neither a number nor a text');
      }
      return {ok: true, records: all};
    });
  }

  // --- export -------------------------------------------------------------------------------------
  function fileName() {
    return 'plumvale-' + new Date().toISOString().slice(0, 10) + '.plumvale';
  }
  // {ok, reason, bytes, name}: the store's file, made while the game may run (one read
  // transaction sees one committed save point).
  function exportFile(storeName) {
    storeName = storeName || STORE;
    return Promise.all([loadSqlite(), storeRecords(storeName)]).then(function (both) {
      var read = both[1];
      if (!read.ok)
        return read;
      // A file of no records would only empty the farm it is imported into.
      if (!read.records.length)
        return failed('there are no saved records in this browser');
      var bytes = build(both[0], read.records);
      var name = fileName();
      return {ok: true, bytes: bytes, name: name,
              reason: 'exported ' + read.records.length + ' records to ' + name};
    }).catch(function (e) {
      return failed('cannot make the file: ' + errorMessage(e));
    });
  }
  function offerDownload(bytes, name) {
    var url = URL.createObjectURL(new Blob([bytes], {type: 'application/vnd.sqlite3'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  // --- import -------------------------------------------------------------------------------------
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text);
    var bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++)
      bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function checked(bytes) {
    return Promise.all([loadSqlite(), loadSchema()]).then(function (both) {
      return verify(both[0], both[1], bytes);
    });
  }

  // A picked file: refused with the reason and nothing changed, or kept for the reload that puts
  // it in place. {ok, reason}; on ok the page is reloading (unless options.reload is false).
  function importFile(bytes, name, options) {
    options = options || {};
    bytes = new Uint8Array(bytes);
    return checked(bytes).then(function (verdict) {
      if (!verdict.ok)
        return verdict;
      try {
        sessionStorage.setItem(PENDING_KEY, JSON.stringify({name: String(name || 'the file'),
                                                           bytes: toBase64(bytes)}));
      } catch (e) {
        return failed('this browser cannot keep the file until the page reloads (' +
                      errorMessage(e) + ')');
      }
      if (options.reload !== false)
        location.reload();
      return {ok: true, reason: 'importing ' + verdict.records.length + ' records from ' + name};
    }).catch(function (e) {
      return failed('it cannot be read (' + errorMessage(e) + ')');
    });
  }

  function withStoreLock(name, work) {
    if (typeof navigator === 'undefined' || !navigator.locks)
      return work();
    var options = {};
    if (typeof AbortSignal !== 'undefined' && AbortSignal.timeout)
      options.signal = AbortSignal.timeout(LOCK_WAIT_MS);
    else
      options.ifAvailable = true;
    return navigator.locks.request(name, options, function (lock) {
      if (!lock)
        return failed('the game is open in another tab or window of this browser; close it first');
      return work();
    }).catch(function (e) {
      if (e && (e.name === 'TimeoutError' || e.name === 'AbortError'))
        return failed('the game is open in another tab or window of this browser; close it first');
      throw e;
    });
  }

  // The file's records in place of the store's, under its lock: checked again (the copy kept over
  // the reload is what gets installed), the current records kept in <store>.before-import, then
  // one transaction. {ok, reason}.
  function applyImport(bytes, name, storeName) {
    storeName = storeName || STORE;
    var kept = storeName + '.before-import';
    return withStoreLock(storeName, function () {
      return checked(bytes).then(function (verdict) {
        if (!verdict.ok)
          return verdict;
        return openDatabase(storeName).then(function (db) {
          return readAll(db).then(function (current) {
            if (!current.length)
              return false;
            return openDatabase(kept).then(function (keep) {
              return replaceAll(keep, current).finally(function () { keep.close(); });
            }).then(function () { return true; }, function (e) {
              throw new Error('cannot keep the current save: ' + errorMessage(e));
            });
          }).then(function (keptCurrent) {
            return replaceAll(db, verdict.records).then(function () {
              return {ok: true,
                      reason: 'imported ' + verdict.records.length + ' records from ' + name +
                              (keptCurrent ? '; the previous save is kept as ' + kept : '')};
            }, function (e) {
              throw new Error('cannot put the imported records in place: ' + errorMessage(e));
            });
          }).finally(function () { db.close(); });
        });
      });
    }).catch(function (e) {
      return failed(errorMessage(e));
    });
  }

  // Before the game's module loads: a file checked on the last page goes in now. Answers what was
  // done ({ok, reason}) or null when nothing was waiting; never fails.
  function atStart(storeName) {
    var pending = null;
    try {
      pending = sessionStorage.getItem(PENDING_KEY);
      // Taken before it is tried: a file that fails is not tried again at every reload.
      sessionStorage.removeItem(PENDING_KEY);
    } catch (e) {
      pending = null;
    }
    if (!pending)
      return Promise.resolve(null);
    var file;
    try {
      file = JSON.parse(pending);
      file.bytes = fromBase64(file.bytes);
    } catch (e) {
      return Promise.resolve(failed('the file kept for the import is damaged'));
    }
    return applyImport(file.bytes, file.name, storeName).then(function (result) {
      tell(result.ok ? 'Save imported' : 'Save not imported',
           result.ok ? result.reason : 'Cannot import ' + file.name + ': ' + result.reason);
      return result;
    });
  }

  // --- the menu ---------------------------------------------------------------------------------
  function tell(title, text) {
    if (typeof PlumvalePage !== 'undefined')
      PlumvalePage.prompt(title, text, [{label: 'OK'}]);
  }
  function picker() {
    var input = document.getElementById('plumvale-import-file');
    if (input)
      return input;
    input = document.createElement('input');
    input.type = 'file';
    input.id = 'plumvale-import-file';
    input.accept = '.plumvale,.sqlite,.db,application/vnd.sqlite3,application/x-sqlite3';
    input.hidden = true;
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';
      if (!file)
        return;
      file.arrayBuffer().then(function (bytes) {
        return importFile(bytes, file.name);
      }, function (e) {
        return failed('it cannot be read (' + errorMessage(e) + ')');
      }).then(function (result) {
        if (!result.ok)
          tell('Save not imported', 'Cannot import ' + file.name + ': ' + result.reason);
      });
    });
    document.body.appendChild(input);
    return input;
  }
  // A small button beside the page's own prompts: export the farm, or import one.
  function addMenu() {
    if (document.getElementById('plumvale-saves'))
      return;
    var button = document.createElement('button');
    button.id = 'plumvale-saves';
    button.className = 'plumvale-saves';
    button.textContent = 'Save file';
    button.addEventListener('click', function () {
      PlumvalePage.prompt('Save file',
          'Carry this farm to another browser or to the desktop game (plumvale --import FILE), ' +
          'or bring one in from there (plumvale --export FILE). An import replaces this ' +
          "browser's farm and reloads the page.",
          [{label: 'Export', onChoose: function () {
             exportFile().then(function (result) {
               if (result.ok)
                 offerDownload(result.bytes, result.name);
               else
                 tell('Save not exported', result.reason);
             });
           }},
           {label: 'Import…', onChoose: function () { picker().click(); }},
           {label: 'Close'}]);
    });
    document.body.appendChild(button);
    picker();
  }

  return {
    FORMAT: FORMAT,
    STORE: STORE,
    exportFile: exportFile,
    offerDownload: offerDownload,
    importFile: importFile,
    applyImport: applyImport,
    atStart: atStart,
    addMenu: addMenu,
    // For the browser test: a file checked without a store.
    verifyBytes: checked,
    loadSqlite: loadSqlite,
  };
})();
