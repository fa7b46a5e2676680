// The saved games in the browser. The store's folder (/data in the page's memory) is kept as one record
// per file in IndexedDB: read back while the game draws its first frame (before the store is opened),
// written again after every store write and,
// while writes fail, once a minute. One tab at a time plays: it holds a Web Lock for as long as it is
// open, and another tab of the game offers to play there instead, which takes the lock only after the
// first tab has saved and stopped.
Module.savedGames = (function () {
  // The database, its version and its record layout are those of the builds that kept the folder
  // through Emscripten's IDBFS, so their players' games are read.
  var DATABASE = '/data';
  var VERSION = 21;
  var RECORDS = 'FILE_DATA';
  var FOLDER = '/data';
  var LOCK = 'tilecrest-saved-games';
  var RETRY_MS = 60000;
  var REPEAT_NOTICE_MS = 60000;
  // A write that is neither done nor failed after this long is taken as failed.
  var ANSWER_MS = 15000;

  var database = null;
  var writing = false;
  var writeAgain = false;
  var unsaved = false;
  var retryTimer = 0;
  var lastNoticeTime = -Infinity;
  var handingOver = false;
  var releaseLock = null;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(LOCK) : null;

  function notice(text) {
    if (Module.onNotice) Module.onNotice(text);
  }

  function openDatabase(done) {
    if (database) return done(null, database);
    var request;
    try {
      request = indexedDB.open(DATABASE, VERSION);
    } catch (error) {
      return done(error);
    }
    request.onupgradeneeded = function () {
      var records = request.result.objectStoreNames.contains(RECORDS)
          ? request.transaction.objectStore(RECORDS) : request.result.createObjectStore(RECORDS);
      if (!records.indexNames.contains('timestamp')) records.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
      var opened = request.result;
      // Site data cleared while the page is open closes the connection: the next write opens a new one.
      opened.onclose = function () {
        if (database === opened) database = null;
      };
      opened.onversionchange = function () {
        opened.close();
        if (database === opened) database = null;
      };
      database = opened;
      done(null, opened);
    };
    request.onerror = function () {
      done(request.error || new Error('the database cannot be opened'));
    };
  }

  // Runs `work(records, finish)` in one transaction; `done(error)` is called once, whatever the
  // transaction does: completes, fails, aborts (a quota refusal), never answers, or cannot start.
  function transact(mode, work, done) {
    var answered = false;
    var timer = 0;
    function answer(error) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      if (error && database) {
        database.close();
        database = null;
      }
      done(error);
    }
    openDatabase(function (error, opened) {
      if (error) return answer(error);
      var transaction;
      try {
        transaction = opened.transaction([RECORDS], mode);
      } catch (closed) {
        return answer(closed);
      }
      timer = setTimeout(function () {
        answer(new Error('the browser did not answer'));
      }, ANSWER_MS);
      transaction.oncomplete = function () {
        answer(null);
      };
      transaction.onabort = function () {
        answer(transaction.error || new Error('the write was aborted'));
      };
      transaction.onerror = function (event) {
        event.preventDefault(); // told once, by onabort
      };
      try {
        work(transaction.objectStore(RECORDS));
      } catch (thrown) {
        try {
          transaction.abort();
        } catch (ignored) {
          // already finished
        }
        answer(thrown);
      }
    });
  }

  // `done(error, records)` with every record of the folder.
  function read(done) {
    var found = [];
    transact('readonly', function (records) {
      records.openCursor().onsuccess = function (event) {
        var cursor = event.target.result;
        if (!cursor) return;
        found.push({ path: String(cursor.key), entry: cursor.value });
        cursor.continue();
      };
    }, function (error) {
      done(error, found);
    });
  }

  function fill(found) {
    found.forEach(function (record) {
      var entry = record.entry;
      if (record.path.indexOf(FOLDER + '/') !== 0 || !entry || !entry.contents) return;
      FS.writeFile(record.path, entry.contents);
    });
  }

  function filesOfFolder() {
    return FS.readdir(FOLDER).filter(function (name) {
      return name !== '.' && name !== '..' && FS.isFile(FS.stat(FOLDER + '/' + name).mode);
    }).map(function (name) {
      var path = FOLDER + '/' + name;
      var stat = FS.stat(path);
      return { path: path, entry: { timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path) } };
    });
  }

  function problemText(error) {
    if (error && error.name === 'QuotaExceededError') return "Progress can't be saved: this browser's storage is full.";
    return "Progress can't be saved: this browser refused to keep it.";
  }

  function finished(error) {
    writing = false;
    if (error) {
      console.error('Cannot keep the saved games in this browser: ' + error);
      Module.savedGamesProblem = String(error.name || error);
      var now = Date.now();
      if (now - lastNoticeTime >= REPEAT_NOTICE_MS) {
        lastNoticeTime = now;
        notice(problemText(error));
      }
      if (!retryTimer) {
        retryTimer = setTimeout(function () {
          retryTimer = 0;
          if (unsaved) save();
        }, RETRY_MS);
      }
    } else {
      unsaved = false;
      Module.savedGamesProblem = '';
      lastNoticeTime = -Infinity;
    }
    if (writeAgain) {
      writeAgain = false;
      save();
      return;
    }
    Module.storeSaving = false;
    if (handingOver && !writing) handOver();
  }

  // Writes every file of the folder, and removes the records of files that are gone.
  function save() {
    if (!releaseLock && navigator.locks) return; // this tab no longer plays
    unsaved = true;
    Module.storeSaving = true; // the page and its tests can see when a copy is under way
    if (writing) {
      writeAgain = true;
      return;
    }
    writing = true;
    var files;
    try {
      files = filesOfFolder();
    } catch (error) {
      return finished(error);
    }
    transact('readwrite', function (records) {
      files.forEach(function (file) {
        records.put(file.entry, file.path);
      });
      records.getAllKeys().onsuccess = function (event) {
        var kept = files.map(function (file) { return file.path; });
        event.target.result.forEach(function (key) {
          if (String(key).indexOf(FOLDER + '/') === 0 && kept.indexOf(String(key)) < 0) records.delete(key);
        });
      };
    }, finished);
  }

  function cover(text, button) {
    var panel = document.getElementById('elsewhere');
    if (!panel) {
      panel = document.createElement('div');
      panel.id = 'elsewhere';
      panel.style.cssText = 'position:fixed;inset:0;display:flex;flex-direction:column;align-items:center;' +
          'justify-content:center;gap:24px;padding:24px;background:#000;color:#eee;font:18px sans-serif;' +
          'text-align:center;z-index:10';
      document.body.appendChild(panel);
    }
    panel.textContent = '';
    var line = document.createElement('p');
    line.textContent = text;
    panel.appendChild(line);
    if (button) {
      var press = document.createElement('button');
      press.id = 'play-here';
      press.textContent = button.label;
      press.style.cssText = 'font:bold 18px sans-serif;padding:14px 28px;border:0;border-radius:8px;' +
          'background:#f2c14e;color:#000';
      press.onclick = function () {
        press.disabled = true;
        button.press();
      };
      panel.appendChild(press);
    }
    panel.style.display = 'flex';
  }

  function uncover() {
    var panel = document.getElementById('elsewhere');
    if (panel) panel.style.display = 'none';
  }

  // Another tab asked to play: stop, let the writes under way finish, then give the lock up.
  function handOver() {
    handingOver = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    cover('Tilecrest is now open in another tab.', { label: 'Play here', press: function () { location.reload(); } });
    if (writing || writeAgain) return; // finished() comes back here
    handingOver = false;
    var release = releaseLock;
    releaseLock = null;
    if (release) release();
  }

  // Calls `start` once this tab may write the saved games.
  function claim(start) {
    if (!navigator.locks) {
      console.warn('This browser cannot tell tabs of the game apart: keep the game open in one tab only');
      start();
      return;
    }
    var hold = function () {
      if (channel) {
        channel.onmessage = function (event) {
          if (event.data === 'play-here' && releaseLock) handOver();
        };
      }
      return new Promise(function (release) {
        releaseLock = release;
        uncover();
        start();
      });
    };
    navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      cover('Tilecrest is open in another tab.', {
        label: 'Play here',
        press: function () {
          cover('Waiting for the other tab to save…');
          if (channel) channel.postMessage('play-here');
        },
      });
      // Granted once the other tab has handed over, or was closed.
      navigator.locks.request(LOCK, hold);
      return undefined;
    });
  }

  // Asked for as the script starts, beside the WebAssembly's fetch and compile: this tab's turn, then
  // the records, which wait for the file system.
  var records = new Promise(function (resolve) {
    claim(function () {
      read(function (error, found) { resolve({ error: error, found: found }); });
    });
  });

  return {
    // Once the game has started (the store's folder exists): the saved games read into the folder,
    // then `done(error)`. Nothing reads or writes the store before.
    load: function (done) {
      records.then(function (result) {
        if (!result.error) fill(result.found);
        done(result.error);
      });
    },
    save: save,
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
});
