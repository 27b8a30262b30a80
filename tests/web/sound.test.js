// The speaker: a square wave in WebAudio, started by the first key, playing
// the menu's click (700, 250 and 100 Hz) when the highlight moves; and a page
// whose browser refuses sound goes on silent, without an error.
'use strict';

const lib = require('./lib');

async function openMenu(browser, server, prepare) {
  const page = await lib.newPage(browser);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(prepare);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 15000);
  return { page, errors };
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();

  // What the page asks of WebAudio: the oscillator's type and every value set.
  const heard = await openMenu(browser, server, () => {
    window.speakerLog = [];
    const setValue = AudioParam.prototype.setValueAtTime;
    AudioParam.prototype.setValueAtTime = function (value, time) {
      window.speakerLog.push(Math.round(value * 100) / 100);
      return setValue.call(this, value, time);
    };
    const createOscillator = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const oscillator = createOscillator.call(this);
      window.speakerOscillator = oscillator;
      return oscillator;
    };
  });
  await lib.pressKey(heard.page, 'Down');
  await lib.waitForText(heard.page, 'Crea un elenco di domande su disco');
  await new Promise((resolve) => setTimeout(resolve, 300));
  const log = await heard.page.evaluate(() => window.speakerLog);
  const type = await heard.page.evaluate(() => window.speakerOscillator && window.speakerOscillator.type);
  if (type !== 'square') lib.fail('the speaker is not a square wave: ' + type);
  const tones = log.filter((value) => value >= 20);
  if (JSON.stringify(tones) !== JSON.stringify([700, 250, 100])) lib.fail('the click played ' + log);
  if (log[log.length - 1] !== 0) lib.fail('the speaker was left sounding: ' + log);

  // A browser that refuses sound.
  const silent = await openMenu(browser, server, () => {
    window.AudioContext = function () {
      throw new Error('sound refused');
    };
  });
  await lib.pressKey(silent.page, 'Down');
  await lib.waitForText(silent.page, 'Crea un elenco di domande su disco');
  await lib.pressKey(silent.page, 'Up');
  await lib.waitForText(silent.page, 'Gioca con un elenco di domande');
  if (silent.errors.length) lib.fail('errors without sound: ' + silent.errors.join('; '));

  await browser.close();
  server.close();
  console.log('ok (a square wave after the first key; silent without error when refused)');
})().catch((error) => lib.fail(error.stack || String(error)));
