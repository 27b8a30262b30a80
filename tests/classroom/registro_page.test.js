// The "Registro" page in Debian's Chromium, on a laptop and on a phone: the
// classes, a class with its games and pupils, a pupil's marks and trend, the
// questions the class gets wrong, the download's address; a wrong secret
// shows no data; a reload keeps the view; axe-core finds nothing wrong.
// Every request the page makes is answered by the server's own routes over
// a sample register (registro_writer route), with no network at all.
//   registro_page.test.js REGISTRO_WRITER [SCREENSHOT_DIR]
'use strict';

const childProcess = require('child_process');
const path = require('path');
const lib = require('../web/lib');

const [writer, shotDir] = process.argv.slice(2);
const SECRET = '0123456789abcdef0123456789abcdef';
const BASE = 'http://127.0.0.1:9/';  // never reached: every request is answered here
const PHONE = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const dir = lib.tempDir('registro');
const file = path.join(dir, 'registro.sqlite');
childProcess.execFileSync(writer, ['sample', file]);

function reply(url) {
  const target = url.slice(BASE.length - 1).split('#')[0];
  const out = childProcess.execFileSync(writer, ['route', file, SECRET, target], { maxBuffer: 1 << 24 });
  const first = out.indexOf(10), second = out.indexOf(10, first + 1);
  return {
    status: Number(out.subarray(0, first).toString()),
    contentType: out.subarray(first + 1, second).toString(),
    body: out.subarray(second + 1),
  };
}

async function device(browser, viewport) {
  const page = await lib.newPage(await browser.createBrowserContext());
  if (viewport) await page.setViewport(viewport);
  // axe-core is put into the page by the test: its own policy would refuse it.
  await page.setBypassCSP(true);
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (!request.url().startsWith(BASE)) { request.abort(); return; }
    request.respond(reply(request.url()));
  });
  return page;
}

async function shows(page, text) {
  try {
    await page.waitForFunction((t) => document.body.textContent.includes(t), { timeout: 15000, polling: 50 }, text);
  } catch (e) {
    lib.fail('waited for ' + JSON.stringify(text) + '; the page shows:\n' + await page.evaluate(() => document.body.innerText));
  }
}

// Waits for the view whose title is text.
async function titled(page, text) {
  try {
    await page.waitForFunction((t) => {
      const title = document.getElementById('view-title');
      return title && title.textContent === t;
    }, { timeout: 15000, polling: 50 }, text);
  } catch (e) {
    lib.fail('waited for the view ' + JSON.stringify(text) + '; the page shows:\n' + await page.evaluate(() => document.body.innerText));
  }
}

async function shot(page, name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name + '.png'), fullPage: true });
}

async function clickButton(page, label) {
  const handle = await page.evaluateHandle((l) =>
    [...document.querySelectorAll('button')].find((b) => b.textContent === l), label);
  if (!handle.asElement()) lib.fail('no button ' + JSON.stringify(label));
  await handle.asElement().click();
}

async function noSideScroll(page, what) {
  const wide = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  if (wide > 0) lib.fail(what + ': the page is ' + wide + ' px wider than the phone');
}

(async () => {
  const browser = await lib.launch();
  const teacher = await device(browser, { width: 1280, height: 800 });
  await teacher.goto(BASE + 'registro#k=' + SECRET);
  await shows(teacher, 'Le classi del registro');
  await lib.axe(teacher, 'the classes');

  await clickButton(teacher, '3A');
  await titled(teacher, 'Classe 3A');
  await shows(teacher, 'Chi ha giocato il 2026-03-06 09:00');
  const link = await teacher.$eval('a.download', (a) => a.getAttribute('href'));
  if (link !== '/registro/voti.csv?k=' + SECRET + '&classe=1') lib.fail('the download: ' + link);
  const csv = reply(BASE + link.slice(1));
  if (csv.status !== 200 || !csv.body.toString().includes('Anna Rossi;10;3000;5;1500;7,50')) {
    lib.fail('the download gives ' + csv.status + ': ' + csv.body);
  }
  await lib.axe(teacher, 'a class');
  await shot(teacher, 'registro-classe');

  await clickButton(teacher, 'Nicolò Bianchi');
  await shows(teacher, 'Andamento: in salita');
  await shows(teacher, 'Tempo in più: +50%');
  await lib.axe(teacher, 'a pupil');
  await shot(teacher, 'registro-alunno');
  // A reload keeps the view; Back goes to the class.
  await teacher.reload();
  await titled(teacher, 'Alunno Nicolò Bianchi');
  await teacher.goBack();
  await titled(teacher, 'Classe 3A');

  await clickButton(teacher, 'VERIFICA.ZMO');
  await shows(teacher, 'La risposta sbagliata scelta di più: 3 "5" (3 volte).');
  await lib.axe(teacher, 'the questions');
  await shot(teacher, 'registro-domande');

  const phone = await device(browser, PHONE);
  await phone.goto(BASE + 'registro#k=' + SECRET + '&classe=1');
  await shows(phone, 'Alunni della classe 3A');
  await noSideScroll(phone, 'a class on a phone');
  await lib.axe(phone, 'a class on a phone');
  await shot(phone, 'registro-telefono');
  await phone.goto(BASE + 'registro#k=' + SECRET + '&elenco=VERIFICA.ZMO&classe=1');
  await shows(phone, 'Prima le domande con meno risposte giuste.');
  await noSideScroll(phone, 'the questions on a phone');

  const stranger = await device(browser);
  await stranger.goto(BASE + 'registro#k=' + SECRET.replace('0', '1') + '&classe=1');
  await shows(stranger, 'La chiave non è giusta');
  const text = await stranger.evaluate(() => document.body.innerText);
  if (text.includes('Anna')) lib.fail('a wrong secret shows a name');
  await stranger.goto(BASE + 'registro');
  await shows(stranger, 'Manca la chiave dell\'insegnante');
  await lib.axe(stranger, 'no secret');

  await browser.close();
  console.log('the register\'s page: every view, a phone, a wrong secret');
  process.exit(0);
})().catch((error) => lib.fail(error.stack || String(error)));
