// The page while a question's time runs (VGA, silent): the program sleeps
// from one step of the countdown to the next (a timer or two for each step,
// not one every few ms), each frame it draws is the few rows of the time box
// that changed, and the canvas shows every pixel as the program drew it, the
// time box among them, at each step.
'use strict';

const path = require('path');
const lib = require('./lib');

const SECONDS = 8;
const WATCHED_MS = 4000;
// The time box stands at the top of the VGA screen, within its first rows.
const TIME_BOX_ROWS = 80;

// Each sleep the host asks the page for and each frame it draws, with the
// page's time, noted by wrapping the page's own functions.
async function noteWork(page) {
  await page.evaluate(() => {
    const core = window.Module.zamoPage;
    const noted = { sleeps: [], frames: [] };
    const sleep = core.sleep;
    core.sleep = (timerMs, wakeOnInput) => {
      noted.sleeps.push({ atMs: performance.now(), timerMs });
      return sleep(timerMs, wakeOnInput);
    };
    const drawFrame = core.drawFrame;
    core.drawFrame = (pointer, w, h, top = 0, bottom = h) => {
      noted.frames.push({ atMs: performance.now(), w, h, top, bottom });
      return drawFrame(pointer, w, h, top, bottom);
    };
    core.noted = noted;
  });
}

async function pixelsUnlikeProgram(page) {
  // The program may be drawing a step at that moment: a second look once it has.
  for (let look = 0; ; ++look) {
    const unlike = await page.evaluate(() => window.zamo.pixelsUnlikeProgram());
    if (unlike === 0 || look === 2) return unlike;
    await new Promise((resolve) => setTimeout(resolve, 150));
  }
}

(async () => {
  lib.needPage();
  const list = path.join(lib.tempDir('countdown'), 'tempo.zmo');
  require('fs').writeFileSync(list, lib.questionFile({ seconds: SECONDS, askCount: 1,
    questions: [{ text: 'Quanto fa 2+2?', answers: ['quattro', 'tre', 'cinque'], correct: 1 }] }));

  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  await lib.uploadFiles(page, [list]);
  await page.focus('#screen');
  await noteWork(page);
  await lib.run(page, [...lib.PLAY_FROM_A, ['until', '->TEMPO.ZMO'], ['key', 'Enter'],
    ['until', 'Scegli la scheda grafica in uso...'], ['key', '4', 'Enter']]);

  // The question is said whole with its time once it is typed out and the time runs.
  const saidMs = Date.now();
  while (!(await page.evaluate((s) => window.zamo.spoken().some((text) => text.endsWith('Tempo: ' + s)), SECONDS))) {
    if (Date.now() - saidMs > 30000) lib.fail('the question was not said with its time within 30 s');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const fromMs = await page.evaluate(() => performance.now());
  const lookAtMs = [500, 1700, 2900];
  for (const ms of lookAtMs) {
    await new Promise((resolve) => setTimeout(resolve, ms - (lookAtMs[lookAtMs.indexOf(ms) - 1] || 0)));
    const unlike = await pixelsUnlikeProgram(page);
    if (unlike !== 0) lib.fail(unlike + ' pixels of the canvas are not as the program drew them, ' + ms + ' ms in');
  }
  await new Promise((resolve) => setTimeout(resolve, WATCHED_MS - lookAtMs[lookAtMs.length - 1]));
  const noted = await page.evaluate((fromMs) => {
    const toMs = performance.now();
    const within = (entry) => entry.atMs >= fromMs && entry.atMs < toMs;
    return { sleeps: window.Module.zamoPage.noted.sleeps.filter(within),
      frames: window.Module.zamoPage.noted.frames.filter(within), ms: toMs - fromMs };
  }, fromMs);

  const seconds = noted.ms / 1000;
  const timers = noted.sleeps.filter((sleep) => sleep.timerMs > 0).length;
  const yields = noted.sleeps.length - timers;
  const steps = Math.floor(seconds);
  console.log('over ' + seconds.toFixed(1) + ' s of the countdown: ' + timers + ' timers, ' + yields +
    ' yields, frames ' + JSON.stringify(noted.frames.map((f) => [f.top, f.bottom])));
  if (timers > 2 * steps + 2 || yields > 2 * steps + 2) {
    lib.fail('the program was woken ' + timers + ' times by a timer and ' + yields +
      ' times by a yield in ' + steps + ' steps of the countdown');
  }
  if (noted.frames.length < steps - 1) lib.fail('the countdown drew ' + noted.frames.length + ' frames in ' + steps + ' steps');
  for (const frame of noted.frames) {
    if (frame.w !== 640 || frame.h !== 480 || frame.top < 0 || frame.bottom > TIME_BOX_ROWS || frame.bottom <= frame.top) {
      lib.fail('a step of the countdown drew the rows ' + frame.top + '-' + frame.bottom + ' of ' + frame.w + '×' + frame.h);
    }
  }

  await browser.close();
  server.close();
  console.log('ok (the countdown: asleep between its steps, each step its own rows, the canvas as the program drew it)');
})().catch((error) => lib.fail(error.stack || String(error)));
