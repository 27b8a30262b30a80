// The live region a screen reader follows, read while the program runs: the
// main menu's title, entry and help line, again as the highlight moves; a
// prompt's question; the editor's field with its label as the cursor comes
// to it; in a game the question with its three answers, the time left with
// its label and then every 5 seconds, the feedback and the score with its
// label.
'use strict';

const fs = require('fs');
const path = require('path');
const lib = require('./lib');

async function waitSaid(page, test, what, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const spoken = await page.evaluate(() => window.zamo.spoken());
    const found = spoken.find(test);
    if (found) return { found, spoken };
    if (Date.now() - start > timeoutMs) lib.fail('the live region never said ' + what + ': ' + JSON.stringify(spoken));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

async function liveRegion(page) {
  return page.$eval('#speech', (element) => ({ text: element.textContent,
    live: element.getAttribute('aria-live'), atomic: element.getAttribute('aria-atomic') }));
}

(async () => {
  lib.needPage();
  const work = lib.tempDir('speech');
  const list = path.join(work, 'capitali.zmo');
  // (The file's texts are code page 437: 0x8A is è.)
  fs.writeFileSync(list, lib.questionFile({ seconds: 11, askCount: 1,
    questions: [{ text: "Qual \u008a la capitale d'Italia?", answers: ['Roma', 'Milano', 'Torino'], correct: 1 }] }));

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  const menu = 'ZAMO MENU. Gioca. Gioca con un elenco di domande residente su disco (creato con "creazione")';
  await waitSaid(page, (text) => text === menu, 'the main menu');
  const region = await liveRegion(page);
  if (region.text !== menu || region.live !== 'polite' || region.atomic !== 'true') {
    lib.fail('the live region holds ' + JSON.stringify(region));
  }
  await lib.pressKey(page, 'Down');
  await waitSaid(page, (text) => text === 'Creazione. Crea un elenco di domande su disco (da utilizzare in "gioca")',
    'the entry the highlight moved to');
  await lib.run(page, [['key', 'Down'], ['key', 'Enter']]);
  // The box's arrow and bars are not read; its two lines are one question.
  await waitSaid(page, (text) => text.startsWith('BACK TO DOS ? [s/n]'), 'the prompt');
  await lib.run(page, [['key', 'n'], ['until', 'Ritorno al DOS']]);

  // The editor: a field with its label when the cursor comes to it.
  await lib.run(page, [['key', '2', 'Enter'], ['until', 'C R E A   M E N U'], ['key', '2', 'Enter'],
    ['until', 'D O M A N D E'], ['key', 'Enter'], ['until', 'DOMANDA NUMERO: 1']]);
  // From the top: each field with its label (an empty one a sentence of its own).
  await waitSaid(page, (text) => text.startsWith('DOMANDA NUMERO: 1. Testo. Risposta 1. Risposta 2.'), 'the editor');
  await lib.typeText(page, 'Chi');
  await lib.pressKey(page, 'Down');
  await waitSaid(page, (text) => text === 'Risposta 1:', 'the answer field');
  await lib.run(page, [['key', 'Esc'], ['until', 'D O M A N D E'], ['key', 'Esc'], ['until', 'C R E A   M E N U'],
    ['key', '8', 'Enter'], ['until', '[s/n]'], ['key', 's'], ['until', lib.MAIN_MENU]]);

  // A game of one question, answered right after the first five seconds.
  await lib.uploadFiles(page, [list]);
  await page.focus('#screen');
  await lib.run(page, [...lib.PLAY_FROM_A, ['until', '->CAPITALI.ZMO'], ['key', 'Enter'],
    ['until', 'Scegli la scheda grafica in uso...'], ['key', '4', 'Enter']]);
  const question = await waitSaid(page, (text) => text.includes("Qual è la capitale d'Italia?"), 'the question');
  // The time with its label the first time, then every 5 seconds alone.
  if (!question.found.endsWith("Qual è la capitale d'Italia? 1) Roma. 2) Milano. 3) Torino. Tempo: 11")) {
    lib.fail('the question is said as ' + JSON.stringify(question.found));
  }
  await waitSaid(page, (text) => text === '10', 'the time left at 10 seconds');
  const five = await waitSaid(page, (text) => text === '5', 'the time left at 5 seconds');
  await lib.pressKey(page, '1');
  await waitSaid(page, (text) => text === 'OK', 'the feedback');
  await waitSaid(page, (text) => text.startsWith('Punti: '), 'the score with its label');
  const countdown = five.spoken.slice(five.spoken.indexOf(question.found) + 1);
  if (JSON.stringify(countdown) !== JSON.stringify(['10', '5'])) {
    lib.fail('the time is said as ' + JSON.stringify(countdown) + ', not every 5 seconds');
  }

  await browser.close();
  server.close();
  console.log('ok (menu, highlight, prompt, editor field, question, time every 5 s, feedback, score)');
})().catch((error) => lib.fail(error.stack || String(error)));
