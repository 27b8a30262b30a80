// "Carica un file .ZMO": a file of the computer copied to A: under its DOS
// name, kept over a reload, and loaded by the program through the drive
// choice and the picker; a second file of the same name replaces it once the
// user says so. Two tabs of the page that each write a file of their own
// keep both: neither wipes out what the other wrote.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const LOAD_UNA = [
  ['until', lib.MAIN_MENU],
  ['key', '2', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '6', 'Enter'],
  ['until', 'D I S C O'],
  ['key', 'Enter'],
  ['until', 'CAMBIO DISK DRIVE DI LAVORO:'],
  ['key', 'a'],
  ['until', '->UNA.ZMO'],
  ['key', 'Enter'],
  ['until', ':Elenco Domande Caricato!'],
  ['key', '6', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '2', 'Enter'],
  ['until', 'Edita Elenco Attuale'],
  ['key', 'Enter'],
  ['until', 'DOMANDA NUMERO: 1'],
];

function oneQuestion(text) {
  return lib.questionFile({
    seconds: 5, askCount: 1,
    questions: [{ text, answers: ['due', 'tre', 'uno'], correct: 1 }],
  });
}

async function upload(page, file) {
  const before = await page.evaluate(() => window.zamo.syncsDone());
  const input = await page.$('#upload-file');
  await input.uploadFile(file);
  await page.waitForFunction((before) => window.zamo.syncsDone() > before &&
    !window.zamo.writeBackPending(), { timeout: 10000 }, before);
}

(async () => {
  lib.needPage();
  const work = lib.tempDir('upload');
  const first = path.join(work, 'una.zmo');
  fs.writeFileSync(first, oneQuestion('Quanto fa 1+1?'));

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 15000);
  await upload(page, first);
  const listed = await page.$$eval('#files option', (options) => options.map((o) => o.textContent));
  if (JSON.stringify(listed) !== JSON.stringify(['A:\\UNA.ZMO'])) lib.fail('A: lists ' + listed);
  const status = await page.$eval('#status', (element) => element.textContent);
  if (!status.includes('A:\\UNA.ZMO')) lib.fail('the page does not say where the file went: ' + status);

  await page.reload();
  await lib.run(page, [...LOAD_UNA, ['until', 'Testo: Quanto fa 1+1?'], ['until', 'Risposta  3: uno']]);

  // The same name again: the page asks, and the new file takes the old one's place.
  const second = path.join(work, 'UNA.ZMO');
  fs.writeFileSync(second, oneQuestion('Quanto fa 2+3?'));
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    await dialog.accept();
  });
  await upload(page, second);
  if (asked.length !== 1 || !asked[0].includes('A:\\UNA.ZMO')) lib.fail('asked: ' + JSON.stringify(asked));
  await page.reload();
  await lib.run(page, [...LOAD_UNA, ['until', 'Testo: Quanto fa 2+3?']]);

  // Two tabs, each with A: as it was when it opened.
  const other = await lib.newPage(browser);
  await other.goto(server.url);
  await lib.waitForText(other, lib.MAIN_MENU, 15000);
  const alfa = path.join(work, 'ALFA.ZMO');
  const beta = path.join(work, 'BETA.ZMO');
  fs.writeFileSync(alfa, oneQuestion('Alfa?'));
  fs.writeFileSync(beta, oneQuestion('Beta?'));
  await upload(page, alfa);
  await upload(other, beta);
  const third = await lib.newPage(browser);
  await third.goto(server.url);
  await third.waitForFunction(() => window.zamo && window.zamo.ready(), { timeout: 10000 });
  const both = await third.$$eval('#files option', (options) => options.map((o) => o.textContent));
  if (JSON.stringify(both) !== JSON.stringify(['A:\\ALFA.ZMO', 'A:\\BETA.ZMO', 'A:\\UNA.ZMO'])) {
    lib.fail('after two tabs wrote, A: lists ' + both);
  }

  await browser.close();
  server.close();
  console.log('ok (uploaded to A:, kept over a reload, loaded, replaced when asked, two tabs)');
})().catch((error) => lib.fail(error.stack || String(error)));
