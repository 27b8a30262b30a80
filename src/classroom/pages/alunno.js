// The pupil's page: join with the PIN and a name, then follow the game the
// server describes; one function draws each screen. Written for the browsers
// of old phones too (no modules, no arrow functions). Every text from outside
// goes in as text, never as HTML.
//
// The page is connected only while it has something to do there: from
// "Entra" until the join's reply, and as a player. A tap is kept ("invio…")
// until the server takes it, and sent again as soon as the page is connected
// again; the page shows nothing as taken that the server did not take.
(function () {
  'use strict';

  var TOKEN_KEY = 'zamo-classe-token';
  var TAP_KEY = 'zamo-classe-tap';
  var FIRST_RETRY_MS = 500;
  var LONGEST_RETRY_MS = 4000;
  var ACK_WAIT_MS = 3000;   // a tap without its reply by then: the connection is gone
  var socket = null;
  var retryMs = FIRST_RETRY_MS;
  var retryTimer = null;
  var nextTryMs = -1;       // when the server said how long to wait
  var out = false;          // removed by the teacher: no reconnecting
  var clockTimer = null;
  var ackTimer = null;
  var lastQuestion = 0;
  var joinMessage = '';
  var pendingJoin = null;   // {pin, name} from "Entra", until its reply
  var pendingTap = keptTap();  // {question, choice} until the server takes it

  function $(id) { return document.getElementById(id); }

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.appendChild(document.createTextNode(String(text)));
    return node;
  }

  // The token in the page, and in the browser's storage for a reload.
  var token = null;

  function remember(given) {
    token = given || null;
    try {
      if (token) localStorage.setItem(TOKEN_KEY, token); else localStorage.removeItem(TOKEN_KEY);
    } catch (e) { /* private mode: a reload then asks for the name again */ }
  }

  function remembered() {
    if (token) return token;
    try { return localStorage.getItem(TOKEN_KEY); } catch (e) { return null; }
  }

  // The tap not yet taken survives a reload of the page.
  function keepTap(tap) {
    pendingTap = tap;
    try {
      if (tap) sessionStorage.setItem(TAP_KEY, JSON.stringify(tap)); else sessionStorage.removeItem(TAP_KEY);
    } catch (e) { /* kept in the page only */ }
  }

  function keptTap() {
    try { return JSON.parse(sessionStorage.getItem(TAP_KEY)) || null; } catch (e) { return null; }
  }

  function say(text) { $('status').textContent = text; }

  function connected() { return socket && socket.readyState === 1; }

  function send(message) {
    if (connected()) socket.send(JSON.stringify(message));
  }

  function stopClock() {
    if (clockTimer) clearTimeout(clockTimer);
    clockTimer = null;
  }

  // A new screen: the old one goes, the focus moves to the new one (so a
  // screen reader reads it).
  function screen(title) {
    stopClock();
    var main = $('screen');
    while (main.firstChild) main.removeChild(main.firstChild);
    var box = el('section', 'box');
    if (title) box.appendChild(el('h2', '', title));
    main.appendChild(box);
    return box;
  }

  function showScore(view) {
    $('score').textContent = view ? view.name + ': ' + view.points + ' punti' : '';
  }

  // A labelled input of the form, with its attributes.
  function field(form, id, label, attributes) {
    var caption = el('label', '', label);
    caption.setAttribute('for', id);
    var input = el('input');
    input.id = id;
    for (var name in attributes) input.setAttribute(name, attributes[name]);
    form.appendChild(caption);
    form.appendChild(input);
    return input;
  }

  function showJoin(message) {
    var box = screen('Entra nella partita');
    var form = el('form');
    form.setAttribute('novalidate', '');
    var pin = field(form, 'pin', 'PIN della partita',
      { inputmode: 'numeric', autocomplete: 'off', maxlength: '6' });
    var name = field(form, 'name', 'Il tuo nome', { autocomplete: 'nickname', maxlength: '16' });
    var problem = el('p', 'error', message || '');
    problem.id = 'join-problem';
    problem.setAttribute('role', 'alert');
    var enter = el('button', 'main-button', 'Entra');
    enter.type = 'submit';
    form.appendChild(problem);
    form.appendChild(enter);
    form.onsubmit = function (event) {
      event.preventDefault();
      problem.textContent = '';
      pendingJoin = { pin: pin.value.replace(/\s/g, ''), name: name.value };
      say('Entro nella partita…');
      if (connected()) sendJoin(); else connect();
    };
    box.appendChild(form);
    showScore(null);
    say('Scrivi il PIN che vedi sulla lavagna e il tuo nome.');
    pin.focus();
  }

  function showWaiting(view) {
    var box = screen('Sei dentro!');
    box.appendChild(el('p', 'big', view.name));
    box.appendChild(el('p', '', 'Aspetta: la partita comincia quando l\'insegnante preme "Inizia".'));
    say('In attesa dell\'inizio.');
  }

  // The countdown as the server has it: what it shows now, one less when
  // the server said and at every second after, down to 0.
  function countdown(question) {
    var clock = el('span', 'clock');
    clock.setAttribute('aria-hidden', 'true');
    var shown = question.secondsShown;
    var next = new Date().getTime() + question.nextSecondMs;
    function show() {
      clock.textContent = String(shown);
      if (shown === 0) return;
      clockTimer = setTimeout(function () {
        shown--;
        next += 1000;
        show();
      }, Math.max(0, next - new Date().getTime()));
    }
    show();
    return clock;
  }

  function answerButtons(question, box, onChoose) {
    var buttons = [];
    for (var i = 0; i < 3; i++) {
      var button = el('button', 'answer');
      button.type = 'button';
      button.appendChild(el('span', 'digit', i + 1));
      button.appendChild(el('span', 'text', question.answers[i]));
      button.setAttribute('data-choice', String(i + 1));
      buttons.push(button);
      box.appendChild(button);
    }
    for (var j = 0; j < 3; j++) {
      buttons[j].onclick = (function (choice) {
        return function () { onChoose(choice); };
      })(j + 1);
    }
    return buttons;
  }

  // The buttons once tapped: the chosen one "invio…" until the server takes
  // it (right undefined), then right or wrong; none chosen when the server
  // took none.
  function markAnswer(buttons, choice, right) {
    for (var i = 0; i < buttons.length; i++) {
      buttons[i].disabled = true;
      buttons[i].className = 'answer';
      buttons[i].setAttribute('aria-pressed', i + 1 === choice ? 'true' : 'false');
      buttons[i].removeAttribute('aria-busy');
    }
    if (!choice) return;
    var chosen = buttons[choice - 1];
    chosen.className = 'answer chosen' + (right === undefined ? ' sending' : right ? ' right' : ' wrong');
    if (right === undefined) chosen.setAttribute('aria-busy', 'true');
  }

  function sendTap() {
    if (!pendingTap || !connected()) return;
    send({ type: 'answer', question: pendingTap.question, choice: pendingTap.choice });
    clearTimeout(ackTimer);
    ackTimer = setTimeout(function () {
      // No reply: the connection is gone without the browser knowing yet.
      if (pendingTap && socket) socket.close();
    }, ACK_WAIT_MS);
  }

  // "Leggi": the question and its answers read aloud by the phone's own
  // Italian voice (the browser's speech synthesis, offline). Where the phone
  // has none the button is not there; its voices may come late, and
  // voiceschanged then shows it.
  var voices = window.speechSynthesis && window.SpeechSynthesisUtterance ? window.speechSynthesis : null;
  var reading = 0;  // the question being read

  // An Italian voice of the device itself: one of a service on the
  // internet would send the text away, and says nothing offline.
  function italianVoice() {
    var all = voices ? voices.getVoices() || [] : [];
    for (var i = 0; i < all.length; i++) {
      if (/^it([-_]|$)/i.test(all[i].lang) && all[i].localService !== false) return all[i];
    }
    return null;
  }

  // The lines as one text to say: a blank line is no pause of its own.
  function spokenLines(lines) {
    var said = [];
    for (var i = 0; i < lines.length; i++) if (lines[i]) said.push(lines[i]);
    return said.join(' ');
  }

  function readAloud(q) {
    var voice = italianVoice();
    if (!voice) return;
    var text = spokenLines(q.lines) + '.';
    for (var i = 0; i < 3; i++) text += ' ' + (i + 1) + ': ' + q.answers[i] + '.';
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'it-IT';
    utterance.voice = voice;
    voices.cancel();
    voices.speak(utterance);
    reading = q.number;
  }

  function readButton(q) {
    var button = el('button', 'read-button', 'Leggi');
    button.type = 'button';
    button.title = 'Leggi ad alta voce la domanda e le risposte';
    button.hidden = !italianVoice();
    button.onclick = function () { readAloud(q); };
    return button;
  }

  function showReadButtons() {
    var buttons = document.querySelectorAll('.read-button');
    for (var i = 0; i < buttons.length; i++) buttons[i].hidden = !italianVoice();
  }

  // A reading stops when its question is no longer on the screen.
  function stopReading(view) {
    if (!reading || (view.phase === 'question' && view.question.number === reading)) return;
    reading = 0;
    voices.cancel();
  }

  if (voices && voices.addEventListener) voices.addEventListener('voiceschanged', showReadButtons);
  else if (voices) voices.onvoiceschanged = showReadButtons;

  function verdictText(answer) {
    return answer.right ? 'Giusto! +' + answer.points + ' punti' : 'Sbagliato: 0 punti';
  }

  function showQuestion(view) {
    var q = view.question;
    var box = screen('');
    var heading = el('h2', '', 'Domanda ' + q.number + ' di ' + q.of);
    heading.appendChild(countdown(q));
    box.appendChild(heading);
    box.appendChild(el('p', 'question', q.lines.join('\n')));
    box.appendChild(readButton(q));
    var verdict = el('p', 'verdict');
    verdict.id = 'verdict';
    verdict.setAttribute('aria-live', 'assertive');
    var buttons = answerButtons(q, $('screen'), function (choice) {
      if (buttons[0].disabled) return;  // the first tap counts
      keepTap({ question: q.number, choice: choice });
      showSending(buttons);
      sendTap();
    });
    $('screen').appendChild(verdict);
    lastQuestion = q.number;
    showQuestion.buttons = buttons;
    say('Scegli la risposta: 1, 2 o 3.');
    if (q.answer) {
      markAnswer(buttons, q.answer.choice, q.answer.right);
      verdict.textContent = verdictText(q.answer);
      say('Risposta data: aspetta la fine della domanda.');
    } else if (pendingTap && pendingTap.question === q.number) {
      // Tapped while the connection was away: it goes now.
      showSending(buttons);
      sendTap();
    }
  }

  function showSending(buttons) {
    markAnswer(buttons, pendingTap.choice);
    $('verdict').textContent = 'invio…';
    say(connected() ? 'Invio la risposta…' : 'La risposta partirà appena torna la connessione.');
  }

  function showAck(ack) {
    if (pendingTap && pendingTap.question === ack.question) keepTap(null);
    clearTimeout(ackTimer);
    if (ack.question !== lastQuestion || !showQuestion.buttons) return;
    markAnswer(showQuestion.buttons, ack.choice, ack.right);
    var verdict = $('verdict');
    if (verdict) verdict.textContent = verdictText(ack);
    say('Risposta arrivata: aspetta la fine della domanda.');
    $('score').textContent = $('score').textContent.replace(/\d+ punti$/, ack.total + ' punti');
  }

  // A tap kept for a question that is no longer open was not taken in time.
  function settleTap(view) {
    if (!pendingTap) return '';
    var q = view.question;
    if (view.phase === 'question' && q.number === pendingTap.question && !q.answer) return '';
    var taken = q && q.number === pendingTap.question && q.answer;
    keepTap(null);
    clearTimeout(ackTimer);
    return taken ? '' : 'La tua risposta non è arrivata in tempo.';
  }

  function place(view) {
    return view.rank ? 'Sei ' + view.rank + '° su ' + view.players + ' con ' + view.points + ' punti.' : '';
  }

  function showReveal(view, note) {
    var q = view.question;
    var box = screen('Domanda ' + q.number + ' di ' + q.of);
    box.appendChild(el('p', '', 'La risposta giusta era la ' + view.correct + ':'));
    box.appendChild(el('p', 'big', q.answers[view.correct - 1]));
    var given = q.answer;
    box.appendChild(el('p', 'verdict', given ? verdictText(given) : 'Nessuna risposta: 0 punti'));
    if (note) box.appendChild(el('p', '', note));
    say('Domanda chiusa. La risposta giusta era la ' + view.correct + '.' + (note ? ' ' + note : ''));
  }

  function showRanking(view) {
    var box = screen('Classifica');
    box.appendChild(el('p', 'big', view.rank + '°'));
    box.appendChild(el('p', '', place(view)));
    box.appendChild(el('p', '', 'Aspetta la prossima domanda.'));
    say(place(view));
  }

  function showEnd(view) {
    var box = screen('Fine della partita');
    box.appendChild(el('p', 'big', view.rank + '°'));
    box.appendChild(el('p', '', place(view) + ' Risposte giuste: ' + view.right + '.'));
    var podium = el('ol', 'places');
    for (var i = 0; i < view.podium.length; i++) {
      podium.appendChild(el('li', '', view.podium[i].name + ': ' + view.podium[i].points + ' punti'));
    }
    box.appendChild(el('h2', '', 'Podio'));
    box.appendChild(podium);
    say('Fine della partita. ' + place(view));
  }

  function showRemoved(reason) {
    remember(null);
    keepTap(null);
    if (reason === 'new-game') {
      // The server closes this connection; the next one opens on the form.
      joinMessage = 'Comincia una nuova partita: scrivi il nuovo PIN.';
      showJoin(joinMessage);
      return;
    }
    out = true;
    var box = screen('Fuori dalla partita');
    box.appendChild(el('p', '', 'L\'insegnante ti ha tolto dalla partita.'));
    var again = el('button', 'main-button', 'Rientra');
    again.type = 'button';
    again.onclick = function () { out = false; showJoin(''); };
    box.appendChild(again);
    showScore(null);
    say('Sei fuori dalla partita.');
  }

  var SCREENS = {
    lobby: showWaiting, question: showQuestion, reveal: showReveal, ranking: showRanking, end: showEnd
  };

  function receive(m) {
    if (m.type === 'welcome') {
      remember(m.token);
      pendingJoin = null;
      joinMessage = '';
    } else if (m.type === 'pupil') {
      var note = settleTap(m);
      stopReading(m);
      showScore(m);
      SCREENS[m.phase](m, note);
    } else if (m.type === 'ack') {
      showAck(m);
    } else if (m.type === 'removed') {
      showRemoved(m.reason);
    } else if (m.type === 'refused') {
      refused(m);
    }
  }

  function refused(m) {
    var text = m.text || 'Richiesta rifiutata.';
    if (m.what === 'join' && m.reason === 'wait') {
      // Many joining from this network at once: the same join again soon.
      var seconds = Math.ceil(m.retryMs / 1000);
      say('Entrano in tanti: riprovo fra ' + seconds + (seconds === 1 ? ' secondo…' : ' secondi…'));
      nextTryMs = m.retryMs;
    } else if (m.what === 'join') {
      pendingJoin = null;
      var problem = $('join-problem');
      if (problem) problem.textContent = text; else showJoin(text);
      say(text);
    } else if (m.what === 'rejoin') {
      remember(null);
      keepTap(null);
      showJoin(joinMessage);
    } else if (m.what === 'answer') {
      // Not taken: nothing shows as chosen.
      keepTap(null);
      clearTimeout(ackTimer);
      if (showQuestion.buttons && m.reason !== 'twice') markAnswer(showQuestion.buttons, 0);
      var verdict = $('verdict');
      if (verdict) verdict.textContent = text;
      say(text);
    }
  }

  function sendJoin() {
    send({ type: 'join', pin: pendingJoin.pin, name: pendingJoin.name });
  }

  // Whether the page has something to do on the server: come back as the
  // player it is, or join.
  function wanted() { return !out && (remembered() || pendingJoin); }

  function connect() {
    if (socket || !wanted()) return;
    clearTimeout(retryTimer);
    retryTimer = null;
    var scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + location.host + '/ws');
    socket.onopen = function () {
      retryMs = FIRST_RETRY_MS;
      var kept = remembered();
      if (kept) send({ type: 'rejoin', token: kept }); else if (pendingJoin) sendJoin();
    };
    socket.onmessage = function (event) {
      var m;
      try { m = JSON.parse(event.data); } catch (e) { return; }
      receive(m);
    };
    socket.onclose = function () {
      socket = null;
      clearTimeout(ackTimer);
      if (!wanted()) {
        if (!out && !remembered() && !$('join-problem')) showJoin(joinMessage);
        return;
      }
      var toldToWait = nextTryMs >= 0;
      var delay = toldToWait ? nextTryMs : retryMs * (0.5 + Math.random() / 2);
      nextTryMs = -1;
      if (!toldToWait) {
        say(remembered() ? 'Connessione persa: riprovo…' : 'La partita non risponde: riprovo…');
      }
      retryTimer = setTimeout(connect, delay);
      retryMs = Math.min(retryMs * 2, LONGEST_RETRY_MS);
    };
  }

  // The network is back: at once, not at the end of the wait.
  window.addEventListener('online', function () {
    retryMs = FIRST_RETRY_MS;
    if (!socket) connect();
    else if (pendingTap && socket.readyState !== 1) socket.close();
  });

  if (remembered()) {
    say('Mi collego alla partita…');
    connect();
  } else {
    showJoin('');
  }
})();
