// A whole game in Debian's Chromium: one teacher's screen and five pupils'
// pages (one of them on a phone, by touch) play two questions to the podium;
// one pupil reloads the page in the middle and comes back as the same player;
// one pupil's connection goes through a proxy that cuts it in the middle of
// a question, and the tap made meanwhile is taken when it comes back; the
// teacher's screen, through a proxy of its own, comes back at once after a
// cut; the teacher takes one pupil out, asked first; a name that looks like
// HTML stays text; the teacher's secret is never in the address bar;
// axe-core finds nothing wrong with any screen; the results file beside the
// list is checked against what was played, and is all the program stored.
// Everything over 127.0.0.1.
//   browser.test.js ZAMO_CLASSE [SCREENSHOT_DIR]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const lib = require('../web/lib');

const [zamoClasse, shotDir] = process.argv.slice(2);
const SECONDS = 20;

// Two questions and an incomplete one, which the game leaves out.
const QUESTIONS = [
  { text: 'Quanto fa 2+2?', answers: ['3', '4', '5'], correct: 2 },
  { text: 'Senza risposte', answers: ['', '', ''], correct: 0 },
  { text: 'Capitale d\'Italia?', answers: ['Roma', 'Milano', 'Napoli'], correct: 1 },
];
const PHONE = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const HTML_NAME = '<img src=x>';  // 16 characters at most

function startServer(list) {
  const child = childProcess.spawn(zamoClasse, [list, '--local', '--port', '0', '--no-browser'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  process.on('exit', () => child.kill());
  return new Promise((resolve, reject) => {
    let output = '';
    const timer = setTimeout(() => reject(new Error('zamo-classe printed:\n' + output)), 10000);
    child.stdout.on('data', (chunk) => {
      output += chunk;
      const teacher = /(http:\/\/127\.0\.0\.1:\d+\/)insegnante#k=([0-9a-f]{32})/.exec(output);
      const pin = /PIN della partita: (\d{6})/.exec(output);
      if (teacher && pin) {
        clearTimeout(timer);
        resolve({ child, base: teacher[1], teacher: teacher[0], pin: pin[1], output });
      }
    });
    child.on('exit', (code) => reject(new Error('zamo-classe ended with ' + code + ':\n' + output)));
  });
}

// A TCP proxy on 127.0.0.1 to the server: what a Wi-Fi is to a phone. cut()
// drops every connection through it and refuses new ones until restore().
function proxy(port) {
  const open = new Set();
  let cut = false;
  let refused = 0;
  const server = net.createServer((client) => {
    if (cut) {
      ++refused;
      client.destroy();
      return;
    }
    const upstream = net.connect(port, '127.0.0.1');
    const end = () => {
      client.destroy();
      upstream.destroy();
      open.delete(client);
    };
    open.add(client);
    client.pipe(upstream);
    upstream.pipe(client);
    for (const s of [client, upstream]) {
      s.on('error', end);
      s.on('close', end);
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    base: 'http://127.0.0.1:' + server.address().port + '/',
    cut() {
      cut = true;
      refused = 0;
      for (const s of open) s.destroy();
    },
    restore() { cut = false; },
    refused: () => refused,
  })));
}

async function waitUntil(page, what, test, arg, timeoutMs = 15000) {
  try {
    return await page.waitForFunction(test, { timeout: timeoutMs, polling: 50 }, arg);
  } catch (e) {
    const text = await page.evaluate(() => document.body.innerText);
    lib.fail('waited for ' + what + '; the page shows:\n' + text);
  }
}

const shows = (page, text, timeoutMs) =>
  waitUntil(page, JSON.stringify(text), (t) => document.body.innerText.includes(t), text, timeoutMs);

async function shot(page, name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name + '.png') });
}

async function join(page, base, pin, name) {
  await page.goto(base);
  await page.waitForSelector('#pin');
  await page.type('#pin', pin);
  await page.type('#name', name);
  await page.click('button[type=submit]');
  await shows(page, 'Sei dentro!');
}

// Taps (or clicks) answer choice, and waits for the verdict.
async function answer(page, choice, byTouch) {
  const selector = '.answer[data-choice="' + choice + '"]';
  await page.waitForSelector(selector + ':not([disabled])');
  if (byTouch) await page.tap(selector); else await page.click(selector);
  // The verdict stands under the question, and on the right answer's screen
  // that follows when this was the last answer.
  await waitUntil(page, 'the verdict', () => {
    const verdict = document.querySelector('.verdict');
    return verdict && /Giusto|Sbagliato/.test(verdict.textContent);
  });
  return page.$eval('.verdict', (v) => v.textContent);
}

async function questionShown(page, text) {
  await shows(page, text);
  return page.$eval('h2', (h) => h.textContent);
}

function points(csvTime, right) {
  return right ? 100 * Math.max(0, SECONDS - Math.floor(csvTime / 1000)) : 0;
}

(async () => {
  if (!zamoClasse || !fs.existsSync(zamoClasse)) lib.fail('no zamo-classe at ' + zamoClasse);
  const work = lib.tempDir('classe');
  const list = path.join(work, 'VERIFICA.ZMO');
  fs.writeFileSync(list, lib.questionFile({ seconds: SECONDS, askCount: 2, questions: QUESTIONS }));
  const server = await startServer(list);
  if (!server.output.includes('Lasciate fuori perché incomplete: la domanda 2')) {
    lib.fail('the terminal does not name the incomplete question:\n' + server.output);
  }
  const browser = await lib.launch();
  // Every page a device of its own: its own window (none held back as a tab
  // in the background would be) and its own storage.
  // axe-core is put into the pages by the test: their own policy would refuse it.
  const device = async () => {
    const page = await lib.newPage(await browser.createBrowserContext());
    await page.setBypassCSP(true);
    return page;
  };
  const teacher = await device();
  await teacher.setViewport({ width: 1280, height: 800 });
  const secret = server.teacher.split('#k=')[1];
  const teacherLine = await proxy(Number(/:(\d+)\//.exec(server.base)[1]));
  await teacher.goto(teacherLine.base + 'insegnante#k=' + secret);
  await shows(teacher, server.pin);
  await shows(teacher, 'Lasciate fuori perché incomplete: la domanda 2.');
  // The secret is taken out of the address bar and out of the page, and a
  // reload still finds it.
  const secretShown = async () => teacher.evaluate((k) => location.href.includes(k) ||
    document.documentElement.outerHTML.includes(k), secret);
  if (await secretShown()) lib.fail('the secret shows: ' + teacher.url());
  await teacher.reload();
  await shows(teacher, server.pin);
  if (await secretShown()) lib.fail('the secret shows after a reload: ' + teacher.url());
  // Its connection cut for a while: it tries again every fraction of a
  // second, not ever more rarely, and is back as soon as it can be.
  teacherLine.cut();
  await shows(teacher, 'Connessione persa con zamo-classe');
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const tries = teacherLine.refused();
  teacherLine.restore();
  const cutEnded = Date.now();
  await shows(teacher, 'Gli alunni aprono');
  console.log('the teacher\'s screen: ' + tries + ' tries in a cut of 3 s, back ' +
    (Date.now() - cutEnded) + ' ms after it');
  if (tries < 5) lib.fail('the teacher\'s screen tried ' + tries + ' times in 3 s');

  const anna = await device();
  const bruno = await device();
  const carla = await device();
  const dario = await device();
  const elena = await device();
  await carla.setViewport(PHONE);
  await dario.setViewport(PHONE);
  const darioLine = await proxy(Number(/:(\d+)\//.exec(server.base)[1]));
  await join(anna, server.base, server.pin, 'Anna');
  await join(bruno, server.base, server.pin, HTML_NAME);
  await join(dario, darioLine.base, server.pin, 'Dario');
  await join(elena, server.base, server.pin, 'Elena');
  // The same name again is refused, in any case.
  await carla.goto(server.base);
  await carla.waitForSelector('#pin');
  await carla.type('#pin', server.pin);
  await carla.type('#name', 'anna');
  await carla.tap('button[type=submit]');
  await shows(carla, 'Questo nome c\'è già');
  await lib.axe(carla, 'the join form on a phone, its problem said');
  await carla.$eval('#name', (input) => { input.value = ''; });
  await carla.type('#name', 'Carla');
  await carla.tap('button[type=submit]');
  await shows(carla, 'Sei dentro!');
  await shows(teacher, 'A L U N N I (5)');
  // A name is text on every screen: no element made of it, no script run.
  const injected = await teacher.evaluate((name) => ({
    asText: document.body.innerText.includes(name),
    images: document.querySelectorAll('img:not(.qr)').length,
  }), HTML_NAME);
  if (!injected.asText || injected.images !== 0) {
    lib.fail('the HTML name was not shown as text: ' + JSON.stringify(injected));
  }
  await shot(teacher, 'classe_insegnante_attesa');
  await lib.axe(teacher, 'the teacher\'s lobby');
  await lib.axe(anna, 'a pupil waiting');

  // Question 1: the order is random; each page shows which one it is.
  const order = [];
  await teacher.click('.bar-button');
  for (const k of [1, 2]) {
    await shows(teacher, 'Domanda ' + k + ' di 2');
    const text = await teacher.$eval('.question', (q) => q.textContent);
    // A short last word comes bound to the one before it by a no-break space.
    const q = QUESTIONS.find((item) => item.text === text.replace(/\u00a0/g, ' '));
    if (!q) lib.fail('the teacher shows an unknown question: ' + text);
    order.push(q);
    const wrong = q.correct % 3 + 1;
    if (k === 1) {
      await shows(carla, text);
      // Both countdowns show the server's seconds, counting down from SECONDS.
      for (const page of [carla, teacher]) {
        const shown = await page.$eval('.clock', (c) => c.textContent);
        if (!/^\d+$/.test(shown) || Number(shown) > SECONDS || Number(shown) < SECONDS - 5) {
          lib.fail('a countdown of ' + SECONDS + ' s shows "' + shown + '" at the start');
        }
      }
      await shot(carla, 'classe_alunno_domanda');
      await shot(teacher, 'classe_insegnante_domanda');
      await lib.axe(carla, 'a question on a phone');
      await lib.axe(teacher, 'a question on the projector');
      const verdicts = [await answer(carla, q.correct, true)];
      await shot(carla, 'classe_alunno_risposta');
      await lib.axe(carla, 'an answer given on a phone');
      verdicts.push(await answer(anna, q.correct, false), await answer(bruno, wrong, false));
      verdicts.push(await answer(dario, q.correct, true), await answer(elena, wrong, false));
      if (!/Giusto/.test(verdicts[0]) || !/Giusto/.test(verdicts[1]) || !/Sbagliato/.test(verdicts[2]) ||
          !/Giusto/.test(verdicts[3]) || !/Sbagliato/.test(verdicts[4])) {
        lib.fail('verdicts: ' + verdicts.join(' / '));
      }
    } else {
      // Dario's Wi-Fi drops in the middle of the question; he taps while it
      // is away: his page says the answer is on its way, and nothing more.
      await shows(dario, text);
      darioLine.cut();
      await shows(dario, 'Connessione persa');
      const tapped = '.answer[data-choice="' + q.correct + '"]';
      await dario.tap(tapped);
      await shows(dario, 'invio…');
      const sending = await dario.$eval(tapped, (b) => b.className);
      if (!/sending/.test(sending)) lib.fail('the tapped answer shows as ' + sending);
      await shot(dario, 'classe_alunno_invio');
      await lib.axe(dario, 'an answer on its way on a phone');
      await new Promise((resolve) => setTimeout(resolve, 1500));
      if (!(await dario.$eval('#verdict', (v) => v.textContent)).includes('invio…')) {
        lib.fail('the answer shows as taken with the connection away');
      }
      // The Wi-Fi is back and the browser says so: the tap goes at once.
      darioLine.restore();
      const back = Date.now();
      await dario.setOfflineMode(true);
      await dario.setOfflineMode(false);
      await waitUntil(dario, 'the verdict after the cut', () => /Giusto/.test(document.querySelector('#verdict').textContent));
      console.log('a tap made with the connection away: taken ' + (Date.now() - back) +
        ' ms after the connection came back');
      await shows(bruno, text);
      await answer(anna, wrong, false);
      // Bruno's page reloads before he answers: it comes back as him, with
      // his points, on the open question.
      const before = await bruno.$eval('#score', (s) => s.textContent);
      await bruno.reload();
      await shows(bruno, text);
      const after = await bruno.$eval('#score', (s) => s.textContent);
      if (after !== before) lib.fail('after the reload: ' + after + ', before: ' + before);
      await answer(bruno, q.correct, false);
      await answer(carla, q.correct, true);
    }
    // Everybody answered: the right answer and the counts at once.
    await shows(teacher, 'La risposta giusta è la ' + q.correct);
    if (k === 1) {
      await shot(teacher, 'classe_insegnante_risposte');
      await lib.axe(teacher, 'the right answer and the counts');
    }
    await teacher.click('.bar-button');
    if (k === 1) {
      await shows(teacher, 'C L A S S I F I C A');
      await shows(anna, 'Classifica');
      await lib.axe(teacher, 'the ranking');
      // Elena is taken out: × asks first, "No" keeps her, "Sì, togli" does it.
      await teacher.click('#pupils summary');
      await teacher.click('button[aria-label="Togli Elena"]');
      await shows(teacher, 'Togliere dalla partita?');
      await lib.axe(teacher, 'asking before a pupil is taken out');
      const focused = await teacher.evaluate(() => document.activeElement.textContent);
      if (focused !== 'No') lib.fail('the question of a removal has the focus on ' + focused);
      await teacher.click('.confirm .no');
      await waitUntil(teacher, 'the question gone', () => !document.querySelector('.confirm'));
      await teacher.click('button[aria-label="Togli Elena"]');
      await teacher.click('.confirm .yes');
      await shows(teacher, '4 alunni');
      await shows(elena, 'L\'insegnante ti ha tolto dalla partita.');
      await teacher.click('.bar-button');
    }
  }
  await shows(teacher, 'P O D I O');
  await shows(carla, 'Fine della partita');
  await shot(teacher, 'classe_insegnante_podio');
  await lib.axe(teacher, 'the podium');
  await lib.axe(carla, 'the end on a phone');

  // The results file beside the list: one row a pupil, each answer with its
  // time, the points they make.
  // It is all the program stored.
  const files = fs.readdirSync(work).filter((name) => name !== 'VERIFICA.ZMO');
  if (files.length !== 1 || !/^VERIFICA-\d{4}-\d\d-\d\d-\d{4}\.csv$/.test(files[0])) {
    lib.fail('beside the list: ' + JSON.stringify(fs.readdirSync(work)));
  }
  const csv = fs.readFileSync(path.join(work, files[0]), 'utf8');
  const rows = csv.split('\r\n').filter((line) => line);
  const header = rows[0].split(',');
  if (rows.length !== 6 || header.length !== 9) lib.fail('the results:\n' + csv);
  const byName = {};
  for (const row of rows.slice(1)) {
    // A name with a comma is quoted; these have none.
    const cells = row.split(',');
    byName[cells[1]] = cells;
  }
  // Elena, taken out, comes last, marked, with her answer to the first
  // question.
  const elenaRow = rows[5].split(',');
  if (elenaRow[0] !== 'tolto' || elenaRow[1] !== 'Elena' ||
      Number(elenaRow[5]) !== order[0].correct % 3 + 1 || elenaRow[7] !== '') {
    lib.fail('the pupil taken out: ' + rows[5]);
  }
  delete byName.Elena;
  const expected = {
    Anna: [true, false], [HTML_NAME]: [false, true], Carla: [true, true], Dario: [true, true],
  };
  const totals = [];
  for (const [name, rights] of Object.entries(expected)) {
    const cells = byName[name];
    if (!cells) lib.fail('no row for ' + name + ' in\n' + csv);
    let sum = 0;
    let rightCount = 0;
    for (let k = 0; k < 2; ++k) {
      const choice = Number(cells[5 + 2 * k]);
      const time = Number(cells[6 + 2 * k]);
      if ((choice === order[k].correct) !== rights[k] || !(time >= 0 && time < SECONDS * 1000)) {
        lib.fail(name + ', question ' + (k + 1) + ': ' + cells.join(','));
      }
      sum += points(time, rights[k]);
      rightCount += rights[k] ? 1 : 0;
    }
    if (Number(cells[2]) !== sum || Number(cells[3]) !== rightCount) {
      lib.fail(name + ' has ' + cells[2] + ' points and ' + cells[3] + ' right, not ' + sum + ' and ' + rightCount);
    }
    totals.push({ name, points: sum, place: Number(cells[0]) });
  }
  totals.sort((a, b) => a.place - b.place);
  for (let i = 1; i < totals.length; ++i) {
    if (totals[i].points > totals[i - 1].points) lib.fail('the ranking: ' + JSON.stringify(totals));
  }
  if (!['Carla', 'Dario'].includes(totals[0].name)) {
    lib.fail('Carla and Dario answered both right: ' + JSON.stringify(totals));
  }
  // The podium shows the same first place; the download is the same file,
  // and its link holds no secret.
  const first = await teacher.$eval('.podium .first', (step) => step.textContent);
  if (!first.includes(totals[0].name)) lib.fail('the podium shows ' + first);
  if (await secretShown()) lib.fail('the secret shows on the podium');
  const downloaded = await teacher.evaluate(async (k) => {
    const response = await fetch('/risultati.csv?k=' + k);
    return response.text();
  }, secret);
  if (downloaded !== csv) lib.fail('the download differs from the file:\n' + downloaded);

  await browser.close();
  console.log('ok: a game of two questions, five pupils, ' + files[0]);
  process.exit(0);
})().catch((error) => lib.fail(error.stack || String(error)));
