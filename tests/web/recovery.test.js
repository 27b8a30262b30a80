// Nothing lost when the tab goes. A tab with nothing new closes without a
// question and leaves no file; a tab whose list was changed asks before it
// closes (beforeunload), and its questions are on A: as ZAMO-REC.ZMO when the
// page opens again, which says so once and loads it like any list. A tab
// hidden with a changed list writes the file, and takes it back when it is
// shown again (a tab opened meanwhile does not tell it); a second tab's panel of A: follows what the first writes and
// removes, and what it saves.
'use strict';

const lib = require('./lib');

const TO_EDITOR = [
  ['until', lib.MAIN_MENU],
  ['key', '2', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '2', 'Enter'],
  ['until', 'D O M A N D E'],
  ['key', 'Enter'],
  ['until', 'DOMANDA NUMERO: 1'],
];

// Closes the tab as a person does; resolves to the browser's question before
// it closes, if there was one (it is answered "leave").
async function closeTab(page) {
  let asked = null;
  page.on('dialog', async (dialog) => {
    asked = dialog.type();
    await dialog.accept();
  });
  const closed = new Promise((resolve) => page.once('close', resolve));
  await page.close({ runBeforeUnload: true });
  await Promise.race([closed, new Promise((resolve) => setTimeout(resolve, 10000))]);
  return asked;
}

// A new tab of the page, once it has looked for recovery files on A:.
async function openTab(browser, url) {
  const page = await lib.newPage(browser);
  await page.goto(url);
  await waitLooked(page);
  return page;
}
async function waitLooked(page) {
  await page.waitForFunction(() => window.zamo && window.zamo.ready() && window.zamo.recoveryLooked(),
    { timeout: 20000, polling: 50 });
}

// The tab as the browser shows it or hides it (another tab in front, a
// phone's home screen).
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function waitListed(page, name, listed, what) {
  await page.waitForFunction((name, listed) => window.zamo.files().some((file) => file.name === name) === listed,
    { timeout: 10000, polling: 50 }, name, listed).catch(async () => {
    lib.fail(what + ': A: lists ' + (await lib.filesOnA(page)));
  });
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();

  // Nothing new: no question, no file.
  let page = await openTab(browser, server.url);
  await lib.run(page, TO_EDITOR);
  await lib.run(page, [['key', 'Esc'], ['until', 'D O M A N D E']]);
  if (await page.evaluate(() => window.zamo.listNeedsKeeping())) lib.fail('an untouched list needs keeping');
  if (await closeTab(page)) lib.fail('a tab with nothing new asked before closing');
  page = await openTab(browser, server.url);
  if ((await lib.filesOnA(page)).length !== 0) lib.fail('a tab with nothing new left ' + (await lib.filesOnA(page)));
  if (await page.evaluate(() => window.zamo.notice())) lib.fail('a notice with nothing kept');

  // A question typed, and the tab closed.
  await lib.run(page, TO_EDITOR);
  await lib.typeText(page, 'Quanto fa 6 per 7?');
  await lib.run(page, [['key', 'Down'], ['text', 'quarantadue'], ['until', 'Risposta  1: quarantadue']]);
  if (!(await page.evaluate(() => window.zamo.listNeedsKeeping()))) lib.fail('a typed question needs no keeping');
  const asked = await closeTab(page);
  if (asked !== 'beforeunload') lib.fail('closing a tab with a changed list asked ' + asked);

  page = await openTab(browser, server.url);
  await waitListed(page, 'A:\\ZAMO-REC.ZMO', true, 'after the tab was closed');
  const notice = await page.evaluate(() => window.zamo.notice());
  if (!notice.includes('A:\\ZAMO-REC.ZMO') || !notice.includes('Carica Domande')) {
    lib.fail('the next visit says ' + JSON.stringify(notice));
  }
  console.log('the next visit says: ' + notice);
  await lib.axe(page, 'the notice of a recovery file');
  await lib.run(page, [['until', lib.MAIN_MENU], ...lib.LOAD_FROM_A, ['until', '->ZAMO-REC.ZMO'], ['key', 'Enter'],
    ['until', ':Elenco Domande Caricato!'], ['key', '6', 'Enter'], ['until', 'C R E A   M E N U'],
    ['key', '2', 'Enter'], ['until', 'Edita Elenco Attuale'], ['key', 'Enter'],
    ['until', 'Testo: Quanto fa 6 per 7?'], ['until', 'Risposta  1: quarantadue'],
    ['key', 'Esc'], ['until', 'D O M A N D E']]);
  // Said once: not again at the next visit.
  await page.reload();
  await waitLooked(page);
  if (await page.evaluate(() => window.zamo.notice())) lib.fail('the recovery file is told again');

  // Hidden and shown again, beside a second tab that follows A:.
  const other = await openTab(browser, server.url);
  await lib.run(page, TO_EDITOR);
  await lib.typeText(page, 'Di che colore è il cielo?');
  await lib.waitForText(page, 'Testo: Di che colore è il cielo?');
  await setHidden(page, true);
  await waitListed(page, 'A:\\ZAMO-RE1.ZMO', true, 'the hidden tab');
  await waitListed(other, 'A:\\ZAMO-RE1.ZMO', true, 'the second tab, once the first was hidden');
  // A tab opened meanwhile does not tell it: its tab is only hidden.
  const third = await openTab(browser, server.url);
  if (await third.evaluate(() => window.zamo.notice())) {
    lib.fail('a hidden tab\'s file is told as left by a closed one: ' + (await third.evaluate(() => window.zamo.notice())));
  }
  await third.close();
  await setHidden(page, false);
  await waitListed(page, 'A:\\ZAMO-RE1.ZMO', false, 'the tab shown again');
  await waitListed(other, 'A:\\ZAMO-RE1.ZMO', false, 'the second tab, once the first was shown again');
  // Saved: nothing to keep, and the other tab lists the file.
  await lib.run(page, [['key', 'F2'], ['until', 'Inserisci il nome del file da salvare.'], ['text', 'cielo'],
    ['key', 'Enter'], ['until', 'Tasti di I/O: F2=Salva domande']]);
  await waitListed(other, 'A:\\CIELO.ZMO', true, 'the second tab, once the first saved');
  if (await page.evaluate(() => window.zamo.listNeedsKeeping())) lib.fail('a saved list needs keeping');
  if (await closeTab(page)) lib.fail('a tab with its list saved asked before closing');

  await browser.close();
  server.close();
  console.log('ok (no question with nothing new; asked, kept and told once when closed changed; ' +
    'hidden and shown; a second tab follows)');
})().catch((error) => lib.fail(error.stack || String(error)));
