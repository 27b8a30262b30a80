// The teacher's screen: it holds the game's secret, shows what the server
// describes, one function a screen, and sends the buttons' commands with the
// secret. The secret comes in the address's fragment (#k=...) and is taken
// out of the address bar at once (the screen is projected), kept in the
// tab's sessionStorage so that a reload still works. Names and texts go in
// as text, never as HTML.
(function () {
  'use strict';

  var SECRET_KEY = 'zamo-classe-k';
  var RETRY_MS = 300;  // the projector is never left without the game for long
  var secret = takeSecret();
  var socket = null;
  var retryTimer = null;
  var clockTimer = null;
  var view = null;
  var confirming = 0;  // the pupil whose removal is being asked about

  var PLACES = ['', 'first', 'second', 'third'];

  function $(id) { return document.getElementById(id); }

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.appendChild(document.createTextNode(String(text)));
    return node;
  }

  function help(text) { $('help').textContent = text; }

  function takeSecret() {
    var given = (/(?:^#|&)k=([0-9a-f]+)/.exec(location.hash) || [])[1] || '';
    var kept = '';
    try {
      if (given) sessionStorage.setItem(SECRET_KEY, given);
      kept = sessionStorage.getItem(SECRET_KEY) || '';
    } catch (e) { /* no storage: a reload needs the printed address again */ }
    if (location.hash && window.history && history.replaceState) {
      history.replaceState(null, '', location.pathname + location.search);
    }
    return given || kept;
  }

  function forgetSecret() {
    secret = '';
    try { sessionStorage.removeItem(SECRET_KEY); } catch (e) { /* nothing kept */ }
  }

  function send(type, extra) {
    var message = { type: type, secret: secret };
    for (var key in extra) message[key] = extra[key];
    if (socket && socket.readyState === 1) socket.send(JSON.stringify(message));
  }

  function stopClock() {
    if (clockTimer) clearTimeout(clockTimer);
    clockTimer = null;
  }

  function screen() {
    stopClock();
    var main = $('screen');
    while (main.firstChild) main.removeChild(main.firstChild);
    return main;
  }

  function box(parent, title) {
    var b = el('section', 'box');
    if (title) b.appendChild(el('h2', '', title));
    parent.appendChild(b);
    return b;
  }

  // The main button takes the keyboard (Enter, the space bar), the screen
  // stays where it is.
  function focus(button) {
    try { button.focus({ preventScroll: true }); } catch (e) { button.focus(); }
  }

  function barButton(parent, label, onPress) {
    var button = el('button', 'bar-button', label);
    button.type = 'button';
    button.onclick = onPress;
    parent.appendChild(button);
    return button;
  }

  function pupilItems(list, players) {
    while (list.firstChild) list.removeChild(list.firstChild);
    var asked = null;
    for (var i = 0; i < players.length; i++) {
      var p = players[i];
      var item = el('li', p.connected ? '' : 'away', p.name);
      if (p.id === confirming) {
        asked = confirmRemoval(item, p);
      } else {
        var remove = el('button', '', '×');
        remove.type = 'button';
        remove.setAttribute('aria-label', 'Togli ' + p.name);
        remove.title = 'Togli ' + p.name + ' dalla partita';
        remove.onclick = (function (id) {
          return function () { confirming = id; redrawPupils(); };
        })(p.id);
        item.appendChild(remove);
      }
      list.appendChild(item);
    }
    if (!asked) confirming = 0;
    return asked;
  }

  // One misclick on the projected list takes nobody out: × asks first.
  function confirmRemoval(item, p) {
    var question = el('span', 'confirm');
    question.setAttribute('role', 'group');
    question.setAttribute('aria-label', 'Togliere ' + p.name + ' dalla partita?');
    question.appendChild(el('span', '', ' Togliere dalla partita? '));
    var yes = el('button', 'yes', 'Sì, togli');
    yes.type = 'button';
    yes.onclick = function () { confirming = 0; send('remove', { player: p.id }); };
    var no = el('button', 'no', 'No');
    no.type = 'button';
    no.onclick = function () { confirming = 0; redrawPupils(); };
    question.appendChild(yes);
    question.appendChild(no);
    item.appendChild(question);
    return no;
  }

  // The lists of pupils again, the question of a removal where it was asked.
  function redrawPupils() {
    if (!view) return;
    var lobbyList = $('lobby-pupils');
    var no = lobbyList ? pupilItems(lobbyList, view.players) : null;
    var other = pupilItems($('pupil-list'), view.players);
    no = no || other;
    if (no) focus(no);
  }

  function listFacts(v) {
    var l = v.list;
    return l.questions + (l.questions === 1 ? ' domanda, ' : ' domande, ') + l.ask +
      ' per partita, ' + l.seconds + ' secondi per risposta';
  }

  function showLobby(v) {
    var main = screen();
    var row = el('div', 'row');
    main.appendChild(row);
    var join = box(row, 'E N T R A T E');
    var qr = el('img', 'qr');
    qr.src = '/qr.svg';
    qr.alt = 'Codice QR dell\'indirizzo ' + v.address;
    join.appendChild(qr);
    join.appendChild(el('p', 'address', v.address));
    join.appendChild(el('p', '', 'PIN della partita:'));
    join.appendChild(el('p', 'pin', v.pin));
    var side = el('div');
    row.appendChild(side);
    var pupils = box(side, 'A L U N N I   (' + v.players.length + ')');
    var list = el('ul', 'pupils');
    list.id = 'lobby-pupils';
    pupils.appendChild(list);
    pupilItems(list, v.players);
    if (!v.players.length) pupils.appendChild(el('p', '', 'Nessuno ancora: aspettiamo i primi.'));
    var facts = box(side, '');
    facts.appendChild(el('p', '', listFacts(v)));
    if (v.list.leftOut.length) {
      facts.appendChild(el('p', 'note', 'Lasciate fuori perché incomplete: ' +
        (v.list.leftOut.length === 1 ? 'la domanda ' : 'le domande ') + v.list.leftOut.join(', ') + '.'));
    }
    var start = barButton(side, 'Inizia', function () { send('start'); });
    start.disabled = !v.players.length;
    if (!start.disabled) focus(start);
    help('Gli alunni aprono ' + v.address + ' e scrivono il PIN ' + v.pin + '. Invio: Inizia');
  }

  function questionHeader(main, v) {
    var q = v.question;
    var top = el('div', 'counter');
    top.appendChild(el('h2', '', 'Domanda ' + q.number + ' di ' + q.of));
    main.appendChild(top);
    var text = box(main, '');
    text.appendChild(el('p', 'question', q.lines.join('\n')));
    return top;
  }

  function answerList(main, q) {
    var list = el('ol', 'answers');
    var items = [];
    for (var i = 0; i < 3; i++) {
      var item = el('li');
      item.appendChild(el('span', 'digit', i + 1));
      item.appendChild(el('span', 'text', q.answers[i]));
      list.appendChild(item);
      items.push(item);
    }
    main.appendChild(list);
    return items;
  }

  function answeredText(q, players) {
    return 'Risposte: ' + q.answered + ' di ' + players;
  }

  function showQuestion(v) {
    var main = screen();
    var q = v.question;
    var top = questionHeader(main, v);
    var clock = el('span', 'clock');
    clock.setAttribute('role', 'timer');
    clock.setAttribute('aria-label', 'Secondi rimasti');
    top.appendChild(clock);
    // The countdown as the server has it: what it shows now, one less when
    // the server said and at every second after, down to 0.
    var shown = q.secondsShown;
    var next = new Date().getTime() + q.nextSecondMs;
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
    answerList(main, q);
    var count = el('p', '', answeredText(q, v.players.length));
    count.id = 'answered';
    main.appendChild(count);
    help('Il tempo corre: la domanda si chiude allo scadere o quando tutti hanno risposto.');
  }

  function showReveal(v) {
    var main = screen();
    var q = v.question;
    questionHeader(main, v);
    var items = answerList(main, q);
    var most = Math.max(1, v.counts[0], v.counts[1], v.counts[2]);
    for (var i = 0; i < 3; i++) {
      var count = el('span', 'count', v.counts[i] + (v.counts[i] === 1 ? ' risposta' : ' risposte'));
      var meter = el('span', 'meter');
      meter.style.width = Math.round(100 * v.counts[i] / most) + '%';
      count.appendChild(meter);
      items[i].appendChild(count);
      if (i + 1 === v.correct) {
        items[i].className = 'right';
        items[i].setAttribute('aria-label', 'Risposta giusta: ' + q.answers[i]);
      }
    }
    var none = v.players.length - v.counts[0] - v.counts[1] - v.counts[2];
    main.appendChild(el('p', '', 'La risposta giusta è la ' + v.correct + '. Senza risposta: ' + none + '.'));
    focus(barButton(main, 'Avanti', function () { send('next'); }));
    help('Invio: Avanti (la classifica)');
  }

  function rankingTable(parent, rows) {
    var table = el('table', 'ranking');
    for (var i = 0; i < rows.length; i++) {
      var tr = el('tr');
      tr.appendChild(el('td', '', rows[i].rank + '°'));
      tr.appendChild(el('td', '', rows[i].name));
      tr.appendChild(el('td', 'points', rows[i].points + ' punti'));
      table.appendChild(tr);
    }
    parent.appendChild(table);
  }

  function showRanking(v) {
    var main = screen();
    var b = box(main, 'C L A S S I F I C A');
    b.appendChild(el('p', '', 'Dopo la domanda ' + v.asked + ' di ' + v.of + ':'));
    rankingTable(b, v.best);
    focus(barButton(main, 'Avanti', function () { send('next'); }));
    help('Invio: Avanti (la domanda ' + (v.asked + 1) + ')');
  }

  function showEnd(v) {
    var main = screen();
    var b = box(main, 'P O D I O');
    var podium = el('div', 'podium');
    var order = [1, 0, 2];
    for (var i = 0; i < order.length; i++) {
      var entry = v.podium[order[i]];
      if (!entry) continue;
      var step = el('div', 'step ' + PLACES[entry.rank]);
      step.appendChild(el('p', 'place', entry.rank + '°'));
      step.appendChild(el('p', '', entry.name));
      step.appendChild(el('p', '', entry.points + ' punti'));
      podium.appendChild(step);
    }
    b.appendChild(podium);
    var results = box(main, '');
    // The secret is in no address the screen shows, the link's either.
    var link = el('a', 'download', 'Scarica i risultati (CSV)');
    link.href = '/risultati.csv';
    link.setAttribute('download', v.results.file || 'risultati.csv');
    link.onclick = function (event) {
      event.preventDefault();
      download(v.results.file || 'risultati.csv');
    };
    results.appendChild(link);
    if (v.results.file) results.appendChild(el('p', '', 'Scritti accanto all\'elenco: ' + v.results.file));
    barButton(main, 'Nuova partita', function () { send('new-game'); });
    help('Fine della partita. "Nuova partita" ricomincia con un nuovo PIN.');
  }

  function download(name) {
    var request = new XMLHttpRequest();
    request.open('GET', '/risultati.csv?k=' + secret);
    request.responseType = 'blob';
    request.onload = function () {
      if (request.status !== 200) return help('I risultati non si possono scaricare ora.');
      var link = document.createElement('a');
      link.href = URL.createObjectURL(request.response);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      document.body.removeChild(link);
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    };
    request.onerror = function () { help('I risultati non si possono scaricare ora.'); };
    request.send();
  }

  var SCREENS = {
    lobby: showLobby, question: showQuestion, reveal: showReveal, ranking: showRanking, end: showEnd
  };

  function showPupils(v) {
    var panel = $('pupils');
    panel.hidden = v.phase === 'lobby';
    var away = 0;
    for (var i = 0; i < v.players.length; i++) if (!v.players[i].connected) away++;
    $('pupils-summary').textContent = 'Alunni: ' + v.players.length +
      (away ? ' (' + away + ' non collegati)' : '');
    pupilItems($('pupil-list'), v.players);
  }

  function showResultsProblem(v) {
    if (v.results.error) help('I risultati non si possono scrivere: ' + v.results.error);
  }

  function receive(m) {
    if (m.type === 'teacher') {
      var samePhase = view && view.phase === m.phase && view.phase === 'question' &&
        view.question.number === m.question.number;
      view = m;
      // During a question only what changed is redrawn, so the clock runs on.
      if (samePhase) updateCount(m.question.answered, m.players.length); else SCREENS[m.phase](m);
      showPupils(m);
      showResultsProblem(m);
      // A removal being asked about keeps the keyboard: Enter is "No".
      var no = document.querySelector('.confirm .no');
      if (no && no.offsetParent) focus(no);
    } else if (m.type === 'count' && view && view.phase === 'question') {
      updateCount(m.answered, m.players);
    } else if (m.type === 'refused' && m.reason === 'secret') {
      showNoSecret();
    } else if (m.type === 'refused') {
      help('Non ora (' + m.reason + ').');
    }
  }

  function updateCount(answered, players) {
    var count = $('answered');
    if (count) count.textContent = 'Risposte: ' + answered + ' di ' + players;
  }

  function showNoSecret() {
    var main = screen();
    var b = box(main, 'A T T E N Z I O N E');
    b.appendChild(el('p', '', 'Questo indirizzo non è quello dello schermo dell\'insegnante: ' +
      'apri quello che zamo-classe ha scritto nel terminale (finisce con #k= e la chiave).'));
    help('');
    forgetSecret();
  }

  // Tried again every RETRY_MS for as long as it takes, and at once when
  // the browser is online again: the game never waits for its screen.
  function connect() {
    if (!secret) return showNoSecret();
    if (socket) return;
    clearTimeout(retryTimer);
    retryTimer = null;
    var scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
    socket = new WebSocket(scheme + location.host + '/ws');
    socket.onopen = function () { send('hello'); };
    socket.onmessage = function (event) {
      var m;
      try { m = JSON.parse(event.data); } catch (e) { return; }
      receive(m);
    };
    socket.onclose = function () {
      socket = null;
      if (!secret) return;
      help('Connessione persa con zamo-classe: riprovo…');
      retryTimer = setTimeout(connect, RETRY_MS);
    };
  }

  window.addEventListener('online', function () { if (!socket) connect(); });

  connect();
})();
