// The page's figures: its sizes, the time from opening it (served and from
// file://) to the program running, to its first frame and to the main menu,
// and the CPU the tab takes while the main menu waits (below 1% of a core,
// from the page's task time over 10 s), with the whole of Chromium's
// processes beside it. The editor, whose cursor blinks, is measured too.
'use strict';

const fs = require('fs');
const path = require('path');
const url = require('url');
const lib = require('./lib');

const IDLE_MS = 10000;

function folderBytes(dir) {
  return fs.readdirSync(dir).reduce((sum, name) => {
    const file = path.join(dir, name);
    return sum + (fs.statSync(file).isDirectory() ? folderBytes(file) : fs.statSync(file).size);
  }, 0);
}

// CPU time (ms) of a process and all its descendants, from /proc.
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
  let total = 0;
  const walk = (pid) => {
    total += cpu[pid] || 0;
    for (const child of children[pid] || []) walk(child);
  };
  walk(rootPid);
  return total;
}

async function idleCpu(page, browser) {
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const before = await page.metrics();
  const processBefore = treeCpuMs(browser.process().pid);
  await new Promise((resolve) => setTimeout(resolve, IDLE_MS));
  const after = await page.metrics();
  const processAfter = treeCpuMs(browser.process().pid);
  return {
    tab: ((after.TaskDuration - before.TaskDuration) * 1000 * 100) / IDLE_MS,
    chromium: ((processAfter - processBefore) * 100) / IDLE_MS,
  };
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

  const menu = await idleCpu(page, browser);
  console.log('main menu waiting, ' + IDLE_MS / 1000 + ' s: the tab ' + menu.tab.toFixed(2) +
    '% of a core; all of Chromium ' + menu.chromium.toFixed(2) + '%');

  await lib.run(page, [['key', '2', 'Enter'], ['until', 'C R E A   M E N U'], ['key', '2', 'Enter'],
    ['until', 'D O M A N D E'], ['key', 'Enter'], ['until', 'DOMANDA NUMERO: 1']]);
  const editor = await idleCpu(page, browser);
  console.log('editor waiting (its cursor blinking), ' + IDLE_MS / 1000 + ' s: the tab ' +
    editor.tab.toFixed(2) + '% of a core; all of Chromium ' + editor.chromium.toFixed(2) + '%');

  await browser.close();
  server.close();
  if (menu.tab >= 1) lib.fail('the waiting main menu takes ' + menu.tab.toFixed(2) + '% of a core');
  console.log('ok (figures)');
})().catch((error) => lib.fail(error.stack || String(error)));
