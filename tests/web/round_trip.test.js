// An author's round trip on the page: a list of two questions typed in the
// editor and saved as A:PROVA, the page reloaded, A:PROVA loaded back through
// the drive choice and the picker, and the questions there again. The file
// "Scarica" gives is byte for byte the one zamo-script writes for the same keys.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const ZAMO_SCRIPT = process.env.ZAMO_SCRIPT || path.join(lib.ROOT, 'build/zamo-script');

const CREATE_AND_SAVE = [
  ['until', lib.MAIN_MENU],
  ['key', '2', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '1', 'Enter'],
  ['until', 'N U M E R O   D O M A N D E'],
  ['text', '2'],
  ['key', 'Enter'],
  ['gone', 'N U M E R O   D O M A N D E'],
  ['key', '2', 'Enter'],
  ['until', 'D O M A N D E'],
  ['key', 'Enter'],
  ['until', 'DOMANDA NUMERO: 1'],
  ['text', "Qual è la capitale d'Italia?"],
  ['key', 'Down'],
  ['text', 'Roma'],
  ['key', 'Down'],
  ['text', 'Milano'],
  ['key', 'Down'],
  ['text', 'Napoli'],
  ['key', 'Down', '1', 'F10'],
  ['until', 'DOMANDA NUMERO: 2'],
  ['text', 'Quanto fa 2+2?'],
  ['key', 'Down'],
  ['text', 'quattro'],
  ['key', 'Down'],
  ['text', 'cinque'],
  ['key', 'Down'],
  ['text', 'tre'],
  ['key', 'Down', '1'],
  ['until', 'Risposta Corretta: 1'],
  // F2: the list has no file yet, so its name is asked.
  ['key', 'F2'],
  ['until', 'Inserisci il nome del file da salvare.'],
  ['text', 'prova'],
  ['key', 'Enter'],
  ['until', 'Tasti di I/O: F2=Salva domande'],
];

const LOAD_AND_SHOW = [
  ['until', lib.MAIN_MENU],
  ...lib.LOAD_FROM_A,
  ['until', 'Dir:A:'],
  ['until', '->PROVA.ZMO'],
  ['key', 'Enter'],
  ['until', ':Elenco Domande Caricato!'],
  ['until', 'Carica un elenco di domande da disco in memoria'],
  ['key', '6', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '2', 'Enter'],
  ['until', 'Edita Elenco Attuale'],
  ['key', 'Enter'],
  ['until', 'DOMANDA NUMERO: 1'],
  ['until', "Testo: Qual è la capitale d'Italia?"],
  ['until', 'Risposta  1: Roma'],
  ['until', 'Risposta  3: Napoli'],
  ['key', 'F10'],
  ['until', 'Testo: Quanto fa 2+2?'],
  ['until', 'Risposta  2: cinque'],
];

// What zamo-script writes for the same keys on the same day.
function referenceFile(day) {
  if (!fs.existsSync(ZAMO_SCRIPT)) lib.skip(ZAMO_SCRIPT + ' is not built');
  const work = lib.tempDir('reference');
  const script = path.join(work, 'save.zs');
  fs.writeFileSync(script, lib.asScript(CREATE_AND_SAVE));
  const clock = day + ' 10:00:00';
  const run = childProcess.spawnSync(ZAMO_SCRIPT, ['--drive', 'A=' + work, '--clock', clock, script],
    { cwd: work, encoding: 'utf8' });
  if (run.status !== 0) lib.fail('zamo-script: ' + run.status + '\n' + run.stdout + run.stderr);
  return fs.readFileSync(path.join(work, 'PROVA.ZMO'));
}

async function waitForDownload(dir, name) {
  const file = path.join(dir, name);
  for (let i = 0; i < 200; ++i) {
    if (fs.existsSync(file) && !fs.readdirSync(dir).some((f) => f.endsWith('.crdownload'))) {
      return fs.readFileSync(file);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return lib.fail('no ' + name + ' was downloaded: ' + fs.readdirSync(dir).join(', '));
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.run(page, CREATE_AND_SAVE);
  const day = await page.evaluate(() => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate());
  });
  // Written back to the browser's storage before the tab goes.
  await page.waitForFunction(() => window.zamo.syncsDone() > 0 && !window.zamo.writeBackPending(),
    { timeout: 10000 });
  if (!(await page.evaluate(() => window.zamo.persistent()))) lib.fail('A: is not kept in the browser');

  await page.reload();
  await page.waitForFunction(() => window.zamo && window.zamo.ready(), { timeout: 10000 });
  await lib.run(page, LOAD_AND_SHOW);

  const downloads = lib.tempDir('downloads');
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  const listed = await lib.filesOnA(page);
  if (!listed.includes('A:\\PROVA.ZMO')) lib.fail('the panel of A: does not list A:\\PROVA.ZMO: ' + listed);
  await lib.clickFileButton(page, 'Scarica', 'A:\\PROVA.ZMO');
  const downloaded = await waitForDownload(downloads, 'PROVA.ZMO');

  const reference = referenceFile(day);
  if (downloaded.length !== 3 * 350) lib.fail('PROVA.ZMO has ' + downloaded.length + ' bytes');
  if (!downloaded.equals(reference)) {
    const at = downloaded.findIndex((byte, i) => byte !== reference[i]);
    lib.fail('PROVA.ZMO differs from what zamo-script writes, from byte ' + at);
  }

  await browser.close();
  server.close();
  console.log('ok (saved on A:, kept over a reload, loaded back, downloaded as zamo-script writes it)');
})().catch((error) => lib.fail(error.stack || String(error)));
