// The pupil's page: join with the PIN and a name, then follow the game the
// server describes; one function draws each screen. Written for the browsers
// of old phones too (no modules, no arrow functions). Every text from outside
// goes in as text, never as HTML.
(function () {
  'use strict';

  var TOKEN_KEY = 'zamo-classe-token';
  var socket = null;
  var retryMs = 500;
  var out = false;          // removed by the teacher: no reconnecting
  var clockTimer = null;
  var lastQuestion = 0;
  var joinMessage = '';

  var REASONS = {
    'pin': 'Il PIN non è quello della partita.',
    'name-empty': 'Scrivi il tuo nome.',
    'name-long': 'Il nome è troppo lungo (al massimo 16 caratteri).',
    'name-characters': 'Il nome contiene caratteri che non si possono usare.',
    'name-taken': 'Questo nome c\'è già: scegline un altro.',
    'full': 'La partita è al completo.',
    'over': 'La partita è finita.',
    'late': 'Troppo tardi: il tempo è scaduto.',
    'closed': 'Troppo tardi: la domanda è chiusa.',
    'twice': 'Hai già risposto.',
    'other-question': 'Questa domanda non è più aperta.'
  };

  function $(id) { return document.getElementById(id); }

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.appendChild(document.createTextNode(String(text)));
    return node;
  }

  function remember(token) {
    try {
      if (token) localStorage.setItem(TOKEN_KEY, token); else localStorage.removeItem(TOKEN_KEY);
    } catch (e) { /* private mode: a reload then asks for the name again */ }
  }

  function remembered() {
    try { return localStorage.getItem(TOKEN_KEY); } catch (e) { return null; }
  }

  function say(text) { $('status').textContent = text; }

  function send(message) {
    if (socket && socket.readyState === 1) socket.send(JSON.stringify(message));
  }

  function stopClock() {
    if (clockTimer) clearInterval(clockTimer);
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
      send({ type: 'join', pin: pin.value.replace(/\s/g, ''), name: name.value });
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

  function countdown(question) {
    var deadline = new Date().getTime() + question.msLeft;
    var clock = el('span', 'clock');
    clock.setAttribute('aria-hidden', 'true');
    function tick() {
      var left = Math.max(0, deadline - new Date().getTime());
      var elapsed = question.windowMs - left;
      clock.textContent = String(Math.max(0, question.seconds - Math.floor(elapsed / 1000)));
      if (left === 0) stopClock();
    }
    tick();
    clockTimer = setInterval(tick, 200);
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

  function markAnswer(buttons, choice, right) {
    for (var i = 0; i < buttons.length; i++) {
      buttons[i].disabled = true;
      buttons[i].setAttribute('aria-pressed', i + 1 === choice ? 'true' : 'false');
    }
    if (choice) buttons[choice - 1].className = 'answer chosen' + (right === undefined ? '' : right ? ' right' : ' wrong');
  }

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
    var verdict = el('p', 'verdict');
    verdict.id = 'verdict';
    verdict.setAttribute('aria-live', 'assertive');
    var buttons = answerButtons(q, $('screen'), function (choice) {
      if (buttons[0].disabled) return;  // the first tap counts
      markAnswer(buttons, choice);
      send({ type: 'answer', question: q.number, choice: choice });
    });
    $('screen').appendChild(verdict);
    lastQuestion = q.number;
    if (q.answer) {
      markAnswer(buttons, q.answer.choice, q.answer.right);
      verdict.textContent = verdictText(q.answer);
    }
    say('Scegli la risposta: 1, 2 o 3.');
    showQuestion.buttons = buttons;
  }

  function showAck(ack) {
    if (ack.question !== lastQuestion || !showQuestion.buttons) return;
    markAnswer(showQuestion.buttons, ack.choice, ack.right);
    var verdict = $('verdict');
    if (verdict) verdict.textContent = verdictText(ack);
    say('Risposta data: aspetta la fine della domanda.');
    $('score').textContent = $('score').textContent.replace(/\d+ punti$/, ack.total + ' punti');
  }

  function place(view) {
    return view.rank ? 'Sei ' + view.rank + '° su ' + view.players + ' con ' + view.points + ' punti.' : '';
  }

  function showReveal(view) {
    var q = view.question;
    var box = screen('Domanda ' + q.number + ' di ' + q.of);
    box.appendChild(el('p', '', 'La risposta giusta era la ' + view.correct + ':'));
    box.appendChild(el('p', 'big', q.answers[view.correct - 1]));
    var given = q.answer;
    box.appendChild(el('p', 'verdict', given ? verdictText(given) : 'Nessuna risposta: 0 punti'));
    say('Domanda chiusa. La risposta giusta era la ' + view.correct + '.');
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
    again.onclick = function () { out = false; connect(); };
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
      joinMessage = '';
    } else if (m.type === 'pupil') {
      showScore(m);
      SCREENS[m.phase](m);
    } else if (m.type === 'ack') {
      showAck(m);
    } else if (m.type === 'removed') {
      showRemoved(m.reason);
    } else if (m.type === 'refused') {
      refused(m);
    }
  }

  function refused(m) {
    var text = REASONS[m.reason] || 'Richiesta rifiutata.';
    if (m.what === 'join') {
      var problem = $('join-problem');
      if (problem) problem.textContent = text; else showJoin(text);
    } else if (m.what === 'rejoin') {
      remember(null);
      showJoin(joinMessage);
    } else if (m.what === 'answer') {
      var verdict = $('verdict');
      if (verdict) verdict.textContent = text;
      say(text);
    }
  }

  function connect() {
    if (socket) return;
    var scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + location.host + '/ws');
    socket.onopen = function () {
      retryMs = 500;
      var token = remembered();
      if (token) send({ type: 'rejoin', token: token }); else showJoin(joinMessage);
    };
    socket.onmessage = function (event) {
      var m;
      try { m = JSON.parse(event.data); } catch (e) { return; }
      receive(m);
    };
    socket.onclose = function () {
      socket = null;
      if (out) return;
      say('Connessione persa: riprovo…');
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 5000);
    };
  }

  connect();
})();
