// Fetches the game's content into its file system (/assets) and the WebAssembly beside it, each file
// once: the fonts from the start, in place before the game starts (the splash draws its title with
// one); after the first frame, the rest of the files every screen needs and the art of this screen's
// class, in place before the game's launch finishes; the sounds at the first touch, since browsers play
// none before one; another class's art when the screen changes class (the game asks for it).
// Module.tilecrestContent (written by tools/web_content.py) lists the files by group, with the bytes
// each fetch brings. Text files come packed with gzip and are unpacked here, so they travel small from
// any server.
//
// On a first visit the service worker does not yet see the page's requests: the bytes fetched here go
// into its cache too, so that it never fetches them again to keep an offline copy.

// Settled after the game's first frame (js_frame_drawn): what can wait for it, waits. Settled in a task
// of its own, so that none of that work (the fetches start on the page's thread) holds the frame's task
// and its paint.
Module.tilecrestFirstFrame = new Promise(function (resolve) {
  Module.tilecrestFirstFrameDrawn = function () { setTimeout(resolve, 0); };
});

var TilecrestContent = (function () {
  var CACHE = 'tilecrest';
  var ASSET_ROOT = '/assets/';
  var groups = Module.tilecrestContent;
  var progress = { fetched: 0, total: 0 };
  var loaded = {};   // group -> promise of [[path, bytes], ...]
  var arriving = {}; // path -> promise of [path, bytes]
  var firstFrameDrawn = false;
  Module.tilecrestFirstFrame.then(function () { firstFrameDrawn = true; });

  function report() {
    if (Module.onLoadProgress) Module.onLoadProgress(progress.fetched, progress.total);
  }

  // The art folder the game picks for a frame this many pixels high (as ResolutionClass does).
  function artClass(frameHeight) {
    if (frameHeight > 1024) return 'HDR';
    if (frameHeight > 512) return 'HD';
    return 'SD';
  }

  function frameHeight() {
    var canvas = Module.canvas;
    var cssHeight = canvas && canvas.getBoundingClientRect().height || window.innerHeight;
    return Math.round(cssHeight * Math.max(window.devicePixelRatio || 1, 1));
  }

  function workerSees() {
    return !!(navigator.serviceWorker && navigator.serviceWorker.controller);
  }

  // Putting a file into the cache takes the page's thread (the WebAssembly's copy tens of milliseconds):
  // the copies wait for the game's first frame, then go one at a time, each in a task of its own.
  var copies = Module.tilecrestFirstFrame;
  function keepCopy(url, bytes, type) {
    if (!('caches' in self)) return;
    copies = copies.then(function () {
      return new Promise(function (resolve) { setTimeout(resolve, 0); });
    }).then(function () {
      return caches.open(CACHE);
    }).then(function (cache) {
      return cache.put(url, new Response(bytes, { headers: { 'Content-Type': type } }));
    }).catch(function (error) { console.warn('No offline copy of ' + url + ': ' + error); });
  }

  // The whole of a response's body, counted into the progress as it arrives when `counted`.
  function readCounted(body, counted) {
    var reader = body.getReader();
    var chunks = [];
    var length = 0;
    function read() {
      return reader.read().then(function (step) {
        if (step.done) return;
        chunks.push(step.value);
        length += step.value.length;
        if (counted) {
          progress.fetched += step.value.length;
          report();
        }
        return read();
      });
    }
    return read().then(function () {
      var bytes = new Uint8Array(length);
      var at = 0;
      chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
      return bytes;
    });
  }

  // The response to `url`.
  function request(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      return response;
    });
  }

  // The bytes of a response, counted when `counted`, and copied for the service worker unless it saw
  // the request.
  function readAndKeep(url, body, type, copied, counted) {
    return readCounted(body, counted).then(function (bytes) {
      if (copied) keepCopy(url, bytes, type);
      return bytes;
    });
  }

  function typeOf(response) {
    return response.headers.get('Content-Type') || 'application/octet-stream';
  }

  function fetchBytes(url, counted) {
    var copied = !workerSees();
    return request(url).then(function (response) {
      return readAndKeep(url, response.body, typeOf(response), copied, counted);
    });
  }

  // Passes a body on, counting its bytes into the progress as they go through.
  function counting() {
    return new TransformStream({
      transform: function (chunk, controller) {
        progress.fetched += chunk.length;
        report();
        controller.enqueue(chunk);
      },
    });
  }

  // The WebAssembly's response, for the browser to compile as it streams in, read beside it as well.
  // The list cannot size it (it is built after the list): the bar counts it by its length as sent,
  // unless the server compressed it, when that length says nothing of the bytes read. It counts the
  // bytes that reach the compiler, which the game's start waits for; the copy may lag behind them.
  function fetchWasm(url) {
    var copied = !workerSees();
    return request(url).then(function (response) {
      var counted = !response.headers.get('Content-Encoding') && !!response.headers.get('Content-Length');
      if (counted) {
        progress.total += Number(response.headers.get('Content-Length'));
        report();
      }
      var streams = response.body.tee();
      // A body that breaks off fails the compile, which tells the player; this copy just goes.
      readAndKeep(url, streams[1], typeOf(response), copied, false).catch(function () {});
      var compiled = counted ? streams[0].pipeThrough(counting()) : streams[0];
      return new Response(compiled, { headers: { 'Content-Type': typeOf(response) } });
    });
  }

  function unpack(bytes) {
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  // A content file: its packed copy unpacked where the browser can, else the plain file.
  function fetchFile(entry, counted) {
    var path = entry[0];
    var url = 'assets/' + path;
    if (entry[2] && typeof DecompressionStream === 'function')
      return fetchBytes(url + '.gz', counted).then(unpack);
    return fetchBytes(url, counted);
  }

  // The file of `entry`, fetched once; counted into the loading screen's bar when the first frame
  // waits for it (the screen is gone after that frame).
  function arrival(entry) {
    if (!arriving[entry[0]]) {
      var counted = !firstFrameDrawn;
      if (counted) {
        progress.total += entry[1];
        report();
      }
      arriving[entry[0]] = fetchFile(entry, counted).then(function (bytes) { return [entry[0], bytes]; });
    }
    return arriving[entry[0]];
  }

  function load(group) {
    if (!loaded[group]) loaded[group] = Promise.all((groups[group] || []).map(arrival));
    return loaded[group];
  }

  function store(files) {
    files.forEach(function (file) {
      var path = ASSET_ROOT + file[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, file[1]);
    });
    return files.map(function (file) { return ASSET_ROOT + file[0]; });
  }

  var started = new Promise(function (resolve) {
    Module.postRun = Module.postRun || [];
    Module.postRun.push(resolve);
  });

  // The sounds, at the first gesture; the game's sound backend decodes them once they are in place.
  function loadSounds() {
    ['pointerdown', 'keydown'].forEach(function (type) { window.removeEventListener(type, loadSounds, true); });
    Promise.all([load('sound'), started]).then(function (results) {
      var paths = store(results[0]);
      Module.tilecrestSoundsPending = false;
      if (Module.onSoundFilesArrived) Module.onSoundFilesArrived(paths);
    }).catch(function (error) { console.warn('Playing without sound: ' + error.message); });
  }
  Module.tilecrestSoundsPending = true;
  ['pointerdown', 'keydown'].forEach(function (type) { window.addEventListener(type, loadSounds, true); });

  function isFont(file) {
    return file[0].indexOf('fonts/') === 0;
  }

  // At once, beside the WebAssembly's fetch and compile: what the splash's first frame draws with, the
  // fonts (a few small files, whose arrival costs the loading screen's paint next to nothing). The rest
  // waits for that frame, so that neither its bytes nor their handling on the page's thread stand in
  // the way of the loading screen's paint or of the first frame.
  var wasm = fetchWasm('tilecrest.wasm');
  var fonts = Promise.all((groups.start || []).filter(isFont).map(arrival));

  return {
    wasm: wasm,
    fonts: function () { return fonts; },
    // The rest of what the game needs at its start, which its launch waits for, fetched once the first
    // frame is drawn: the art of the frame it has then (the page may have changed its size since).
    restOfStart: function () {
      return Module.tilecrestFirstFrame.then(function () {
        return Promise.all([load('start'), load('art-' + artClass(frameHeight()))]);
      }).then(function (lists) {
        return lists[0].concat(lists[1]).filter(function (file) { return !isFont(file); });
      });
    },
    store: store,
    // The files of `group` in place in the file system, fetched the first time only: the promise of
    // their paths.
    fetchGroup: function (group) {
      if (!groups[group]) return Promise.reject(new Error('no content group ' + group));
      return Promise.all([load(group), started]).then(function (results) { return store(results[0]); });
    },
  };
})();

// Compiled while it streams in.
Module.instantiateWasm = function (imports, receiveInstance) {
  TilecrestContent.wasm.then(function (response) {
    return WebAssembly.instantiateStreaming(response, imports);
  }).then(function (result) {
    receiveInstance(result.instance, result.module);
  }).catch(function (error) {
    if (Module.onFailure) Module.onFailure('the game could not be fetched (' + error.message + ')');
  });
  return {};
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('fonts');
  TilecrestContent.fonts().then(function (files) {
    TilecrestContent.store(files);
    removeRunDependency('fonts');
  }).catch(function (error) {
    if (Module.onFailure) Module.onFailure('the game\'s content could not be fetched (' + error.message + ')');
  });
});
