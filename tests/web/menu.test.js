// The page served over HTTP: the start message, then the main menu on the
// canvas (its red background, the grey box, the highlight), the arrows moving
// the highlight, the browser's own keys kept from it and the PC's taken, the
// page's own key entry, "Fine" ending the program in the picture's place, and
// "Ricomincia" starting it again.
'use strict';

const lib = require('./lib');

const RED = 0xaa0000;
const GREY = 0xaaaaaa;
const BLACK = 0x000000;

// A key pressed with modifiers held ('Control', 'Shift').
async function chord(page, modifiers, key) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of modifiers.slice().reverse()) await page.keyboard.up(modifier);
}

async function expectPaper(page, column, row, colour, what) {
  const shown = await lib.cellPaper(page, column, row);
  if (shown !== colour) lib.fail(what + ': cell ' + column + ',' + row + ' is ' + lib.hex(shown));
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  // Which keydowns the page kept from the browser, read after the page's own handler.
  await page.evaluateOnNewDocument(() => {
    window.keptKeys = [];
    window.addEventListener('keydown', (event) => {
      setTimeout(() => window.keptKeys.push([event.key, event.ctrlKey, event.defaultPrevented]));
    }, true);
  });
  const openedMs = Date.now();
  await page.goto(server.url);

  const start = await lib.waitForText(page, 'Programma ZAMO caricato!', 10000);
  const startMs = Date.now();
  if (start.includes(lib.MAIN_MENU)) lib.fail('the menu came with the start message');
  await lib.waitForText(page, lib.MAIN_MENU, 15000);
  const menuMs = Date.now();
  console.log('time to the main menu: ' + (menuMs - openedMs) + ' ms (start message ' +
    (menuMs - startMs) + ' ms)');
  // The start message's blinking block takes 3,988 ms of delays.
  if (menuMs - startMs < 3950) lib.fail('the start message was cut short');
  if (menuMs - startMs > 6000) lib.fail('the start message took ' + (menuMs - startMs) + ' ms');

  // Let the frame that shows the menu reach the canvas.
  await new Promise((resolve) => setTimeout(resolve, 100));
  // The background: red wherever no symbol stands (most of the top rows).
  const band = [];
  for (let x = 0; x < 640; x += 16) for (let y = 1; y < 48; y += 8) band.push([x, y]);
  const colours = await lib.pixels(page, band);
  const red = colours.filter((colour) => colour === RED).length;
  if (red < band.length * 0.9) lib.fail('the background is not red: ' + red + ' of ' + band.length);
  // The box: grey; the highlight on "Gioca" (row 13): black.
  await expectPaper(page, 26, 14, GREY, 'the box');
  await expectPaper(page, 28, 13, BLACK, 'the highlight on Gioca');
  await expectPaper(page, 28, 14, GREY, 'Creazione');

  await lib.pressKey(page, 'Down');
  await lib.waitForText(page, 'Crea un elenco di domande su disco');
  await new Promise((resolve) => setTimeout(resolve, 100));
  await expectPaper(page, 28, 13, GREY, 'Gioca after Down');
  await expectPaper(page, 28, 14, BLACK, 'the highlight on Creazione');
  await lib.pressKey(page, 'Up');
  await lib.waitForText(page, 'Gioca con un elenco di domande');
  await new Promise((resolve) => setTimeout(resolve, 100));
  await expectPaper(page, 28, 13, BLACK, 'the highlight back on Gioca');

  // F5, Ctrl+R and Ctrl+S are keys of the program here, kept from the
  // browser; Ctrl+Shift+I stays the browser's.
  await page.evaluate(() => { window.keptKeys = []; });
  await lib.pressKey(page, 'F5');
  await lib.pressKey(page, 'Ctrl+r');
  await lib.pressKey(page, 'Ctrl+s');
  await chord(page, ['Control', 'Shift'], 'I');
  await new Promise((resolve) => setTimeout(resolve, 100));
  const kept = await page.evaluate(() => window.keptKeys.filter(([key]) => key.length <= 2 || key === 'F5'));
  const expected = JSON.stringify([['F5', false, true], ['r', true, true], ['s', true, true], ['I', true, false]]);
  if (JSON.stringify(kept) !== expected) lib.fail('keys kept from the browser: ' + JSON.stringify(kept));

  // As on every host: Shift+F1 is a key of the PC (0, 84), kept; Ctrl+Up is
  // none, so it stays the browser's.
  await page.evaluate(() => { window.keptKeys = []; });
  await chord(page, ['Shift'], 'F1');
  await chord(page, ['Control'], 'ArrowUp');
  await new Promise((resolve) => setTimeout(resolve, 100));
  const pcKeys = await page.evaluate(() => window.keptKeys.filter(([key]) => key === 'F1' || key === 'ArrowUp'));
  if (JSON.stringify(pcKeys) !== JSON.stringify([['F1', false, true], ['ArrowUp', true, false]])) {
    lib.fail('the PC\'s keys and the browser\'s: ' + JSON.stringify(pcKeys));
  }
  // The page's own keys go in through the same entry as the keyboard's.
  if (!(await page.evaluate(() => window.zamo.keyDown('ArrowDown', 'ArrowDown', 0)))) {
    lib.fail('the page\'s Down was not taken');
  }
  await lib.waitForText(page, 'Crea un elenco di domande su disco');
  await page.evaluate(() => window.zamo.keyDown('ArrowUp', 'ArrowUp', 0));
  await lib.waitForText(page, 'Gioca con un elenco di domande');

  await lib.run(page, [['key', '3', 'Enter'], ['until', '[s/n]'], ['key', 's'],
    ['until', 'Programma ZAMO terminato!']]);
  await page.waitForFunction(() => window.zamo.ended(), { timeout: 10000 });
  // The end is said in the picture's place, with a button to start again.
  const end = await page.evaluate(() => {
    const over = document.getElementById('ended');
    const box = over.getBoundingClientRect();
    const picture = document.getElementById('display').getBoundingClientRect();
    return { hidden: over.hidden, text: over.textContent, focused: document.activeElement.id,
      covers: box.width === picture.width && box.height === picture.height };
  });
  if (end.hidden || !end.text.includes('ZAMO è terminato') || !end.covers || end.focused !== 'restart') {
    lib.fail('the end is not shown in the picture\'s place: ' + JSON.stringify(end));
  }
  // Without a reload, the program starts again from its beginning.
  await page.evaluate(() => { window.sameDocument = true; });
  await page.click('#restart');
  await lib.waitForText(page, 'Programma ZAMO caricato!', 10000);
  if (await page.evaluate(() => !document.getElementById('ended').hidden || window.zamo.ended())) {
    lib.fail('the end is still shown after "Ricomincia"');
  }
  await lib.waitForText(page, lib.MAIN_MENU, 60000);
  await expectPaper(page, 28, 13, BLACK, 'the highlight on Gioca after starting again');
  if (!(await page.evaluate(() => window.sameDocument === true))) lib.fail('the page was loaded again');

  await browser.close();
  server.close();
  console.log('ok (start message, main menu, highlight, kept keys, end, started again)');
})().catch((error) => lib.fail(error.stack || String(error)));
