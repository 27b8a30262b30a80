// The served page as a web app: its manifest (name, icons drawn from our
// icon, theme colour) makes it installable, and its service worker keeps the
// page, so that after the first visit it opens and runs with the network
// cut: no request reaches the server, and the program reaches its main menu.
'use strict';

const lib = require('./lib');

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller,
    { timeout: 15000, polling: 100 });
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith('zamo-page-')));
    return (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  });
  const all = ['/', '/index.html', '/manifest.webmanifest', '/zamo-192.png', '/zamo-512.png', '/zamo.js',
    '/zamo.svg', '/zamo.wasm'];
  if (JSON.stringify(kept) !== JSON.stringify(all)) lib.fail('the service worker keeps ' + JSON.stringify(kept));

  const session = await page.createCDPSession();
  const manifest = await session.send('Page.getAppManifest');
  const parsed = JSON.parse(manifest.data || '{}');
  if (manifest.errors.length || parsed.short_name !== 'ZAMO' || parsed.theme_color !== '#0000aa' ||
      !parsed.icons.some((icon) => icon.sizes === '512x512')) {
    lib.fail('the manifest: ' + JSON.stringify(manifest));
  }
  const installable = await session.send('Page.getInstallabilityErrors');
  if (installable.installabilityErrors.length) {
    lib.fail('the browser would not offer to install it: ' + JSON.stringify(installable.installabilityErrors));
  }
  console.log('installable; the service worker keeps ' + kept.length + ' files');

  // The network cut: the server gone and the browser offline.
  server.close();
  const served = server.requests();
  await page.setOfflineMode(true);
  await page.reload();
  await lib.waitForText(page, lib.MAIN_MENU, 30000);
  const fresh = await lib.newPage(browser);
  await fresh.setOfflineMode(true);
  await fresh.goto(server.url);
  await lib.waitForText(fresh, lib.MAIN_MENU, 30000);
  if (server.requests() !== served) lib.fail('offline, the page still asked the server');

  await browser.close();
  console.log('ok (installable, and opened twice offline from its service worker)');
})().catch((error) => lib.fail(error.stack || String(error)));
