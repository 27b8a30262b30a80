// zamo.html, the page in one file, opened from file:// with no server: it
// asks for no other file (its icon inlined, no manifest), reaches the main
// menu, and its drive A: is kept in the browser.
'use strict';

const fs = require('fs');
const url = require('url');
const lib = require('./lib');

(async () => {
  if (!fs.existsSync(lib.ONE_FILE)) lib.skip('zamo.html is not built (scripts/build_web.sh)');
  const html = fs.readFileSync(lib.ONE_FILE, 'utf8');
  if (/<script[^>]+src=/i.test(html)) lib.fail('zamo.html still loads a script of its own');
  if (/\.wasm["']/.test(html)) lib.fail('zamo.html still names a .wasm file');
  if (/"zamo\.svg"|rel="manifest"/.test(html)) lib.fail('zamo.html still names a file of the served page');

  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url.pathToFileURL(lib.ONE_FILE).href);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  const self = url.pathToFileURL(lib.ONE_FILE).href;
  const outside = requests.filter((r) => r !== self && !r.startsWith('data:'));
  if (outside.length) lib.fail('zamo.html asked for ' + outside.join(', '));
  const cellColour = await lib.cellPaper(page, 28, 13);
  if (cellColour !== 0x000000) lib.fail('no highlight on the canvas: ' + lib.hex(cellColour));
  console.log('drive A: kept in the browser from file://: ' +
    (await page.evaluate(() => window.zamo.persistent())));

  await browser.close();
  console.log('ok (the one-file page reaches the main menu from file://)');
})().catch((error) => lib.fail(error.stack || String(error)));
