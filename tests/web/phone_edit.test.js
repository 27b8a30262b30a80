// A phone (390×844, touch, no keyboard) writes a list of two questions by
// touch alone: a tap passes the title screen as a key does; in the editor the
// on-screen keys become the editor's (F9 Prec., F10 Succ., F2 Salva, Ctrl+F2
// Salva come) and go back to the menus' keys after it; question 2 is reached
// by F10 and back by F9, the list is saved by F2 with a name typed on the
// phone's keyboard, and the file holds both questions. The live region says
// question 2's fields with their labels.
'use strict';

const fs = require('fs');
const lib = require('./lib');

// Taps the on-screen key with that text (or label), which must be shown.
async function tapKey(page, name) {
  const box = await page.evaluate((name) => {
    const key = Array.from(document.querySelectorAll('#touch-keys button'))
      .find((b) => b.offsetParent && (b.textContent === name || b.getAttribute('aria-label') === name));
    if (!key) return null;
    const r = key.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, name);
  if (!box) lib.fail('no on-screen key ' + name + ' shown; the keys are ' + (await shownKeys(page)).join(', '));
  await page.touchscreen.tap(box.x, box.y);
  await new Promise((resolve) => setTimeout(resolve, 120));
}

async function shownKeys(page) {
  return page.$$eval('#touch-keys button', (buttons) => buttons.filter((b) => b.offsetParent)
    .map((b) => b.getAttribute('aria-label') || b.textContent));
}

// Text typed on the phone's own keyboard (its field has the focus).
async function typeOnPhone(page, session, text) {
  if ((await page.evaluate(() => document.activeElement.id)) !== 'typing') await tapKey(page, 'Tastiera');
  await session.send('Input.insertText', { text });
  await new Promise((resolve) => setTimeout(resolve, 150));
}

async function waitSaid(page, test, what) {
  const start = Date.now();
  for (;;) {
    const spoken = await page.evaluate(() => window.zamo.spoken());
    const found = spoken.find(test);
    if (found) return found;
    if (Date.now() - start > 20000) lib.fail('the live region never said ' + what + ': ' + JSON.stringify(spoken));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await page.goto(server.url);

  // The title screen passes with taps on the picture (27 s without keys).
  await lib.waitFor(page, 'the title screen', (text) => text.includes('V 5.0'), 20000);
  const startMs = Date.now();
  const picture = await page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  while (!(await lib.screenText(page)).includes(lib.MAIN_MENU)) {
    if (Date.now() - startMs > 8000) lib.fail('taps do not pass the title screen: ' + (await lib.screenText(page)));
    await page.touchscreen.tap(picture.x, picture.y);
    await new Promise((resolve) => setTimeout(resolve, 600));
  }
  console.log('taps passed the title screen in ' + (Date.now() - startMs) + ' ms');
  if (JSON.stringify(await shownKeys(page)) !== JSON.stringify(['Esc', '1', '2', '3', 'S (sì)', 'N (no)', 'Su',
    'Sinistra', 'Giù', 'Destra', 'Invio', 'Tastiera'])) {
    lib.fail('the menus\' keys are ' + (await shownKeys(page)).join(', '));
  }

  // Creazione, two questions, the editor: all by touch.
  const session = await page.createCDPSession();
  await tapKey(page, '2');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'C R E A   M E N U');
  await tapKey(page, '1');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'N U M E R O   D O M A N D E');
  await typeOnPhone(page, session, '2');
  await tapKey(page, 'Invio');
  await lib.waitGone(page, 'N U M E R O   D O M A N D E');
  await tapKey(page, '2');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'D O M A N D E');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'DOMANDA NUMERO: 1');
  await page.waitForFunction(() => window.zamo.keySet() === 'editor', { timeout: 5000, polling: 50 })
    .catch(() => lib.fail('the editor shows the menus\' keys'));
  const editorKeys = await shownKeys(page);
  for (const key of ['Esc', 'F9 Prec., la domanda precedente', 'F10 Succ., la domanda successiva', 'F2 Salva',
    'Ctrl+F2 Salva come']) {
    if (!editorKeys.includes(key)) lib.fail('the editor\'s keys lack ' + key + ': ' + editorKeys.join(', '));
  }

  await lib.axe(page, 'a phone, the editor\'s keys shown');
  await typeOnPhone(page, session, 'Capitale di Francia?');
  await tapKey(page, 'Giù');
  await typeOnPhone(page, session, 'Parigi');
  await lib.waitForText(page, 'Risposta  1: Parigi');
  await tapKey(page, 'F10 Succ., la domanda successiva');
  await lib.waitForText(page, 'DOMANDA NUMERO: 2');
  await typeOnPhone(page, session, 'Capitale di Spagna?');
  await tapKey(page, 'Giù');
  await typeOnPhone(page, session, 'Madrid');
  await lib.waitForText(page, 'Risposta  1: Madrid');
  await tapKey(page, 'Giù');
  await typeOnPhone(page, session, 'Lisbona');
  await lib.waitForText(page, 'Risposta  2: Lisbona');
  // Back to question 1 and on to 2 again: each said with its fields' labels.
  await tapKey(page, 'F9 Prec., la domanda precedente');
  await lib.waitForText(page, 'Testo: Capitale di Francia?');
  await tapKey(page, 'F10 Succ., la domanda successiva');
  await lib.waitForText(page, 'Testo: Capitale di Spagna?');
  await waitSaid(page, (text) => text.startsWith('DOMANDA NUMERO: 2. Testo: Capitale di Spagna? Risposta 1: Madrid. ' +
    'Risposta 2: Lisbona'), 'question 2 with its labels');

  // F2: a new list, so its name is asked; typed on the phone.
  await tapKey(page, 'F2 Salva');
  await lib.waitForText(page, 'Inserisci il nome del file da salvare.');
  await typeOnPhone(page, session, 'telefono');
  await tapKey(page, 'Invio');
  await page.waitForFunction(() => window.zamo.files().some((file) => file.name === 'A:\\TELEFONO.ZMO') &&
    !window.zamo.writeBackPending(), { timeout: 10000, polling: 50 })
    .catch(async () => lib.fail('F2 saved nothing on A:: ' + (await lib.filesOnA(page))));
  await tapKey(page, 'Esc');
  await lib.waitForText(page, 'D O M A N D E');
  await page.waitForFunction(() => window.zamo.keySet() === 'menus', { timeout: 5000, polling: 50 })
    .catch(() => lib.fail('the editor\'s keys stay after the editor'));

  // The file: a header and two questions, question 2's texts in it.
  const downloads = lib.tempDir('downloads');
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await lib.clickFileButton(page, 'Scarica', 'A:\\TELEFONO.ZMO');
  let bytes = null;
  for (let i = 0; i < 200 && !bytes; ++i) {
    const file = downloads + '/TELEFONO.ZMO';
    if (fs.existsSync(file) && !fs.readdirSync(downloads).some((f) => f.endsWith('.crdownload'))) {
      bytes = fs.readFileSync(file);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (!bytes) lib.fail('TELEFONO.ZMO was not downloaded');
  const text = (record, at, capacity) => bytes.slice(record * 350 + at + 1, record * 350 + at + 1 + bytes[record * 350 + at])
    .toString('latin1').slice(0, capacity);
  const second = [text(2, 0, 255), text(2, 256, 30), text(2, 287, 30)];
  if (bytes.length !== 3 * 350 || text(1, 0, 255) !== 'Capitale di Francia?' ||
      JSON.stringify(second) !== JSON.stringify(['Capitale di Spagna?', 'Madrid', 'Lisbona'])) {
    lib.fail('TELEFONO.ZMO holds ' + bytes.length + ' bytes, question 2 ' + JSON.stringify(second));
  }

  await browser.close();
  server.close();
  console.log('ok (title passed by taps, the editor\'s keys while it shows, question 2 written and saved by touch)');
})().catch((error) => lib.fail(error.stack || String(error)));
