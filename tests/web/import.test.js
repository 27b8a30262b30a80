// Question files of other tools given to the page (uploaded, or dropped onto
// it): Aiken, GIFT, Moodle XML and CSV become question files on A:, made by
// zamo-list's own import built into the page, byte for byte what zamo-list
// import writes; what it leaves out is said, and a file it cannot take is
// not written.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const FILES = {
  'Capitali europee.aiken': 'Qual è la capitale della Francia?\nA. Parigi\nB. Lione\nC. Nizza\nANSWER: A\n\n' +
    "Qual è la capitale dell'Italia?\nA) Milano\nB) Roma\nC) Torino\nANSWER: B\n",
  'Fiumi.gift': '// fiumi\n::F1:: Il fiume più lungo d\'Italia? {=Po ~Adige ~Tevere}\n\n' +
    '::F2:: Quanti fiumi? {~uno ~due =tre ~quattro}\n',
  'Moodle verifica.xml': '<?xml version="1.0" encoding="UTF-8"?>\n<quiz>\n' +
    '<question type="multichoice"><name><text>Q1</text></name>\n' +
    '<questiontext format="html"><text><![CDATA[<p>Quanto fa <b>2+2</b>?</p>]]></text></questiontext>\n' +
    '<answer fraction="0"><text>3</text></answer><answer fraction="100"><text>4</text></answer>' +
    '<answer fraction="0"><text>5</text></answer><single>true</single></question>\n</quiz>\n',
  'Foglio classe 3A.csv': 'text;answer1;answer2;answer3;correct\n"Colore del cielo?";blu;verde;rosso;1\n',
};

(async () => {
  lib.needPage();
  const zamoList = process.env.ZAMO_LIST;
  const work = lib.tempDir('import');
  const paths = Object.keys(FILES).map((name) => {
    fs.writeFileSync(path.join(work, name), FILES[name]);
    return path.join(work, name);
  });

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  if (!(await page.evaluate(() => window.zamo.canImport()))) {
    lib.skip('the page was built without pugixml and libcsv: it takes .ZMO files only');
  }
  await lib.uploadFiles(page, paths);
  const listed = await lib.filesOnA(page);
  const expected = ['A:\\CAPITALE.ZMO', 'A:\\FIUMI.ZMO', 'A:\\FOGLIC3A.ZMO', 'A:\\MOODLEV.ZMO'];
  if (JSON.stringify(listed) !== JSON.stringify(expected)) {
    lib.fail('the imported files on A:: ' + listed + '; the page says ' + (await page.$eval('#status', (e) => e.textContent)));
  }

  // What zamo-list import writes from the same files.
  if (zamoList && fs.existsSync(zamoList)) {
    for (let i = 0; i < paths.length; ++i) {
      const made = path.join(work, 'OUT' + i + '.ZMO');
      const run = childProcess.spawnSync(zamoList, ['import', paths[i], '--out', made], { encoding: 'utf8' });
      if (!fs.existsSync(made)) lib.fail('zamo-list import ' + paths[i] + ': ' + run.stderr);
      const name = { 0: 'CAPITALE.ZMO', 1: 'FIUMI.ZMO', 2: 'MOODLEV.ZMO', 3: 'FOGLIC3A.ZMO' }[i];
      const onA = Buffer.from(await page.evaluate((name) => Array.from(FS.readFile('/zamo/A/' + name)), name));
      if (!onA.equals(fs.readFileSync(made))) lib.fail(name + ' differs from what zamo-list import writes');
    }
    console.log('the four formats imported as zamo-list imports them');
  }

  // A .txt is Aiken or GIFT, told by its text: byte for byte what zamo-list
  // import writes when it is told the format.
  const texts = { 'Capitali.txt': ['Capitali europee.aiken', 'aiken', 'A:\\CAPITALI.ZMO'],
    'Fiumi2.txt': ['Fiumi.gift', 'gift', 'A:\\FIUMI2.ZMO'] };
  const textPaths = Object.keys(texts).map((name) => {
    fs.writeFileSync(path.join(work, name), FILES[texts[name][0]]);
    return path.join(work, name);
  });
  await lib.uploadFiles(page, textPaths);
  const withTexts = await lib.filesOnA(page);
  for (const name of Object.keys(texts)) {
    const [, format, onA] = texts[name];
    if (!withTexts.includes(onA)) lib.fail(name + ' is not on A: as ' + onA + ': ' + withTexts);
    if (zamoList && fs.existsSync(zamoList)) {
      const made = path.join(work, 'TXT' + format.toUpperCase().slice(0, 1) + '.ZMO');
      const run = childProcess.spawnSync(zamoList, ['import', path.join(work, name), '--format', format,
        '--out', made], { encoding: 'utf8' });
      if (!fs.existsSync(made)) lib.fail('zamo-list import ' + name + ': ' + run.stderr);
      const written = Buffer.from(await page.evaluate((file) => Array.from(FS.readFile('/zamo/A/' + file)),
        onA.slice(3)));
      if (!written.equals(fs.readFileSync(made))) lib.fail(name + ' is not imported as ' + format);
    }
  }
  console.log('a .txt imported as Aiken or GIFT by its text');

  // The computer's file chooser offers the question files and every format of the import.
  const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 5000 }), page.click('#upload')]);
  await chooser.cancel();
  const accepted = (await page.$eval('#upload-file', (input) => input.accept)).split(',');
  for (const extension of ['.zmo', '.aiken', '.gift', '.xml', '.csv', '.txt']) {
    if (!accepted.includes(extension)) lib.fail('the file chooser does not offer ' + extension + ': ' + accepted);
  }

  // A question of another kind is left out and said; a file of none is not written.
  const mixed = path.join(work, 'Mista.gift');
  fs.writeFileSync(mixed, '::A:: Vero o falso? {T}\n\n::B:: Due più due? {=4 ~3 ~5}\n');
  await lib.uploadFiles(page, [mixed]);
  let status = await page.$eval('#status', (element) => element.textContent);
  if (!status.includes('A:\\MISTA.ZMO') || !status.includes('Mista.gift, riga 1')) lib.fail('the status says: ' + status);
  const empty = path.join(work, 'Vuota.aiken');
  fs.writeFileSync(empty, 'Solo una riga\n');
  await (await page.$('#upload-file')).uploadFile(empty);
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('Vuota.aiken'),
    { timeout: 5000, polling: 50 });
  status = await page.$eval('#status', (element) => element.textContent);
  if ((await lib.filesOnA(page)).some((name) => name.includes('VUOTA'))) lib.fail('a file of no questions was written');
  console.log('left out and refused, said: ' + JSON.stringify(status));

  // The program loads an imported list.
  await page.focus('#screen');
  await lib.run(page, [...lib.LOAD_FROM_A, ['until', 'MOODLEV.ZMO']]);

  await browser.close();
  server.close();
  console.log('ok (Aiken, GIFT, Moodle XML, CSV and .txt imported onto A: by zamo-list\'s import)');
})().catch((error) => lib.fail(error.stack || String(error)));
