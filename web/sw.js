// The offline copy of the game. tools/web/stamp_site.py writes the version (a hash of the
// files) and the list of files into this file, so a new build is a new service worker: it
// takes the new files while the old version plays on, and the next visit starts the new one.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "khana-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith("khana-") && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page asks which version the copy holds, to compare with the site's version.txt.
self.addEventListener("message", function (event) {
  if (event.data === "version" && event.ports[0]) event.ports[0].postMessage(VERSION);
});

// The game's own files come from the copy (the page's address with or without a query is the
// page); anything else goes to the network as usual.
self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const key = url.pathname.endsWith("/") ? new URL("./", self.location).href : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true }).then(function (hit) { return hit || fetch(request); });
  }));
});
