// Keeps a copy of the game so it opens at once, with a slow network or none, after the first
// visit. The game's own files come from the copy first; a newer build is fetched in the
// background (the browser finds this script changed: its version is a hash of every file it
// keeps) and used at the next start, never in the middle of a game.
const kVersion = '@TRACKLAY_VERSION@';
const kPrefix = 'tracklay-';
const kCache = kPrefix + kVersion;
// Relative to this script: the page and everything it loads.
const kFiles = ['./', @TRACKLAY_FILES@];

const scope = new URL('./', self.location.href);
const kept = new Set(kFiles.map((file) => new URL(file, scope).pathname));

self.addEventListener('install', (event) => {
  // Fetched afresh, not from the browser's own cache, so the copy is of this build.
  event.waitUntil(
    caches.open(kCache).then((cache) =>
      cache.addAll(kFiles.map((file) => new Request(new URL(file, scope), { cache: 'reload' })))));
  // The page running now has loaded everything already; the new copy serves from the next
  // start on.
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(kPrefix) && name !== kCache)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  // Anything else (a scenario script a test plays, another site) goes its own way.
  if (url.origin !== self.location.origin || !kept.has(url.pathname)) return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      // The page's address may carry the game's flags (?args=...): the copy is the same page.
      cache.match(request, { ignoreSearch: true }).then((copy) => {
        if (copy) return copy;
        return fetch(request).then((response) => {
          if (response.ok && url.search === '') cache.put(request, response.clone());
          return response;
        });
      })));
});
