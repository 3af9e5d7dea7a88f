// Keeps the whole game on the device after the first visit, so it starts without a network
// (a classroom with poor Wi-Fi). A new build gets a new cache name; old caches are dropped.
// The facts read aloud are kept as they are fetched, in a cache of their own that outlives
// builds: a reading's name is its text's hash, so a kept one is never stale.
'use strict';
var CACHE = 'solar-cockpit-@SC_WEB_BUILD_ID@';
var READINGS = 'solar-cockpit-readings';
var FILES = ['./', 'index.html', 'page.js', 'manifest.webmanifest', 'solar-cockpit.js',
  'solar-cockpit.wasm', 'content-start.js', 'content-start.data', 'content-rest.js',
  'content-rest.data', 'sounds/mus_start.ogg', 'sounds/mus_solar_system.ogg',
  'icons/64x64/icon.png', 'icons/192x192/icon.png', 'icons/512x512/icon.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE && k !== READINGS; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// Cache first, ignoring the address's parameters (seed, input, ...), then the network; input
// scripts and other files beside the page come from the network and are kept once fetched.
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  var reading = new URL(e.request.url).pathname.indexOf('/readings/') >= 0;
  e.respondWith(caches.open(reading ? READINGS : CACHE).then(function (c) {
    return c.match(e.request, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(e.request).then(function (r) {
        if (r.ok && new URL(e.request.url).origin === location.origin) c.put(e.request, r.clone());
        return r;
      });
    });
  }));
});
