// The panel of drive A:. A file with a long name uploaded gets an 8.3 name
// of its own that the program lists the same way (and loads), with its size
// and date beside it; two long names alike stay apart; the same name again
// is asked about (another name, or the old file replaced). Renaming takes a
// DOS name only, keeps a list's .ZMO, and says why another is refused; deleting asks first; a
// file dropped onto the page is uploaded; all of it is kept over a reload.
// Two tabs of the page that each write a file of their own keep both.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

// The main menu to the editor of the list loaded from A: under the name given.
function loadFromA(name) {
  return [
    ['until', lib.MAIN_MENU],
    ...lib.LOAD_FROM_A,
    ['until', name],
  ];
}

// Moves the picker's arrow down to the name and loads it, then opens the editor.
async function pickAndEdit(page, name) {
  for (let i = 0; i < 10 && !(await lib.screenText(page)).includes('->' + name); ++i) {
    await lib.pressKey(page, 'Down');
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
  await lib.run(page, [['until', '->' + name], ['key', 'Enter'], ['until', ':Elenco Domande Caricato!'],
    ['key', '6', 'Enter'], ['until', 'C R E A   M E N U'], ['key', '2', 'Enter'],
    ['until', 'Edita Elenco Attuale'], ['key', 'Enter'], ['until', 'DOMANDA NUMERO: 1']]);
}

function oneQuestion(text) {
  return lib.questionFile({
    seconds: 5, askCount: 1,
    questions: [{ text, answers: ['due', 'tre', 'uno'], correct: 1 }],
  });
}

// The dialog of the page: its text, then a choice made (with a name typed first).
async function dialogText(page) {
  await page.waitForSelector('#ask[open]', { timeout: 5000, polling: 50 });
  return page.$eval('#ask-text', (element) => element.textContent);
}
async function choose(page, label, typed) {
  if (typed !== undefined) {
    await page.$eval('#ask-name', (input) => { input.value = ''; });
    await page.type('#ask-name', typed);
  }
  const buttons = await page.$$('#ask-buttons button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent)) === label) {
      await button.click();
      return;
    }
  }
  lib.fail('the dialog has no button ' + label);
}
async function dialogError(page) {
  return page.$eval('#ask-error', (element) => element.textContent);
}
async function waitWrittenBack(page) {
  await page.waitForFunction(() => !window.zamo.writeBackPending(), { timeout: 10000, polling: 50 });
}

(async () => {
  lib.needPage();
  const work = lib.tempDir('upload');
  const storia3A = path.join(work, 'Verifica storia 3A.zmo');
  const storia3B = path.join(work, 'Verifica storia 3B.zmo');
  fs.writeFileSync(storia3A, oneQuestion('Quanto fa 1+1?'));
  fs.writeFileSync(storia3B, oneQuestion('Chi era Giulio Cesare?'));

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 15000);
  await lib.uploadFiles(page, [storia3A, storia3B]);
  let listed = await lib.filesOnA(page);
  if (JSON.stringify(listed) !== JSON.stringify(['A:\\VERIFS3A.ZMO', 'A:\\VERIFS3B.ZMO'])) {
    lib.fail('two long names alike are listed as ' + listed);
  }
  const info = await page.$eval('#files .file-info', (element) => element.textContent);
  if (!/^1 domanda \(700 byte\), \d\d\/\d\d\/\d{4} \d\d:\d\d$/.test(info)) {
    lib.fail('the size and date of a file: ' + JSON.stringify(info));
  }
  const status = await page.$eval('#status', (element) => element.textContent);
  if (!status.includes('A:\\VERIFS3B.ZMO')) lib.fail('the page does not say where the file went: ' + status);

  // The program lists them under the panel's names, and loads them.
  await page.reload();
  await lib.run(page, loadFromA('VERIFS3B.ZMO'));
  if (!(await lib.screenText(page)).includes('VERIFS3A.ZMO')) lib.fail('the picker does not list VERIFS3A.ZMO');
  await pickAndEdit(page, 'VERIFS3B.ZMO');
  await lib.waitForText(page, 'Testo: Chi era Giulio Cesare?');

  // The same name again: another name, or the old file replaced.
  fs.writeFileSync(storia3A, oneQuestion('Quanto fa 2+3?'));
  const input = await page.$('#upload-file');
  await input.uploadFile(storia3A);
  let asked = await dialogText(page);
  if (!asked.includes('VERIFS3A.ZMO')) lib.fail('the page asks: ' + asked);
  const offered = await page.$eval('#ask-name', (field) => field.value);
  if (offered !== 'VERIFS32.ZMO') lib.fail('the name offered: ' + offered);
  await choose(page, 'Carica con questo nome', 'verifs3b');
  if (!(await dialogError(page)).includes('già')) lib.fail('a taken name is not refused: ' + (await dialogError(page)));
  await choose(page, 'Carica con questo nome', 'storia nuova');
  if (!(await dialogError(page)).includes('non va bene')) lib.fail('a name with a blank is not refused');
  await choose(page, 'Carica con questo nome', 'nuova');
  await waitWrittenBack(page);
  await input.uploadFile(storia3A);
  await dialogText(page);
  await choose(page, 'Sostituisci VERIFS3A.ZMO');
  await waitWrittenBack(page);
  listed = await lib.filesOnA(page);
  if (JSON.stringify(listed) !== JSON.stringify(['A:\\NUOVA.ZMO', 'A:\\VERIFS3A.ZMO', 'A:\\VERIFS3B.ZMO'])) {
    lib.fail('after another name and a replacement A: lists ' + listed);
  }

  // Renaming: a DOS name only.
  await lib.clickFileButton(page, 'Rinomina', 'A:\\VERIFS3B.ZMO');
  await dialogText(page);
  await choose(page, 'Rinomina', 'storia b.zmo');
  const refused = await dialogError(page);
  if (!refused.includes('non va bene') || !refused.includes('8')) lib.fail('a long name is refused with: ' + refused);
  // A list stays a .ZMO, or "Gioca" would no longer show it.
  await choose(page, 'Rinomina', 'storia.txt');
  const notAList = await dialogError(page);
  if (!notAList.includes('.ZMO') || !notAList.includes('STORIA.ZMO')) {
    lib.fail('a list renamed to another extension is refused with: ' + notAList);
  }
  await choose(page, 'Rinomina', 'storiab');
  await waitWrittenBack(page);

  // Deleting asks first.
  await lib.clickFileButton(page, 'Elimina', 'A:\\NUOVA.ZMO');
  asked = await dialogText(page);
  if (!asked.includes('A:\\NUOVA.ZMO')) lib.fail('deleting asks: ' + asked);
  await choose(page, 'Annulla');
  if (!(await lib.filesOnA(page)).includes('A:\\NUOVA.ZMO')) lib.fail('"Annulla" deleted the file');
  await lib.clickFileButton(page, 'Elimina', 'A:\\NUOVA.ZMO');
  await dialogText(page);
  await choose(page, 'Elimina');
  await waitWrittenBack(page);

  // A file dropped onto the page.
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'Prova di scienze.ZMO'));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.body.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, Array.from(oneQuestion('Di che colore è il cielo?')));
  await page.waitForFunction(() => window.zamo.files().some((file) => file.name === 'A:\\PROVADS.ZMO'),
    { timeout: 5000, polling: 50 }).catch(async () => lib.fail('the dropped file is not on A:: ' + (await lib.filesOnA(page))));
  await waitWrittenBack(page);

  await page.reload();
  await page.waitForFunction(() => window.zamo && window.zamo.ready(), { timeout: 10000, polling: 50 });
  await page.waitForFunction(() => window.zamo.files().length > 0, { timeout: 5000, polling: 50 });
  listed = await lib.filesOnA(page);
  if (JSON.stringify(listed) !== JSON.stringify(['A:\\PROVADS.ZMO', 'A:\\STORIAB.ZMO', 'A:\\VERIFS3A.ZMO'])) {
    lib.fail('after a reload A: lists ' + listed);
  }
  await lib.run(page, loadFromA('VERIFS3A.ZMO'));
  await pickAndEdit(page, 'VERIFS3A.ZMO');
  await lib.waitForText(page, 'Testo: Quanto fa 2+3?');

  // Two tabs, each with A: as it was when it opened.
  const other = await lib.newPage(browser);
  await other.goto(server.url);
  await other.waitForFunction(() => window.zamo && window.zamo.ready(), { timeout: 10000, polling: 50 });
  const alfa = path.join(work, 'ALFA.ZMO');
  const beta = path.join(work, 'BETA.ZMO');
  fs.writeFileSync(alfa, oneQuestion('Alfa?'));
  fs.writeFileSync(beta, oneQuestion('Beta?'));
  await lib.uploadFiles(page, [alfa]);
  await lib.uploadFiles(other, [beta]);
  const third = await lib.newPage(browser);
  await third.goto(server.url);
  await third.waitForFunction(() => window.zamo && window.zamo.ready() && window.zamo.files().length > 0,
    { timeout: 10000, polling: 50 });
  const both = await lib.filesOnA(third);
  if (!both.includes('A:\\ALFA.ZMO') || !both.includes('A:\\BETA.ZMO')) lib.fail('after two tabs wrote, A: lists ' + both);

  await browser.close();
  server.close();
  console.log('ok (8.3 names of long ones, listed as the program lists them, asked when taken, ' +
    'renamed, deleted, dropped, kept over a reload, two tabs)');
})().catch((error) => lib.fail(error.stack || String(error)));
