// A minimal server of the classroom's game on Node.js and the npm package
// ws, written the plain way: the load tool plays the same class against it
// and against zamo-classe, and prints the ratio of their figures. It speaks
// what the load tool uses of the protocol (hello, join, answer, start, next;
// welcome, pupil and teacher views, ack, count, refused) with the same
// fields as zamo-classe, and nothing else: no pages, no limits, no results
// file, no rejoining.
//   node peer.js LIST.ZMO [--local] [--port P] [--time T] [--max-alunni M] [--no-browser]
// It prints the PIN and the teacher's address as zamo-classe does, and
// listens on 127.0.0.1 only.
'use strict';

const fs = require('fs');
const http = require('http');
const crypto = require('crypto');
const { WebSocketServer } = require('ws');

const RECORD_BYTES = 350;

function readList(path) {
  const bytes = fs.readFileSync(path);
  const text = (at, capacity) => bytes.toString('latin1', at + 1, at + 1 + Math.min(bytes[at], capacity));
  const records = [];
  for (let at = 0; at + RECORD_BYTES <= bytes.length; at += RECORD_BYTES) {
    records.push({
      text: text(at, 255),
      answers: [text(at + 256, 30), text(at + 287, 30), text(at + 318, 30)],
      last: bytes[at + RECORD_BYTES - 1],
    });
  }
  const header = records.shift();
  return {
    seconds: Math.floor(parseInt(header.text, 10) / 100) || 20,
    ask: header.last,
    questions: records.map((r) => ({ lines: r.text.split('\u00ba'), answers: r.answers, correct: r.last })),
  };
}

function option(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? parseInt(args[at + 1], 10) : fallback;
}

const args = process.argv.slice(2);
const list = readList(args[0]);
const seconds = option(args, '--time', list.seconds);
const maxPupils = option(args, '--max-alunni', 300);
const windowMs = seconds * 1000 + 980;
const secret = crypto.randomBytes(16).toString('hex');
const pin = String(100000 + crypto.randomInt(900000));

let phase = 'lobby';
let asked = [];          // indexes of the questions asked, in order
let questionStart = 0;
let timer = null;
let answered = 0;
let players = [];        // in the order they joined
const byName = new Set();
const teachers = new Set();
let address = '';

function now() { return Number(process.hrtime.bigint() / 1000000n); }
function current() { return list.questions[asked[asked.length - 1]]; }
function msLeft() { return phase === 'question' ? Math.max(0, questionStart + windowMs - now()) : 0; }

function questionJson() {
  const q = current();
  const left = msLeft();
  const elapsed = windowMs - left;
  const shown = Math.max(0, seconds - Math.floor(elapsed / 1000));
  return { number: asked.length, of: list.ask, lines: q.lines, answers: q.answers, seconds,
    windowMs, msLeft: left, secondsShown: shown, nextSecondMs: shown ? 1000 - elapsed % 1000 : 0 };
}

function ranking() {
  return players.slice().sort((a, b) => b.points - a.points || a.timeMs - b.timeMs || a.id - b.id);
}

function ranked(order, places) {
  return order.slice(0, places).map((p, i) => ({ rank: i + 1, name: p.name, points: p.points,
    right: p.right, timeMs: p.timeMs }));
}

function pupilView(p, order) {
  const view = { type: 'pupil', phase, name: p.name, points: p.points, right: p.right,
    rank: p.rank, players: order.length };
  if (phase === 'question' || phase === 'reveal') {
    view.question = questionJson();
    if (p.answer) {
      view.question.answer = { choice: p.answer.choice, right: p.answer.choice === current().correct,
        points: p.answer.points };
    }
  }
  if (phase === 'reveal') view.correct = current().correct;
  if (phase === 'end') view.podium = ranked(order, 3);
  return JSON.stringify(view);
}

function teacherView() {
  const view = { type: 'teacher', phase, pin, address, game: 1, asked: asked.length, of: list.ask,
    list: { questions: list.questions.length, leftOut: [], ask: list.ask, seconds },
    players: players.map((p) => ({ id: p.id, name: p.name, connected: p.connected, points: p.points })),
    results: { file: '', error: '' } };
  if (phase === 'question' || phase === 'reveal') {
    view.question = questionJson();
    view.question.answered = answered;
  }
  if (phase === 'reveal') {
    view.correct = current().correct;
    view.counts = [1, 2, 3].map((c) => players.filter((p) => p.answer && p.answer.choice === c).length);
  }
  if (phase === 'ranking') view.best = ranked(ranking(), 5);
  if (phase === 'end') view.podium = ranked(ranking(), 3);
  return JSON.stringify(view);
}

function toTeachers() {
  if (teachers.size === 0) return;
  const text = teacherView();
  for (const t of teachers) t.send(text);
}

function toEveryone() {
  const order = ranking();
  order.forEach((p, i) => { p.rank = i + 1; });
  for (const p of players) if (p.socket) p.socket.send(pupilView(p, order));
  toTeachers();
}

function refuse(socket, what, reason) {
  socket.send(JSON.stringify({ type: 'refused', what, reason }));
}

function ask() {
  const waiting = list.questions.map((_, i) => i).filter((i) => !asked.includes(i));
  asked.push(waiting[Math.floor(Math.random() * waiting.length)]);
  for (const p of players) p.answer = null;
  answered = 0;
  questionStart = now();
  phase = 'question';
  clearTimeout(timer);
  timer = setTimeout(close, windowMs);
  toEveryone();
}

function close() {
  clearTimeout(timer);
  for (const p of players) if (!p.answer) p.timeMs += windowMs;
  phase = 'reveal';
  toEveryone();
}

function join(socket, m) {
  if (phase === 'end') return refuse(socket, 'join', 'over');
  if (m.pin !== pin) return refuse(socket, 'join', 'pin');
  const key = String(m.name).trim().toLowerCase();
  if (!key) return refuse(socket, 'join', 'name-empty');
  if (byName.has(key)) return refuse(socket, 'join', 'name-taken');
  if (players.length >= maxPupils) return refuse(socket, 'join', 'full');
  const p = { id: players.length + 1, name: String(m.name).trim(), token: crypto.randomBytes(16).toString('hex'),
    connected: true, points: 0, right: 0, timeMs: 0, rank: 0, answer: null, socket };
  byName.add(key);
  players.push(p);
  socket.player = p;
  socket.send(JSON.stringify({ type: 'welcome', token: p.token, name: p.name }));
  socket.send(pupilView(p, players));
  toTeachers();
}

function answer(socket, m) {
  const p = socket.player;
  if (!p) return refuse(socket, 'answer', 'not-joined');
  if (phase !== 'question') return refuse(socket, 'answer', 'closed');
  if (m.question !== asked.length) return refuse(socket, 'answer', 'other-question');
  if (p.answer) return refuse(socket, 'answer', 'twice');
  const elapsed = now() - questionStart;
  if (elapsed >= windowMs) return refuse(socket, 'answer', 'late');
  const right = m.choice === current().correct;
  const points = right ? 100 * Math.max(0, seconds - Math.floor(elapsed / 1000)) : 0;
  p.answer = { choice: m.choice, points };
  p.points += points;
  p.timeMs += elapsed;
  if (right) p.right++;
  answered++;
  socket.send(JSON.stringify({ type: 'ack', question: asked.length, choice: m.choice, right, points,
    total: p.points }));
  if (answered === players.length) return close();
  const count = JSON.stringify({ type: 'count', question: asked.length, answered, players: players.length });
  for (const t of teachers) t.send(count);
}

function command(socket, m) {
  if (m.secret !== secret) return refuse(socket, m.type, 'secret');
  if (m.type === 'hello') {
    teachers.add(socket);
    socket.teacher = true;
    socket.send(teacherView());
  } else if (m.type === 'start' && phase === 'lobby' && players.length) {
    ask();
  } else if (m.type === 'next' && phase === 'reveal') {
    phase = asked.length >= list.ask ? 'end' : 'ranking';
    toEveryone();
  } else if (m.type === 'next' && phase === 'ranking') {
    ask();
  } else {
    refuse(socket, m.type, 'phase');
  }
}

const server = http.createServer((request, response) => {
  response.writeHead(404);
  response.end();
});
const sockets = new WebSocketServer({ server, path: '/ws', maxPayload: 512 });
sockets.on('connection', (socket) => {
  socket.on('message', (data) => {
    let m;
    try { m = JSON.parse(data); } catch (e) { return refuse(socket, 'message', 'malformed'); }
    if (m.type === 'join') return join(socket, m);
    if (m.type === 'answer') return answer(socket, m);
    return command(socket, m);
  });
  socket.on('close', () => {
    teachers.delete(socket);
    if (socket.player) {
      socket.player.connected = false;
      socket.player.socket = null;
      toTeachers();
    }
  });
});

server.listen(option(args, '--port', 8080), '127.0.0.1', () => {
  const port = server.address().port;
  address = 'http://127.0.0.1:' + port + '/';
  console.log('PIN della partita: ' + pin);
  console.log("Schermo dell'insegnante: " + address + 'insegnante#k=' + secret);
});

process.on('SIGTERM', () => process.exit(0));
