// The page around the picture as a person meets it: a header that says what
// ZAMO is, the help panel open on the first visit and closed after (its
// button opens it again), and a page a screen reader and a keyboard can use:
// lang="it", every control labelled and reachable by the keyboard with a
// visible focus (round the picture, not over it), the on-screen keys' texts
// within them, and axe-core finding nothing wrong, on a desktop and on a
// phone, with files listed, a dialog open and after the program's end.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

const axe = lib.axe;

async function helpState(page) {
  return page.evaluate(() => ({
    hidden: document.getElementById('help').hidden,
    expanded: document.getElementById('help-button').getAttribute('aria-expanded'),
  }));
}

(async () => {
  lib.needPage();
  const work = lib.tempDir('page');
  const list = path.join(work, 'Geografia della classe 2B.zmo');
  fs.writeFileSync(list, lib.questionFile({ seconds: 5, askCount: 1,
    questions: [{ text: 'Capitale?', answers: ['Roma', 'Parigi', 'Oslo'], correct: 1 }] }));

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.setViewport({ width: 1366, height: 657 });
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);

  const head = await page.evaluate(() => ({
    lang: document.documentElement.lang, title: document.title,
    name: document.querySelector('h1').textContent, line: document.getElementById('tagline').textContent,
  }));
  if (head.lang !== 'it' || head.name !== 'ZAMO' || !head.line.includes('scelta multipla')) {
    lib.fail('the header: ' + JSON.stringify(head));
  }

  // The first visit opens the help; later ones leave it closed until asked.
  let help = await helpState(page);
  if (help.hidden || help.expanded !== 'true') lib.fail('the help is not open on the first visit: ' + JSON.stringify(help));
  const helpText = await page.$eval('#help', (element) => element.textContent);
  for (const needed of ['[s/n]', 'GEOGRAFI.ZMO', 'Gioca', 'disco A', 'Scarica', "E'", 'F9', '1', 'Esc', 'Prec.',
    'Ctrl', 'ZAMO-REC.ZMO']) {
    if (!helpText.includes(needed)) lib.fail('the help says nothing of ' + needed);
  }
  await lib.uploadFiles(page, [list]);
  await axe(page, 'a desktop tab, the help open, a file on A:');

  await page.reload();
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  help = await helpState(page);
  if (!help.hidden || help.expanded !== 'false') lib.fail('the help is open on the second visit: ' + JSON.stringify(help));
  await page.click('#help-button');
  help = await helpState(page);
  const focused = await page.evaluate(() => document.activeElement.id);
  if (help.hidden || help.expanded !== 'true' || focused !== 'help-title') {
    lib.fail('the help button does not open the help: ' + JSON.stringify(help) + ' focus on ' + focused);
  }
  await page.click('#help-close');
  if (!(await helpState(page)).hidden) lib.fail('"Chiudi l\'aiuto" leaves the help open');

  // Every control by the keyboard: Tab from the top of the page, then past
  // the picture (which keeps Tab for the program) by "Disco A:".
  await page.click('h1');  // from the top of the page
  const reached = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    reached.push(await page.evaluate(() => {
      const e = document.activeElement;
      const style = getComputedStyle(e);
      return { id: e.id || e.getAttribute('aria-label') || e.tagName, outline: style.outlineStyle,
        outlineWidth: style.outlineWidth };
    }));
  }
  const order = reached.map((r) => r.id);
  if (JSON.stringify(order) !== JSON.stringify(['help-button', 'drive-button', 'fullscreen-button', 'screen'])) {
    lib.fail('Tab goes through ' + JSON.stringify(order));
  }
  for (const r of reached) {
    if (r.outline === 'none' || r.outlineWidth === '0px') lib.fail('no visible focus on ' + r.id);
  }
  // On the picture Tab is the program's; Shift+Tab leaves it.
  await page.keyboard.press('Tab');
  if ((await page.evaluate(() => document.activeElement.id)) !== 'screen') lib.fail('Tab left the picture');
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  if ((await page.evaluate(() => document.activeElement.id)) !== 'fullscreen-button') {
    lib.fail('Shift+Tab does not leave the picture');
  }
  await page.focus('#drive-button');
  await page.keyboard.press('Enter');
  if ((await page.evaluate(() => document.activeElement.id)) !== 'drive-title') lib.fail('"Disco A:" does not lead to the files');
  const panel = [];
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.press('Tab');
    panel.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label') ||
      document.activeElement.id));
  }
  if (JSON.stringify(panel) !== JSON.stringify(['Scarica A:\\GEOGDC2B.ZMO', 'Rinomina A:\\GEOGDC2B.ZMO',
    'Elimina A:\\GEOGDC2B.ZMO', 'upload'])) {
    lib.fail('Tab goes through the panel as ' + JSON.stringify(panel));
  }
  // A dialog, opened from the keyboard, and left with Esc.
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  await page.keyboard.press('Enter');
  await page.waitForSelector('#ask[open]', { timeout: 5000 });
  await axe(page, 'the dialog to delete a file');
  await page.keyboard.press('Escape');
  if (await page.$eval('#ask', (dialog) => dialog.open)) lib.fail('Esc leaves the dialog open');
  if ((await lib.filesOnA(page)).length !== 1) lib.fail('Esc in the dialog deleted the file');

  // The end of the program.
  await page.focus('#screen');
  await lib.run(page, [['key', '3', 'Enter'], ['until', '[s/n]'], ['key', 's'],
    ['until', 'Programma ZAMO terminato!']]);
  await page.waitForFunction(() => window.zamo.ended(), { timeout: 10000 });
  await axe(page, 'after the end');

  // A phone: the on-screen keys, all labelled.
  const phone = await lib.newPage(browser);
  await phone.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await phone.goto(server.url);
  await lib.waitForText(phone, lib.MAIN_MENU, 20000);
  // Those shown (the editor's stand in for some while the editor shows), and
  // each one's text within it.
  const keys = await phone.$$eval('#touch-keys button', (buttons) => buttons.filter((b) => b.offsetParent)
    .map((b) => {
      // A word of one line ("Tastiera" not broken).
      const lines = (button) => {
        const range = document.createRange();
        range.selectNodeContents(button);
        return new Set(Array.from(range.getClientRects()).map((rect) => Math.round(rect.top))).size;
      };
      const box = b.getBoundingClientRect();
      return { name: b.getAttribute('aria-label') || b.textContent, width: box.width, height: box.height,
        fits: b.scrollWidth <= b.clientWidth + 0.5 && b.scrollHeight <= b.clientHeight + 0.5 &&
          (b.children.length > 0 || b.textContent.includes(' ') || lines(b) === 1) };
    }));
  if (keys.length !== 12 || keys.some((k) => !k.name || k.width < 44 || k.height < 44 || !k.fits)) {
    lib.fail('the on-screen keys, named, sized for fingers (44 px at least), their text within: ' +
      JSON.stringify(keys));
  }
  await axe(phone, 'a phone, the on-screen keys shown');
  // The focus ring round the picture, not over it (it hid the first column).
  for (let i = 0; i < 8 && (await phone.evaluate(() => document.activeElement.id)) !== 'screen'; ++i) {
    await phone.keyboard.press('Tab');
  }
  const ring = await phone.evaluate(() => {
    const canvas = document.getElementById('screen');
    const style = getComputedStyle(canvas);
    const box = canvas.getBoundingClientRect();
    const room = document.getElementById('display').getBoundingClientRect();
    const out = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth);
    return { focused: document.activeElement === canvas, style: style.outlineStyle, offset: parseFloat(style.outlineOffset),
      inside: box.left - out >= room.left - 0.5 && box.right + out <= room.right + 0.5 &&
        box.top - out >= room.top - 0.5 && box.bottom + out <= room.bottom + 0.5 };
  });
  if (!ring.focused || ring.style === 'none' || ring.offset < 0 || !ring.inside) {
    lib.fail('the focus ring on a phone is not round the picture: ' + JSON.stringify(ring));
  }

  await browser.close();
  server.close();
  console.log('ok (header, help open once then by its button, keyboard, focus, labels, axe-core)');
})().catch((error) => lib.fail(error.stack || String(error)));
