// Keeps a copy of the game so it opens without a network after the first visit. The network
// comes first, so a new build is picked up at once; the copy serves when it is away.
const kCache = 'tracklay';

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(kCache).then((cache) =>
      cache.addAll(['./', 'index.html', 'page.js', 'index.js', 'index.wasm', 'index.data', 'DejaVuSans-web.woff2'])));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true })));
});
