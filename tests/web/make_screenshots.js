// The README's pictures of the page: on a laptop (1366×768, a question of a
// game on the VGA, a list on drive A:) and on a phone (390×844, the main
// menu with the on-screen keys).
//   NODE_PATH=build/web-node/node_modules node tests/web/make_screenshots.js [OUT_DIR]
// (after tests/web/setup.sh build/web-node); OUT_DIR is docs/screenshots.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const out = path.resolve(process.argv[2] || path.join(lib.ROOT, 'docs/screenshots'));

(async () => {
  lib.needPage();
  const work = lib.tempDir('shots');
  const list = path.join(work, 'Verifica geografia 2B.zmo');
  fs.writeFileSync(list, lib.questionFile({ seconds: 20, askCount: 1, questions: [
    { text: "Qual \u008a il fiume pi\u0097 lungo d'Italia?", answers: ['Il Po', "L'Adige", 'Il Tevere'], correct: 1 },
  ] }));
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();

  const laptop = await lib.newPage(browser);
  await laptop.setViewport({ width: 1366, height: 768 });
  await laptop.goto(server.url);
  await lib.waitForText(laptop, lib.MAIN_MENU, 20000);
  await laptop.click('#help-close');  // as on a later visit
  await lib.uploadFiles(laptop, [list]);
  await laptop.focus('#screen');
  await lib.run(laptop, [...lib.PLAY_FROM_A, ['until', '->VERIFG2B.ZMO'],
    ['key', 'Enter'], ['until', 'Scegli la scheda grafica in uso...'], ['key', '4', 'Enter']]);
  await laptop.waitForFunction(() => window.zamo.spoken().some((text) => text.includes('3) Il Tevere')),
    { timeout: 20000, polling: 50 });
  await new Promise((resolve) => setTimeout(resolve, 2500));
  await laptop.screenshot({ path: path.join(out, 'web_laptop.png') });

  const phone = await lib.newPage(browser);
  await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await phone.goto(server.url);
  await lib.waitForText(phone, lib.MAIN_MENU, 20000);
  await new Promise((resolve) => setTimeout(resolve, 300));
  await phone.screenshot({ path: path.join(out, 'web_phone.png') });

  await browser.close();
  server.close();
  console.log('written: ' + path.join(out, 'web_laptop.png') + ', ' + path.join(out, 'web_phone.png'));
})().catch((error) => lib.fail(error.stack || String(error)));
