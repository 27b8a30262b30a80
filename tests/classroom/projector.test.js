// The teacher's screen as a class sees it from the back of the room, in
// Debian's Chromium: 40 pupils (38 of them WebSockets of one page, two of
// them phones) play two long questions to the podium, and at 1024×768,
// 1366×768 and 1920×1080 every screen fits: the button is in sight and nothing lies on
// it, the question's text is larger on the larger screen, the podium's
// shadows stay in its frame, "Nuova partita" has the keyboard. The pupils'
// panel keeps its place without taking the keyboard from "Avanti"; the
// counts say "1 risposta", "1 non collegato". "Suono" is off until pressed,
// kept across a reload, and then plays the game's tones (the rising sweep
// when all answered, "FUORI TEMPO" at the end of the time) as square waves;
// "Leggi" on a phone with an Italian voice reads the question and its
// answers, and is not there without one; the projector reads them too when
// asked. axe-core finds nothing wrong. Everything over 127.0.0.1.
//   projector.test.js ZAMO_CLASSE [SCREENSHOT_DIR]
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const lib = require('../web/lib');

const [zamoClasse, shotDir] = process.argv.slice(2);
const SECONDS = 10;
// The smallest, the commonest and the largest screen of a classroom.
const SIZES = [{ width: 1024, height: 768 }, { width: 1366, height: 768 }, { width: 1920, height: 1080 }];
const PHONE = { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const B = '\u00ba';  // the line-break mark, as lib.questionFile writes it (latin1 0xBA)

// Two of the longest questions a list holds (up to 255 characters, lines
// for the game's box of 38 columns, one with a list), long answers.
const QUESTIONS = [
  {
    text: ['Leggi con attenzione e poi rispondi:', 'quale di questi animali che vivono', 'nelle nostre campagne e nei boschi', 'e\' un uccello che in autunno parte', 'per i paesi caldi del sud?', '', '- il riccio che dorme sotto le foglie', '- la rondine che vola verso l\'Africa'].join(B),
    answers: ['Il riccio sotto le foglie', 'La rondine verso l\'Africa', 'La volpe che caccia di notte'],
    correct: 2,
  },
  {
    text: ['Nel millequattrocentonovantadue', 'un navigatore genovese parti\' da', 'Palos con tre caravelle per cercare', 'una via piu\' breve verso le Indie', 'e tocco\' invece le isole di un', 'continente nuovo. Come si chiamava', 'il navigatore che guidava quella', 'spedizione?'].join(B),
    answers: ['Amerigo Vespucci di Firenze', 'Cristoforo Colombo', 'Marco Polo di Venezia'],
    correct: 2,
  },
];
// Flowing, as the server sends it: the lines joined, the blank line kept,
// the list's items on lines of their own.
const FLOWING = [
  'Leggi con attenzione e poi rispondi: quale di questi animali che vivono nelle nostre campagne e ' +
    'nei boschi e\' un uccello che in autunno parte per i paesi caldi del\u00a0sud?\n\n' +
    '- il riccio che dorme sotto le\u00a0foglie\n- la rondine che vola verso l\'Africa',
  'Nel millequattrocentonovantadue un navigatore genovese parti\' da Palos con tre caravelle per ' +
    'cercare una via piu\' breve verso le Indie e tocco\' invece le isole di un continente nuovo. ' +
    'Come si chiamava il navigatore che guidava quella spedizione?',
];
const FAKE_PUPILS = 38;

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
        resolve({ base: teacher[1], teacher: teacher[0], pin: pin[1] });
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

// The class: pupils of 16 characters, each a WebSocket of one page, joined
// by the protocol the pupil's page speaks (told to wait, they try again).
async function seatClass(page, base, pin, count) {
  await page.goto(base);
  await page.evaluate((pin, count) => new Promise((resolve, reject) => {
    const firstNames = ['Mariacristina', 'Gianfrancesco', 'Massimiliano', 'Alessandrina'];
    window.pupils = [];
    let seated = 0;
    const timer = setTimeout(() => reject(new Error('seated ' + seated + ' of ' + count)), 20000);
    const seat = (pupil) => {
      const socket = new WebSocket('ws://' + location.host + '/ws');
      pupil.socket = socket;
      socket.onopen = () => socket.send(JSON.stringify({ type: 'join', pin, name: pupil.name }));
      socket.onmessage = (event) => {
        const m = JSON.parse(event.data);
        if (m.type === 'refused' && m.reason === 'wait') {
          setTimeout(() => seat(pupil), m.retryMs);
        } else if (m.type === 'refused') {
          reject(new Error(pupil.name + ' refused: ' + m.reason));
        } else if (m.type === 'welcome' && ++seated === count) {
          clearTimeout(timer);
          resolve();
        } else if (m.type === 'pupil') {
          pupil.view = m;
        }
      };
    };
    for (let i = 0; i < count; ++i) {
      const name = firstNames[i % firstNames.length].padEnd(13, '_') + ' ' + String(i + 1).padStart(2, '0');
      const pupil = { name: name.slice(0, 16) };
      window.pupils.push(pupil);
      seat(pupil);
    }
  }), pin, count);
}

// Each pupil of the class answers the open question with choice.
async function classAnswers(page, choice) {
  await page.evaluate((choice) => {
    for (const pupil of window.pupils) {
      if (pupil.socket.readyState !== 1) continue;
      pupil.socket.send(JSON.stringify({ type: 'answer', question: pupil.view.question.number, choice }));
    }
  }, choice);
}

// A pupil of the class goes away (a phone switched off).
async function pupilLeaves(page, index) {
  await page.evaluate((index) => window.pupils[index].socket.close(), index);
}

// The stand-in for the browser's voices: none at first, then those given
// (a language, "@" for a service on the internet), as browsers load them
// late; whatever is said is logged.
function fakeVoices(langs) {
  const listeners = [];
  const synth = {
    voices: [],
    said: [],
    voicesLoaded: false,
    getVoices() { return this.voices; },
    speak(utterance) { this.said.push({ text: utterance.text, lang: utterance.lang, voice: utterance.voice && utterance.voice.name }); },
    cancel() { this.said.push({ cancel: true }); },
    addEventListener(type, listener) { if (type === 'voiceschanged') listeners.push(listener); },
    removeEventListener() {},
  };
  Object.defineProperty(window, 'speechSynthesis', { value: synth, configurable: true });
  window.SpeechSynthesisUtterance = function (text) { this.text = text; this.lang = ''; this.voice = null; };
  setTimeout(() => {
    synth.voices = langs.map((lang) => ({ lang: lang.replace('@', ''), name: 'voce ' + lang, localService: !lang.includes('@') }));
    synth.voicesLoaded = true;
    for (const listener of listeners) listener(new Event('voiceschanged'));
    if (synth.onvoiceschanged) synth.onvoiceschanged(new Event('voiceschanged'));
  }, 300);
}

// What the page asks of Web Audio: every oscillator, its type, its values
// in time, when it starts and stops; and how many contexts it made.
function listenToSpeaker() {
  window.speaker = { contexts: 0, oscillators: [] };
  const Context = window.AudioContext;
  window.AudioContext = function () {
    ++window.speaker.contexts;
    return new Context();
  };
  window.AudioContext.prototype = Context.prototype;
  const createOscillator = Context.prototype.createOscillator;
  Context.prototype.createOscillator = function () {
    const oscillator = createOscillator.call(this);
    const log = { type: null, values: [], start: null, stop: null };
    window.speaker.oscillators.push(log);
    const setValue = oscillator.frequency.setValueAtTime.bind(oscillator.frequency);
    oscillator.frequency.setValueAtTime = (value, time) => {
      log.values.push([value, time]);
      return setValue(value, time);
    };
    const start = oscillator.start.bind(oscillator);
    oscillator.start = (time) => { log.type = oscillator.type; log.start = time; return start(time); };
    const stop = oscillator.stop.bind(oscillator);
    oscillator.stop = (time) => { log.stop = time; return stop(time); };
    return oscillator;
  };
}

// The screen fits the window: nothing beyond it, its content not scrolled
// (unless the pupils' panel is open); the list of the pupils who joined
// whole; its button (if any) wholly in sight and no other element on it or
// under it.
async function checkFits(page, what) {
  const problems = await page.evaluate(() => {
    const found = [];
    const root = document.scrollingElement;
    if (root.scrollHeight > innerHeight + 1 || root.scrollWidth > innerWidth + 1) {
      found.push('the page is ' + root.scrollWidth + '×' + root.scrollHeight);
    }
    const content = document.querySelector('main .content');
    const panelOpen = document.querySelector('#pupils').open;
    if ((!panelOpen && content.scrollHeight > content.clientHeight + 1) || content.scrollWidth > content.clientWidth + 1) {
      found.push('the screen\'s content needs ' + content.scrollWidth + '×' + content.scrollHeight + ' pixels of ' +
        content.clientWidth + '×' + content.clientHeight);
    }
    const joined = document.querySelector('#lobby-pupils');
    if (joined && joined.scrollHeight > joined.clientHeight + 1) {
      found.push('the pupils who joined need ' + joined.scrollHeight + ' pixels of ' + joined.clientHeight);
    }
    const button = document.querySelector('.bar-button');
    if (button) {
      const r = button.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight || r.height < 10) {
        found.push(button.textContent + ' out of sight: ' + JSON.stringify(r));
      }
      for (const [x, y] of [[r.left + 2, r.top + 2], [r.right - 2, r.bottom - 2], [(r.left + r.right) / 2, (r.top + r.bottom) / 2]]) {
        const top = document.elementFromPoint(x, y);
        if (!top || !button.contains(top)) found.push(button.textContent + ' covered at ' + x + ',' + y + ' by ' + (top && top.outerHTML.slice(0, 80)));
      }
      // What of an element is seen: its box within every box that clips it.
      const seen = (element) => {
        const r = element.getBoundingClientRect();
        let [left, top, right, bottom] = [r.left, r.top, r.right, r.bottom];
        for (let up = element.parentElement; up; up = up.parentElement) {
          if (getComputedStyle(up).overflow === 'visible') continue;
          const c = up.getBoundingClientRect();
          [left, top, right, bottom] = [Math.max(left, c.left), Math.max(top, c.top), Math.min(right, c.right), Math.min(bottom, c.bottom)];
        }
        return { left, top, right, bottom, width: Math.max(0, right - left), height: Math.max(0, bottom - top) };
      };
      for (const other of document.body.querySelectorAll('*')) {
        if (other.contains(button) || button.contains(other) || !other.offsetParent) continue;
        const o = seen(other);
        if (o.width && o.height && o.left < r.right && o.right > r.left && o.top < r.bottom && o.bottom > r.top) {
          found.push(button.textContent + ' overlaps ' + other.outerHTML.slice(0, 80));
        }
      }
    }
    return found;
  });
  if (problems.length) lib.fail(what + ':\n  ' + problems.join('\n  '));
}

// A screen at every size, laid out anew by the browser alone, as a
// projector's window resized.
async function checkSizes(page, what, extra) {
  const results = [];
  for (const size of SIZES) {
    await page.setViewport(size);
    await new Promise((resolve) => setTimeout(resolve, 100));
    await checkFits(page, what + ' at ' + size.width + '×' + size.height);
    if (extra) results.push(await extra(size));
    if (shotDir) await page.screenshot({ path: path.join(shotDir, 'proiettore_' + what.replace(/\W+/g, '_') + '_' + size.width + '.png') });
  }
  await page.setViewport(SIZES[0]);
  return results;
}

const focusedText = (page) => page.evaluate(() => document.activeElement && document.activeElement.textContent);

async function focusIs(page, text, what) {
  const focused = await focusedText(page);
  if (focused !== text) lib.fail(what + ': the keyboard is on ' + JSON.stringify(focused) + ', not on ' + text);
}

(async () => {
  if (!zamoClasse || !fs.existsSync(zamoClasse)) lib.fail('no zamo-classe at ' + zamoClasse);
  const work = lib.tempDir('proiettore');
  const list = path.join(work, 'LEZIONE.ZMO');
  fs.writeFileSync(list, lib.questionFile({ seconds: SECONDS, askCount: 2, questions: QUESTIONS }));
  const server = await startServer(list);
  const browser = await lib.launch();
  const device = async (prepare, arg) => {
    const page = await lib.newPage(await browser.createBrowserContext());
    await page.setBypassCSP(true);  // for axe-core, put into the page by the test
    if (prepare) await page.evaluateOnNewDocument(prepare, arg);
    return page;
  };

  // The projector, with an Italian voice and its speaker listened to.
  const teacher = await device(fakeVoices, ['it-IT@', 'en-GB', 'it-IT']);
  await teacher.evaluateOnNewDocument(listenToSpeaker);
  await teacher.setViewport(SIZES[0]);
  await teacher.goto(server.teacher);
  await shows(teacher, server.pin);
  // "Suono" is there and off, no sound made; "Leggi ad alta voce" comes
  // once the voices have.
  const toggles = () => teacher.evaluate(() => ({
    sound: document.querySelector('#sound').getAttribute('aria-pressed'),
    speech: document.querySelector('#speech').getAttribute('aria-pressed'),
    speechShown: !document.querySelector('#speech').hidden,
    contexts: window.speaker.contexts,
  }));
  const first = await toggles();
  if (first.sound !== 'false' || first.contexts !== 0) lib.fail('before "Suono": ' + JSON.stringify(first));
  await waitUntil(teacher, 'the voices', () => window.speechSynthesis.voicesLoaded);
  if (!(await toggles()).speechShown) lib.fail('"Leggi ad alta voce" is not shown with an Italian voice');
  await teacher.click('#sound');
  await teacher.click('#speech');
  await teacher.reload();
  await shows(teacher, server.pin);
  const after = await toggles();
  if (after.sound !== 'true' || after.speech !== 'true') lib.fail('after a reload: ' + JSON.stringify(after));

  // The phones: one with an Italian voice, one without (its Italian voice
  // is a service on the internet).
  const anna = await device(fakeVoices, ['it-IT@', 'de-DE', 'it_IT']);
  const bruno = await device(fakeVoices, ['en-US', 'it-IT@']);
  for (const [phone, name] of [[anna, 'Anna'], [bruno, 'Bruno']]) {
    await phone.setViewport(PHONE);
    await phone.goto(server.base);
    await phone.waitForSelector('#pin');
    await phone.type('#pin', server.pin);
    await phone.type('#name', name);
    await phone.tap('button[type=submit]');
    await shows(phone, 'Sei dentro!');
    if (phone === anna) {
      await waitUntil(teacher, '"1 alunno"', () => document.querySelector('#pupils-summary').textContent === '1 alunno');
    }
  }
  const classPage = await device();
  await seatClass(classPage, server.base, server.pin, FAKE_PUPILS);
  await shows(teacher, 'A L U N N I (40)');
  await shows(teacher, '2 domande, 2 per partita, 10 secondi per risposta');
  await checkSizes(teacher, 'the lobby');
  await focusIs(teacher, 'Inizia', 'the lobby');
  await lib.axe(teacher, 'the lobby with 40 pupils');

  await teacher.click('.bar-button');
  const order = [];
  const fontSizes = [];
  for (const k of [1, 2]) {
    await shows(teacher, 'Domanda ' + k + ' di 2');
    await waitUntil(teacher, 'the question', () => document.querySelector('.question'));
    const text = await teacher.$eval('.question', (q) => q.textContent);
    const index = FLOWING.indexOf(text);
    if (index < 0) lib.fail('the projector shows ' + JSON.stringify(text));
    const q = QUESTIONS[index];
    order.push(q);
    fontSizes.push(...await checkSizes(teacher, 'question ' + k, () =>
      teacher.$eval('.question', (p) => parseFloat(getComputedStyle(p).fontSize))));
    // The projector reads the question and its answers, as it was asked to.
    const spoken = await teacher.evaluate(() => window.speechSynthesis.said.filter((s) => s.text));
    const expected = 'Domanda ' + k + ' di 2. ' + text.replace(/\n+/g, ' ') + '. 1: ' + q.answers[0] +
      '. 2: ' + q.answers[1] + '. 3: ' + q.answers[2] + '.';
    const last = spoken[spoken.length - 1];
    if (!last || last.text !== expected || last.lang !== 'it-IT' || last.voice !== 'voce it-IT') {
      lib.fail('the projector said ' + JSON.stringify(spoken) + ', not ' + JSON.stringify(expected));
    }
    if (k === 1) {
      if (!(fontSizes[2] > fontSizes[0] * 1.4)) lib.fail('the question\'s text at each size: ' + fontSizes);
      await lib.axe(teacher, 'a long question on the projector');
      // "Leggi" on the phone with an Italian voice, none on the other.
      await shows(anna, 'Domanda 1 di 2');
      await shows(bruno, 'Domanda 1 di 2');
      await waitUntil(bruno, 'the voices', () => window.speechSynthesis.voicesLoaded);
      if (await bruno.$('.read-button:not([hidden])')) lib.fail('"Leggi" is shown without an Italian voice');
      await anna.waitForSelector('.read-button:not([hidden])');
      await anna.tap('.read-button');
      const said = await anna.evaluate(() => window.speechSynthesis.said.filter((s) => s.text));
      const read = text.replace(/\n+/g, ' ') + '. 1: ' + q.answers[0] + '. 2: ' + q.answers[1] + '. 3: ' + q.answers[2] + '.';
      if (said.length !== 1 || said[0].text !== read || said[0].lang !== 'it-IT' || said[0].voice !== 'voce it_IT') {
        lib.fail('"Leggi" said ' + JSON.stringify(said) + ', not ' + JSON.stringify(read));
      }
      if (shotDir) await anna.screenshot({ path: path.join(shotDir, 'classe_alunno_leggi.png') });
      await lib.axe(anna, 'a question with "Leggi" on a phone');
      // All answer: 39 right, one wrong, the third chosen by none.
      const wrong = q.correct % 3 + 1;
      await classAnswers(classPage, q.correct);
      await anna.tap('.answer[data-choice="' + q.correct + '"]');
      await bruno.tap('.answer[data-choice="' + wrong + '"]');
      await shows(teacher, 'La risposta giusta è la ' + q.correct);
      const counts = await teacher.$$eval('.answers .count', (c) => c.map((e) => e.textContent));
      const want = ['', '', ''];
      want[q.correct - 1] = '39 risposte';
      want[wrong - 1] = '1 risposta';
      want[wrong % 3] = '0 risposte';
      if (JSON.stringify(counts) !== JSON.stringify(want)) lib.fail('the counts: ' + counts);
      await checkSizes(teacher, 'the right answer');
      await focusIs(teacher, 'Avanti', 'the right answer');
      await lib.axe(teacher, 'the right answer with 40 pupils');
      // The class all answered: the game's rising sweep, 100 to 3000 Hz, a
      // millisecond each.
      const sweep = await waitUntil(teacher, 'a sound', () => window.speaker.oscillators.length > 0)
        .then(() => teacher.evaluate(() => window.speaker.oscillators));
      const tones = sweep[0].values;
      if (sweep.length !== 1 || sweep[0].type !== 'square' || tones.length !== 2901 ||
          tones[0][0] !== 100 || tones[2900][0] !== 3000 || tones.some((t, i) => t[0] !== 100 + i) ||
          Math.abs(sweep[0].stop - sweep[0].start - 2.901) > 0.001) {
        lib.fail('the sweep: ' + JSON.stringify({ n: sweep.length, type: sweep[0].type, first: tones.slice(0, 3),
          last: tones.slice(-2), start: sweep[0].start, stop: sweep[0].stop }));
      }
      // A pupil goes: said in the panel, the keyboard still on "Avanti".
      await pupilLeaves(classPage, 0);
      await shows(teacher, '40 alunni (1 non collegato)');
      await focusIs(teacher, 'Avanti', 'a pupil gone');
      // The teacher asks about taking a pupil out: "No" has the keyboard,
      // and keeps it while another goes.
      await teacher.click('#pupils summary');
      await checkSizes(teacher, 'the right answer and the pupils');
      await teacher.click('button[aria-label="Togli Bruno"]');
      await focusIs(teacher, 'No', 'asking before a pupil is taken out');
      await pupilLeaves(classPage, 1);
      await shows(teacher, '40 alunni (2 non collegati)');
      await focusIs(teacher, 'No', 'another pupil gone while asking');
      await lib.axe(teacher, 'asking about a pupil with 40 pupils');
      // Left asked, the next screen's button takes the keyboard.
      await teacher.click('.bar-button');
      await shows(teacher, 'C L A S S I F I C A');
      await focusIs(teacher, 'Avanti', 'the ranking, a removal asked about');
      await checkSizes(teacher, 'the ranking');
      await teacher.click('.bar-button');
    } else {
      // Nobody answers: at the end of the time, the game's "FUORI TEMPO".
      await shows(teacher, 'La risposta giusta è la ' + q.correct, (SECONDS + 5) * 1000);
      await focusIs(teacher, 'Avanti', 'the right answer, a removal still asked about');
      const heard = await waitUntil(teacher, 'a second sound', () => window.speaker.oscillators.length > 1)
        .then(() => teacher.evaluate(() => window.speaker.oscillators[1]));
      const start = heard.start;
      const got = heard.values.map(([f, t]) => [f, Math.round((t - start) * 1000)]);
      if (heard.type !== 'square' || JSON.stringify(got) !== JSON.stringify([[1000, 0], [2000, 500], [3000, 1500]]) ||
          Math.abs(heard.stop - start - 3) > 0.001) {
        lib.fail('the time out sounded ' + JSON.stringify(heard));
      }
      await teacher.click('.confirm .no');
      await focusIs(teacher, '×', 'the question of a removal left with "No"');
      await teacher.click('.bar-button');
    }
  }
  await shows(teacher, 'P O D I O');
  await focusIs(teacher, 'Nuova partita', 'the podium');
  await checkSizes(teacher, 'the podium', () => teacher.evaluate(() => {
    // Each step with its shadow inside the frame's inner edge.
    const frame = document.querySelector('.podium').closest('.box');
    const f = frame.getBoundingClientRect();
    const border = parseFloat(getComputedStyle(frame).borderLeftWidth);
    const out = [];
    for (const step of document.querySelectorAll('.podium .step')) {
      const s = step.getBoundingClientRect();
      const [dx, dy] = getComputedStyle(step).boxShadow.match(/-?[\d.]+px/g).map(parseFloat);
      if (s.left < f.left + border || s.top < f.top + border || s.right + dx > f.right - border + 0.5 ||
          s.bottom + dy > f.bottom - border + 0.5) {
        out.push(step.textContent + ': ' + JSON.stringify([s.left, s.top, s.right + dx, s.bottom + dy]) +
          ' in ' + JSON.stringify([f.left, f.top, f.right, f.bottom]));
      }
    }
    if (out.length) return out;
    return document.querySelectorAll('.podium .step').length === 3 ? [] : ['no podium'];
  }).then((out) => { if (out.length) lib.fail('the podium\'s shadows: ' + out.join('; ')); }));
  await lib.axe(teacher, 'the podium with 40 pupils');

  await browser.close();
  console.log('ok: the projector fits at ' + SIZES.map((s) => s.width + '×' + s.height).join(' and ') +
    ' with 40 pupils; the question\'s text ' + fontSizes.slice(0, SIZES.length).join(', ') + ' px');
  process.exit(0);
})().catch((error) => lib.fail(error.stack || String(error)));
