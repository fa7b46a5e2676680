// Keeps a copy of the page's files so the game starts without a network. Online, every file is asked
// for afresh (and the copy updated), so a new build is played as soon as it is served.
//
// Each file is fetched once: the install keeps only the small files of the page itself, which the
// visit that installs it has just fetched; the game's script puts what it fetched before this worker
// saw the page (the WebAssembly, the content) into the same cache, and every later fetch goes through
// here.
var CACHE = 'tilecrest';
var PAGE_FILES = ['tilecrest.js', 'manifest.webmanifest'];
// Kept only when the browser already has them: the browser fetches its icons at times of its own, and
// the game starts offline without them.
var ICONS = ['icon-192.png', 'icon-512.png'];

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

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then(function (windows) {
      // The document as the visit opened it (its address may carry a query), kept for both its names.
      var opened = windows.length ? windows[0].url : 'index.html';
      var kept = [keepFromBrowserCache(cache, opened, ['./', 'index.html'], false)];
      PAGE_FILES.forEach(function (file) { kept.push(keepFromBrowserCache(cache, file, [file], false)); });
      ICONS.forEach(function (file) { kept.push(keepFromBrowserCache(cache, file, [file], true)); });
      return Promise.all(kept);
    });
  }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin)
    return;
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
