// A whole game in Debian's Chromium: one teacher's screen and three pupils'
// pages (one of them on a phone, by touch) play two questions to the podium;
// one pupil reloads the page in the middle and comes back as the same player;
// a name that looks like HTML stays text; axe-core finds nothing wrong with
// any screen; the results file beside the list is checked against what was
// played, and is all the program stored. Everything over 127.0.0.1.
//   browser.test.js ZAMO_CLASSE [SCREENSHOT_DIR]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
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
  await teacher.goto(server.teacher);
  await shows(teacher, server.pin);
  await shows(teacher, 'Lasciate fuori perché incomplete: la domanda 2.');

  const anna = await device();
  const bruno = await device();
  const carla = await device();
  await carla.setViewport(PHONE);
  await join(anna, server.base, server.pin, 'Anna');
  await join(bruno, server.base, server.pin, HTML_NAME);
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
  await shows(teacher, 'A L U N N I (3)');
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
  for (const [k, pages] of [[1, [anna, bruno, carla]], [2, [anna, carla]]]) {
    await shows(teacher, 'Domanda ' + k + ' di 2');
    const text = await teacher.$eval('.question', (q) => q.textContent);
    const q = QUESTIONS.find((item) => item.text === text);
    if (!q) lib.fail('the teacher shows an unknown question: ' + text);
    order.push(q);
    const wrong = q.correct % 3 + 1;
    if (k === 1) {
      await shows(carla, text);
      await shot(carla, 'classe_alunno_domanda');
      await shot(teacher, 'classe_insegnante_domanda');
      await lib.axe(carla, 'a question on a phone');
      await lib.axe(teacher, 'a question on the projector');
      const verdicts = [await answer(carla, q.correct, true)];
      await shot(carla, 'classe_alunno_risposta');
      await lib.axe(carla, 'an answer given on a phone');
      verdicts.push(await answer(anna, q.correct, false), await answer(bruno, wrong, false));
      if (!/Giusto/.test(verdicts[0]) || !/Giusto/.test(verdicts[1]) || !/Sbagliato/.test(verdicts[2])) {
        lib.fail('verdicts: ' + verdicts.join(' / '));
      }
    } else {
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
  if (rows.length !== 4 || header.length !== 9) lib.fail('the results:\n' + csv);
  const byName = {};
  for (const row of rows.slice(1)) {
    // A name with a comma is quoted; these have none.
    const cells = row.split(',');
    byName[cells[1]] = cells;
  }
  const expected = { Anna: [true, false], [HTML_NAME]: [false, true], Carla: [true, true] };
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
  if (totals[0].name !== 'Carla') lib.fail('Carla answered both right: ' + JSON.stringify(totals));
  // The podium shows the same first place; the download is the same file.
  const first = await teacher.$eval('.podium .first', (step) => step.textContent);
  if (!first.includes('Carla')) lib.fail('the podium shows ' + first);
  const downloaded = await teacher.evaluate(async () => {
    const response = await fetch(document.querySelector('a.download').href);
    return response.text();
  });
  if (downloaded !== csv) lib.fail('the download differs from the file:\n' + downloaded);

  await browser.close();
  console.log('ok: a game of two questions, three pupils, ' + files[0]);
  process.exit(0);
})().catch((error) => lib.fail(error.stack || String(error)));
