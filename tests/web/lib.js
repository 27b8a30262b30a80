// What the browser tests share: Chromium through puppeteer-core, a static
// server for the page folder on 127.0.0.1, and the program's screen as text
// and as pixels.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '../..');
const PAGE_DIR = process.env.ZAMO_WEB_PAGE_DIR || path.join(ROOT, 'build-web/page');
const ONE_FILE = process.env.ZAMO_WEB_ONE_FILE || path.join(ROOT, 'build-web/zamo.html');
const CHROMIUM = process.env.ZAMO_CHROMIUM || '/usr/bin/chromium';
const SKIP = 77;

function fail(message) {
  console.error('FAIL: ' + message);
  process.exit(1);
}

function skip(message) {
  console.log('SKIP: ' + message);
  process.exit(SKIP);
}

// A directory of the test's own, removed when the process ends.
function tempDir(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zamo-web-' + name + '-'));
  process.on('exit', () => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

async function launch() {
  if (!fs.existsSync(CHROMIUM)) skip(CHROMIUM + ' is not installed');
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    pipe: true,
    args,
    userDataDir: tempDir('profile'),
  });
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// Serves a folder as any static server would; resolves to its base URL,
// the count of requests served, and close (which cuts every connection too).
function serve(dir) {
  const sockets = new Set();
  let requests = 0;
  const server = http.createServer((request, response) => {
    ++requests;
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: 'http://127.0.0.1:' + server.address().port + '/',
        requests: () => requests,
        close: () => {
          server.close();
          for (const socket of sockets) socket.destroy();
        },
      });
    });
  });
}

function needPage() {
  if (!fs.existsSync(path.join(PAGE_DIR, 'zamo.wasm'))) {
    skip('the page is not built (scripts/build_web.sh): ' + PAGE_DIR);
  }
}

async function newPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('pageerror', (error) => console.error('page error: ' + error.message));
  page.on('console', (message) => {
    if ((message.type() === 'error' || message.type() === 'warn') &&
        !message.text().includes('willReadFrequently')) {
      console.error('page console: ' + message.text());
    }
  });
  return page;
}

async function screenText(page) {
  return page.evaluate(() => (window.zamo ? window.zamo.screenText() : ''));
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  const start = Date.now();
  for (;;) {
    const text = await screenText(page);
    if (test(text)) return text;
    if (Date.now() - start > timeoutMs) {
      fail('waited ' + timeoutMs + ' ms for ' + what + '; the screen shows:\n' + text);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// The main menu comes after the title screen, which a key passes sooner (as
// a person does): while the title shows, a blank is typed now and then; a
// blank in the menu moves nothing.
async function waitForMenu(page, timeoutMs = 60000) {
  const start = Date.now();
  let lastKeyMs = 0;
  for (;;) {
    const text = await screenText(page);
    if (text.includes(MAIN_MENU)) return text;
    const onTitle = text.includes('V 5.0') || text.includes('Tempo di Programmazione');
    if (onTitle && Date.now() - lastKeyMs > 700) {
      await page.keyboard.press('Space');
      lastKeyMs = Date.now();
    }
    if (Date.now() - start > timeoutMs) {
      fail('waited ' + timeoutMs + ' ms for the main menu; the screen shows:\n' + text);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

const waitForText = (page, text, timeoutMs) =>
  text === MAIN_MENU
    ? waitForMenu(page, Math.max(timeoutMs || 0, 60000))
    : waitFor(page, JSON.stringify(text), (screen) => screen.includes(text), timeoutMs);
const waitGone = (page, text, timeoutMs) =>
  waitFor(page, JSON.stringify(text) + ' to go', (screen) => !screen.includes(text), timeoutMs);

const MAIN_MENU = 'Z A M O   M E N U';

// From the main menu to the list picker of drive A:, by Creazione, Disco,
// Carica; and by Gioca (the sound question left with Esc).
const LOAD_FROM_A = [
  ['key', '2', 'Enter'],
  ['until', 'C R E A   M E N U'],
  ['key', '6', 'Enter'],
  ['until', 'D I S C O'],
  ['key', 'Enter'],
  ['until', 'CAMBIO DISK DRIVE DI LAVORO:'],
  ['key', 'a'],
];
const PLAY_FROM_A = [
  ['key', '1', 'Enter'],
  ['until', 'UTILIZZO SUONO (SPEAKER)'],
  ['key', 'Esc'],
  ['until', 'CAMBIO DISK DRIVE DI LAVORO:'],
  ['key', 'a'],
];

// Key names of zamo-script (tests/scenarios) -> puppeteer's.
const KEY_NAMES = {
  Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', Backspace: 'Backspace', Space: 'Space',
  Up: 'ArrowUp', Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home',
  End: 'End', PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};

async function pressKey(page, name) {
  const ctrl = name.startsWith('Ctrl+');
  const base = ctrl ? name.slice(5) : name;
  const key = KEY_NAMES[base] || base;
  if (ctrl) await page.keyboard.down('Control');
  await page.keyboard.press(key);
  if (ctrl) await page.keyboard.up('Control');
}

// Each character as a key press of its own, as a keyboard types it (an
// Italian keyboard has è as one key).
async function typeText(page, text) {
  const session = await page.createCDPSession();
  for (const character of text) {
    await session.send('Input.dispatchKeyEvent', {
      type: 'keyDown', key: character, text: character, unmodifiedText: character,
    });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
  }
  await session.detach();
}

// Runs steps written as zamo-script lines: ['until', TEXT], ['key', NAME...],
// ['text', TEXT], ['gone', TEXT].
async function run(page, steps) {
  for (const [command, ...args] of steps) {
    if (command === 'until') await waitForText(page, args[0]);
    else if (command === 'gone') await waitGone(page, args[0]);
    else if (command === 'key') for (const name of args) await pressKey(page, name);
    else if (command === 'text') await typeText(page, args[0]);
    else fail('unknown step ' + command);
  }
}

// The same steps as a zamo-script script ('gone' has no line there: the
// next 'until' waits as well).
function asScript(steps) {
  return steps
    .filter(([command]) => command !== 'gone')
    .map(([command, ...args]) => command + ' ' + args.join(' '))
    .join('\n') + '\n';
}

// Pixels of the program's picture, in the mode's own coordinates (text
// mode: 640×400), read back from the canvas, which holds the mode with each
// pixel repeated by whole factors across and down.
async function pixels(page, points) {
  return page.evaluate((points) => {
    const canvas = document.getElementById('screen');
    const layout = window.zamo.layout();
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    return points.map(([x, y]) => {
      const at = (Math.floor((y + 0.5) * layout.factorY) * canvas.width +
        Math.floor((x + 0.5) * layout.factorX)) * 4;
      return (image.data[at] << 16) | (image.data[at + 1] << 8) | image.data[at + 2];
    });
  }, points);
}

// The files the panel of drive A: lists, as the program names them.
async function filesOnA(page) {
  return page.$$eval('#files .file-name', (names) => names.map((name) => name.firstChild.textContent));
}

// Files of this computer given to the panel's upload; resolves once they are
// written back to the browser's storage.
async function uploadFiles(page, files) {
  const before = await page.evaluate(() => window.zamo.syncsDone());
  const input = await page.$('#upload-file');
  await input.uploadFile(...files);
  // Polled by time: a tab behind another draws no frames to poll by.
  await page.waitForFunction((before) => window.zamo.syncsDone() > before &&
    !window.zamo.writeBackPending(), { timeout: 10000, polling: 50 }, before).catch(async () => {
    const state = await page.evaluate(() => ({ persistent: window.zamo.persistent(),
      syncs: window.zamo.syncsDone(), pending: window.zamo.writeBackPending(), files: window.zamo.files(),
      status: document.getElementById('status').textContent, dialog: document.getElementById('ask').open }));
    fail('the upload of ' + files.join(', ') + ' was not written back: ' + JSON.stringify(state));
  });
}

// Clicks a button of the panel's row of a file: 'Scarica', 'Rinomina' or 'Elimina'.
async function clickFileButton(page, action, name) {
  const button = await page.$('#files button[aria-label="' + action + ' ' + name.replace(/\\/g, '\\\\') + '"]');
  if (!button) fail('no button "' + action + '" for ' + name + '; A: lists ' + (await filesOnA(page)));
  await button.click();
}

// The colour of a text cell's left edge (column, row 1-based): its paper
// wherever the glyph leaves the first pixel column blank.
async function cellPaper(page, column, row) {
  const [colour] = await pixels(page, [[(column - 1) * 8, (row - 1) * 16 + 1]]);
  return colour;
}

// A question file of our own (code page 437 texts in ASCII): the header with
// the time text and the questions a game asks, then one record a question.
function questionFile({ seconds, askCount, questions }) {
  const record = (text, a1, a2, a3, last) => {
    const out = Buffer.alloc(350, 0x20);
    let at = 0;
    for (const [value, capacity] of [[text, 255], [a1, 30], [a2, 30], [a3, 30]]) {
      out[at] = value.length;
      out.write(value, at + 1, 'latin1');
      at += capacity + 1;
    }
    out[349] = last;
    return out;
  };
  const header = record(String(seconds * 100), 'ZAMO V5.0 - Edizione per Linux', 'Data:  5/ 3/1994', '', askCount);
  return Buffer.concat([header, ...questions.map((q) => record(q.text, ...q.answers, q.correct))]);
}

function hex(colour) {
  return '0x' + colour.toString(16).padStart(6, '0');
}

// axe-core's check of a page: fails the test with every violation.
async function axe(page, what) {
  const script = require.resolve('axe-core/axe.min.js');
  if (!(await page.evaluate(() => !!window.axe))) await page.addScriptTag({ path: script });
  const result = await page.evaluate(async () => {
    const report = await window.axe.run(document, { resultTypes: ['violations'] });
    return report.violations.map((v) => v.id + ' (' + v.impact + '): ' +
      v.nodes.map((n) => n.target.join(' ')).join(', '));
  });
  if (result.length) fail('axe-core, ' + what + ':\n  ' + result.join('\n  '));
  console.log('axe-core, ' + what + ': no violations');
}

module.exports = {
  ROOT, PAGE_DIR, ONE_FILE, SKIP, MAIN_MENU, LOAD_FROM_A, PLAY_FROM_A,
  fail, skip, tempDir, launch, serve, needPage, newPage, screenText, waitFor, waitForText,
  waitGone, pressKey, typeText, run, asScript, pixels, cellPaper, questionFile, hex,
  filesOnA, uploadFiles, clickFileButton, axe,
};
