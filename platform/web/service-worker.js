// Keeps a copy of the page's files so the game starts without a network. Online, every file but the
// icons is asked for afresh (and the copy updated), so a new build is played as soon as it is served.
//
// Each file is fetched once: the install keeps only the small files of the page itself, which the
// visit that installs it has just fetched; the game's script puts what it fetched before this worker
// saw the page (the WebAssembly, the content) into the same cache, and every later fetch goes through
// here.
var CACHE = 'tilecrest';
var PAGE_FILES = ['tilecrest.js', 'manifest.webmanifest'];
// The browser fetches its icons at times of its own, again and again: they are answered from their
// own cache first, named by the build after their bytes, so new icons come with a new worker. The game
// starts offline without them.
var ICONS = ['icon-192.png', 'icon-512.png'];
var ICON_CACHE = 'tilecrest-icons-@TILECREST_ICONS_VERSION@';

// Copies `url` into the cache under each of `keys`, from the browser's own cache when the visit that
// installs this worker has it there, as it has just loaded the page's files; with `cachedOnly`, only
// from there.
function keepFromBrowserCache(cache, url, keys, cachedOnly) {
  var options = cachedOnly ? { cache: 'only-if-cached', mode: 'same-origin' } : { cache: 'force-cache' };
  return fetch(url, options).then(function (response) {
    if (!response.ok) return;
    return Promise.all(keys.map(function (key) { return cache.put(key, response.clone()); }));
  }).catch(function () {
    if (!cachedOnly) throw new Error('cannot keep ' + url);
  });
}

// Keeps the icons not kept yet: on a first visit those the browser has fetched already, from its cache;
// when this worker replaces another, from the server, as the browser may still hold the older icons.
function keepIcons() {
  return caches.open(ICON_CACHE).then(function (cache) {
    return Promise.all(ICONS.map(function (file) {
      return cache.match(file).then(function (kept) {
        if (kept) return;
        if (!self.registration.active) return keepFromBrowserCache(cache, file, [file], true);
        // One not fetched now is fetched when the browser asks for it.
        return fetch(file, { cache: 'no-cache' }).then(function (response) {
          if (response.ok) return cache.put(file, response);
        }).catch(function () {});
      });
    }));
  });
}

function isIcon(url) {
  return ICONS.some(function (file) {
    return new URL(file, self.registration.scope).pathname === url.pathname;
  });
}

// An icon not kept yet comes from the browser's cache when it has one: on a first visit the browser
// may have fetched it while this worker was installing.
function answerIcon(request) {
  return caches.open(ICON_CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request.url, { cache: 'force-cache' }).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (windows) {
      // The document as the visit opened it (its address may carry a query), kept for both its names.
      var opened = windows.length ? windows[0].url : 'index.html';
      var kept = [keepFromBrowserCache(cache, opened, ['./', 'index.html'], false), keepIcons()];
      PAGE_FILES.forEach(function (file) { kept.push(keepFromBrowserCache(cache, file, [file], false)); });
      return Promise.all(kept);
    });
  }));
  self.skipWaiting();
});

// The icons of older builds, and those older workers kept with the page's files, go once this worker
// takes over.
self.addEventListener('activate', function (event) {
  var older = caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('tilecrest-icons-') === 0 && name !== ICON_CACHE;
    }).map(function (name) { return caches.delete(name); }));
  });
  var mixed = caches.open(CACHE).then(function (cache) {
    return Promise.all(ICONS.map(function (file) { return cache.delete(file); }));
  });
  event.waitUntil(Promise.all([older, mixed]).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin)
    return;
  if (isIcon(url)) {
    event.respondWith(answerIcon(event.request));
    return;
  }
  event.respondWith(fetch(event.request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(event.request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(event.request, { ignoreSearch: true }).then(function (cached) {
      return cached || Response.error();
    });
  }));
});
