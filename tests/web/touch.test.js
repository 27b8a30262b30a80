// A phone (390×844, touch, no keyboard): the picture and the on-screen keys
// fit without scrolling in portrait and in landscape, and on a tablet upright
// (1024×1366) the picture has the width; the keys alone switch
// the mouse on, and taps on menu entries in the picture then choose them (the
// tapped entry, through the program's mouse driver); a whole game on a sample
// list of C: is played by touch alone, the drive letter typed on the phone's
// own keyboard, and the live region says each question as it comes.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

// Taps the on-screen key with that text (or label).
async function tapKey(page, name) {
  const box = await page.evaluate((name) => {
    const key = Array.from(document.querySelectorAll('#touch-keys button'))
      .find((b) => b.textContent === name || b.getAttribute('aria-label') === name);
    if (!key) return null;
    const r = key.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  }, name);
  if (!box) lib.fail('no on-screen key ' + name);
  await page.touchscreen.tap(box.x, box.y);
  await new Promise((resolve) => setTimeout(resolve, 120));
}

// The screen once it has stood still a moment (a menu drawn whole), as a
// person taps.
async function settled(page) {
  let last = await lib.screenText(page);
  for (let stillMs = 0; stillMs < 400; stillMs += 50) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    const now = await lib.screenText(page);
    if (now !== last) stillMs = -50;
    last = now;
  }
  return last;
}

// Taps the picture on the row (and column) where the text stands.
async function tapText(page, text) {
  await lib.waitForText(page, text);
  const screen = await settled(page);
  const rows = screen.split('\n');
  const row = rows.findIndex((line) => line.includes(text));
  const column = Array.from(rows[row]).join('').indexOf(text) + Math.floor(text.length / 2);
  const at = await page.evaluate((column, row) => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.x + ((column + 0.5) / 80) * r.width, y: r.y + ((row + 0.5) / 25) * r.height };
  }, column, row);
  await page.touchscreen.tap(at.x, at.y);
}

async function fits(page, what) {
  const shown = await page.evaluate(() => {
    const keys = document.getElementById('touch-keys').getBoundingClientRect();
    const picture = document.getElementById('screen').getBoundingClientRect();
    return { keys: { top: keys.top, bottom: keys.bottom, right: keys.right, height: keys.height },
      picture: { bottom: picture.bottom, right: picture.right, width: picture.width },
      width: window.innerWidth, height: window.innerHeight, scrollWidth: document.documentElement.scrollWidth };
  });
  if (shown.keys.height === 0 || shown.keys.bottom > shown.height + 0.5 || shown.picture.bottom > shown.height + 0.5 ||
      shown.keys.right > shown.width + 0.5 || shown.picture.right > shown.width + 0.5 ||
      shown.scrollWidth > shown.width) {
    lib.fail('the picture and the keys do not fit ' + what + ': ' + JSON.stringify(shown));
  }
  console.log(what + ': the picture ' + Math.round(shown.picture.width) + ' wide, the keys end at ' +
    Math.round(shown.keys.bottom) + ' of ' + shown.height);
}


(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  // A file on A: with a long name, listed in the panel below.
  const work = lib.tempDir('touch');
  const list = path.join(work, 'Una verifica di geografia per la classe seconda.zmo');
  fs.writeFileSync(list, lib.questionFile({ seconds: 5, askCount: 1,
    questions: [{ text: 'Capitale?', answers: ['Roma', 'Parigi', 'Oslo'], correct: 1 }] }));
  await lib.uploadFiles(page, [list]);
  await fits(page, '844×390 (landscape)');
  // A tablet upright: the picture gets the width, the panels go under it.
  await page.setViewport({ width: 1024, height: 1366, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
  await new Promise((resolve) => setTimeout(resolve, 300));
  await fits(page, '1024×1366 (a tablet, portrait)');
  const tablet = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  if (tablet < 1000) lib.fail('a tablet upright gives the picture ' + tablet + ' of 1024');
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await new Promise((resolve) => setTimeout(resolve, 300));
  await fits(page, '390×844 (portrait)');

  // The mouse switched on with the keys alone: Creazione, Set Up, Device, Mouse.
  await tapKey(page, 'Giù');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'C R E A   M E N U');
  for (let i = 0; i < 4; ++i) await tapKey(page, 'Giù');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'S E T - U P');
  await tapKey(page, 'Giù');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'D E V I C E');
  await tapKey(page, 'Giù');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'UTILIZZO MOUSE');
  await tapKey(page, 'Invio');
  await lib.waitForText(page, 'Mouse      (on)');

  // Taps on entries other than the highlighted one choose those entries.
  await tapText(page, 'Ritorno SetUp Menu');
  await lib.waitForText(page, 'S E T - U P');
  await tapText(page, 'Ritorno Crea Menu');
  await lib.waitForText(page, 'C R E A   M E N U');
  await tapText(page, 'Elenco Domande');
  await lib.waitForText(page, 'D O M A N D E');
  await tapKey(page, 'Esc');
  await lib.waitForText(page, 'C R E A   M E N U');
  await tapText(page, 'Fine Creazione');
  await lib.waitForText(page, '[s/n]');
  await tapKey(page, 'S (sì)');

  // A whole game: Gioca, no sound, drive C: typed on the phone's keyboard,
  // the first list, VGA by a tap, each question answered with 1.
  await lib.waitForText(page, lib.MAIN_MENU);
  await tapText(page, 'Gioca');
  await lib.waitForText(page, 'UTILIZZO SUONO (SPEAKER)');
  await tapKey(page, 'Esc');
  await lib.waitForText(page, 'CAMBIO DISK DRIVE DI LAVORO:');
  await tapKey(page, 'Tastiera');
  if ((await page.evaluate(() => document.activeElement.id)) !== 'typing') lib.fail('"Tastiera" opens no keyboard');
  const session = await page.createCDPSession();
  await session.send('Input.insertText', { text: 'c' });
  await lib.waitForText(page, '->ESEMPIO.ZMO');
  await tapKey(page, 'Invio');
  await tapText(page, 'VGA');
  let answered = 0;
  const startMs = Date.now();
  while (!(await lib.screenText(page)).includes(lib.MAIN_MENU) || answered === 0) {
    if (Date.now() - startMs > 200000) lib.fail('the game did not end by touch; answered ' + answered);
    const spoken = await page.evaluate(() => window.zamo.spoken());
    const last = spoken[spoken.length - 1] || '';
    if (/3\) .*/.test(last) && spoken.length !== answered) {
      // The question and its answers are said: the clock runs.
      answered = spoken.length;
      await tapKey(page, '1');
    } else if (await page.evaluate(() => window.zamo.layout().modeHeight === 480) && answered >= 5) {
      await tapKey(page, 'Invio');  // the score pages
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const said = await page.evaluate(() => window.zamo.spoken());
  const questions = said.filter((text) => /1\) .*2\) .*3\) /.test(text));
  if (questions.length !== 5) lib.fail('the live region said ' + questions.length + ' questions: ' + JSON.stringify(said));
  console.log('played by touch: ' + questions.length + ' questions, e.g. "' + questions[0] + '"');

  await browser.close();
  server.close();
  console.log('ok (fits a phone both ways, taps on entries, a whole game by touch)');
})().catch((error) => lib.fail(error.stack || String(error)));
