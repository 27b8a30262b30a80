// The page kept for use without the network: every file of the page is put
// in a cache when the page is first opened, and served from it from then on,
// the network only for what the cache lacks. A new build of the page has a
// new version (below, written by the build), so the browser installs it in
// place of the old one at the next visit with the network, and drops the old
// cache.
'use strict';

const VERSION = '@ZAMO_PAGE_VERSION@';
const CACHE = 'zamo-page-' + VERSION;
const FILES = ['./', 'index.html', 'zamo.js', 'zamo.wasm', 'manifest.webmanifest', 'zamo.svg',
  'zamo-192.png', 'zamo-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith('zamo-page-') && name !== CACHE)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
