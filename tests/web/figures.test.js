// The page's figures: its sizes, the time from opening it (served and from
// file://) to the program running, to its first frame and to the main menu,
// and the CPU the tab takes while the main menu waits (below 1% of a core,
// from the page's task time over 10 s), with the whole of Chromium's
// processes beside it. The editor, whose cursor blinks, is measured too, and
// a question of the game on VGA while its time runs (silent, then with the
// speaker's ticks): the tab's CPU, how often the program was woken (a timer
// or a bare yield to the browser) and the frames and pixel rows drawn, each
// a second.
'use strict';

const fs = require('fs');
const path = require('path');
const url = require('url');
const lib = require('./lib');

const IDLE_MS = 10000;
const QUESTION_MS = 10000;

function folderBytes(dir) {
  return fs.readdirSync(dir).reduce((sum, name) => {
    const file = path.join(dir, name);
    return sum + (fs.statSync(file).isDirectory() ? folderBytes(file) : fs.statSync(file).size);
  }, 0);
}

// CPU time (ms) of each process of a tree, from /proc: pid -> ms.
function treeCpuMs(rootPid) {
  const ticks = 100;  // USER_HZ on Linux
  const children = {};
  const cpu = {};
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      (children[parent] = children[parent] || []).push(Number(entry));
      cpu[entry] = (Number(fields[11]) + Number(fields[12])) * (1000 / ticks);
    } catch (error) {
      // A process that ended meanwhile.
    }
  }
  const tree = {};
  const walk = (pid) => {
    tree[pid] = cpu[pid] || 0;
    for (const child of children[pid] || []) walk(child);
  };
  walk(rootPid);
  return tree;
}

// The CPU the tree spent between two readings: a process that ended
// meanwhile is left out (its time is gone from /proc), one that began counts whole.
function cpuSpentMs(before, after) {
  let spent = 0;
  for (const pid of Object.keys(after)) spent += after[pid] - (before[pid] || 0);
  return spent;
}

// What the page does meanwhile: the program's sleeps as the host asks the
// page for them (a timer, or a bare yield when no time is asked or input is
// waiting), the frames it draws and their pixel rows. Counted from the page's
// own functions, wrapped once in the tab.
async function countWork(page) {
  await page.evaluate(() => {
    const core = window.Module.zamoPage;
    if (core.workCounts) return;
    const counts = { timers: 0, yields: 0, frames: 0, rows: 0 };
    const sleep = core.sleep;
    core.sleep = (timerMs, wakeOnInput) => {
      if (timerMs > 0) ++counts.timers;
      else ++counts.yields;
      return sleep(timerMs, wakeOnInput);
    };
    const drawFrame = core.drawFrame;
    core.drawFrame = (pointer, w, h, top = 0, bottom = h) => {
      ++counts.frames;
      counts.rows += bottom - top;
      return drawFrame(pointer, w, h, top, bottom);
    };
    core.workCounts = () => Object.assign({}, counts);
  });
}

// The tab's CPU and its work each second over ms.
async function work(page, browser, ms) {
  await countWork(page);
  const before = await page.metrics();
  const countsBefore = await page.evaluate(() => window.Module.zamoPage.workCounts());
  const processBefore = treeCpuMs(browser.process().pid);
  await new Promise((resolve) => setTimeout(resolve, ms));
  const after = await page.metrics();
  const counts = await page.evaluate(() => window.Module.zamoPage.workCounts());
  const processAfter = treeCpuMs(browser.process().pid);
  const perSecond = (name) => ((counts[name] - countsBefore[name]) * 1000) / ms;
  return {
    tab: ((after.TaskDuration - before.TaskDuration) * 1000 * 100) / ms,
    chromium: (cpuSpentMs(processBefore, processAfter) * 100) / ms,
    timers: perSecond('timers'),
    yields: perSecond('yields'),
    frames: perSecond('frames'),
    rows: perSecond('rows'),
  };
}

// A screen that waits, from a second after it came.
async function idleWork(page, browser) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return work(page, browser, IDLE_MS);
}

function workLine(what, seconds, w) {
  return what + ', ' + seconds + ' s: the tab ' + w.tab.toFixed(2) + '% of a core; all of Chromium ' +
    w.chromium.toFixed(2) + '%; each second ' + w.timers.toFixed(1) + ' timers, ' + w.yields.toFixed(1) +
    ' yields, ' + w.frames.toFixed(1) + ' frames, ' + w.rows.toFixed(0) + ' rows';
}

// A question on VGA whose time runs for 99 s: measured from a second after
// the page says it whole with its time, so the question is typed out.
async function questionWork(page, browser, sound) {
  // The live region keeps what it said before: only a new saying counts.
  const saidWithTime = () => page.evaluate(() => window.zamo.spoken().filter((text) => text.endsWith('Tempo: 99')).length);
  const saidBefore = await saidWithTime();
  await lib.run(page, [['until', lib.MAIN_MENU], ['key', '1', 'Enter'], ['until', 'UTILIZZO SUONO (SPEAKER)'],
    ['key', sound ? 's' : 'Esc'], ['until', 'CAMBIO DISK DRIVE DI LAVORO:'], ['key', 'a'],
    ['until', '->LUNGA.ZMO'], ['key', 'Enter'], ['until', 'Scegli la scheda grafica in uso...'],
    ['key', '4', 'Enter']]);
  const start = Date.now();
  while ((await saidWithTime()) <= saidBefore) {
    if (Date.now() - start > 30000) lib.fail('the question was not said with its time within 30 s');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const measured = await work(page, browser, QUESTION_MS);
  // Esc gives the question up; the score pages lead back to the main menu.
  await lib.pressKey(page, 'Escape');
  const leaveMs = Date.now();
  while (!(await lib.screenText(page)).includes(lib.MAIN_MENU)) {
    if (Date.now() - leaveMs > 60000) lib.fail('the score pages did not lead back to the main menu');
    await lib.pressKey(page, 'Space');
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }
  return measured;
}

(async () => {
  lib.needPage();
  const kib = (bytes) => (bytes / 1024).toFixed(0) + ' KiB';
  console.log('zamo.wasm: ' + kib(fs.statSync(path.join(lib.PAGE_DIR, 'zamo.wasm')).size) +
    '; the page folder: ' + kib(folderBytes(lib.PAGE_DIR)) +
    '; zamo.html: ' + kib(fs.statSync(lib.ONE_FILE).size));

  // Opening it, served and from file://: to the program running ("ready"),
  // to its first frame (the start message), to the main menu.
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  for (const [form, address] of [['served', server.url], ['file://', url.pathToFileURL(lib.ONE_FILE).href]]) {
    const tab = await lib.newPage(browser);
    await tab.goto(address);
    await tab.waitForFunction(() => window.zamo && window.zamo.ready(), { timeout: 10000, polling: 5 });
    await lib.waitForText(tab, lib.MAIN_MENU, 15000);
    const menuMs = await tab.evaluate(() => performance.now());
    const times = await tab.evaluate(() => window.zamo.timings());
    console.log(form + ': ready after ' + times.readyMs.toFixed(0) + ' ms, the first frame after ' +
      times.firstFrameMs.toFixed(0) + ' ms, the main menu after ' + menuMs.toFixed(0) +
      ' ms (its start message lasts 3,988 ms)');
    await tab.close();
  }
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.waitForText(page, lib.MAIN_MENU, 15000);

  const menu = await idleWork(page, browser);
  console.log(workLine('main menu waiting', IDLE_MS / 1000, menu));

  await lib.run(page, [['key', '2', 'Enter'], ['until', 'C R E A   M E N U'], ['key', '2', 'Enter'],
    ['until', 'D O M A N D E'], ['key', 'Enter'], ['until', 'DOMANDA NUMERO: 1']]);
  const editor = await idleWork(page, browser);
  console.log(workLine('editor waiting (its cursor blinking)', IDLE_MS / 1000, editor));

  // A game's question, its time running.
  await lib.run(page, [['key', 'Esc'], ['until', 'D O M A N D E'], ['key', 'Esc'], ['until', 'C R E A   M E N U'],
    ['key', '8', 'Enter'], ['until', '[s/n]'], ['key', 's'], ['until', lib.MAIN_MENU]]);
  const list = path.join(lib.tempDir('figures'), 'lunga.zmo');
  fs.writeFileSync(list, lib.questionFile({ seconds: 99, askCount: 1,
    questions: [{ text: 'Quanto fa 1+1?', answers: ['due', 'tre', 'uno'], correct: 1 }] }));
  await lib.uploadFiles(page, [list]);
  await page.focus('#screen');
  for (const sound of [false, true]) {
    const question = await questionWork(page, browser, sound);
    console.log(workLine('a question of the game, its time running ' + (sound ? 'with' : 'without') +
      ' the speaker', QUESTION_MS / 1000, question));
  }

  await browser.close();
  server.close();
  if (menu.tab >= 1) lib.fail('the waiting main menu takes ' + menu.tab.toFixed(2) + '% of a core');
  console.log('ok (figures)');
})().catch((error) => lib.fail(error.stack || String(error)));
