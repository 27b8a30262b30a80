// The teacher's screen: it holds the game's secret, shows what the server
// describes, one function a screen, and sends the buttons' commands with the
// secret. The secret comes in the address's fragment (#k=...) and is taken
// out of the address bar at once (the screen is projected), kept in the
// tab's sessionStorage so that a reload still works. Names and texts go in
// as text, never as HTML. Each screen is its content, which may scroll, and
// the bar of its button below it, which never does: from 1024×768 up, with a
// whole class, the button is always in sight.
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
  var mainButton = null;  // the screen's own button (Inizia, Avanti, Nuova partita)

  var PLACES = ['', 'first', 'second', 'third'];

  function $(id) { return document.getElementById(id); }

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.appendChild(document.createTextNode(String(text)));
    return node;
  }

  function help(text) { $('help').textContent = text; }

  // "1 alunno", "2 alunni": Italian's one and many.
  function plural(count, one, many) { return count + ' ' + (count === 1 ? one : many); }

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

  // A new screen: its content, and the bar its button goes to.
  function screen() {
    stopClock();
    var main = $('screen');
    while (main.firstChild) main.removeChild(main.firstChild);
    mainButton = null;
    var content = el('div', 'content');
    content.tabIndex = 0;  // scrolled by the keyboard too, where it must scroll
    main.appendChild(content);
    var bar = el('div', 'actions');
    bar.id = 'actions';
    main.appendChild(bar);
    return content;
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

  // The screen's button, in the bar under its content.
  function barButton(label, onPress) {
    var button = el('button', 'bar-button', label);
    button.type = 'button';
    button.onclick = onPress;
    $('actions').appendChild(button);
    mainButton = button;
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
        remove.setAttribute('data-focus', 'remove-' + p.id);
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
    yes.setAttribute('data-focus', 'yes-' + p.id);
    yes.onclick = function () { confirming = 0; send('remove', { player: p.id }); };
    var no = el('button', 'no', 'No');
    no.type = 'button';
    no.setAttribute('data-focus', 'no-' + p.id);
    no.onclick = function () { confirming = 0; redrawPupils(); focusKey('remove-' + p.id); };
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

  // The pupils' controls are drawn anew at every view: the keyboard stays
  // on the same one (by its data-focus), wherever it is shown.
  function focusKey(key) {
    var found = document.querySelectorAll('[data-focus="' + key + '"]');
    for (var i = 0; i < found.length; i++) {
      if (found[i].offsetParent) { focus(found[i]); return true; }
    }
    return false;
  }

  function focusedKey() {
    var active = document.activeElement;
    return active && active.getAttribute ? active.getAttribute('data-focus') : null;
  }

  // After a view: a new screen gives the keyboard to its button; the same
  // screen drawn again leaves it where the teacher put it (a pupil's ×, the
  // panel), and gives it back to the button otherwise. The pupils' panel
  // never takes it by itself.
  function settleFocus(newScreen, kept, active) {
    if (!newScreen && kept && focusKey(kept)) return;
    if (!newScreen && active && active !== document.body && document.body.contains(active)) return;
    if (mainButton && !mainButton.disabled) focus(mainButton);
  }

  function listFacts(v) {
    var l = v.list;
    return plural(l.questions, 'domanda', 'domande') + ', ' + l.ask + ' per partita, ' +
      plural(l.seconds, 'secondo', 'secondi') + ' per risposta';
  }

  function showLobby(v) {
    var main = screen();
    var row = el('div', 'row');
    main.appendChild(row);
    var join = box(row, 'E N T R A T E');
    join.className += ' join';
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
    var start = barButton('Inizia', function () { send('start'); });
    start.disabled = !v.players.length;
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
      var count = el('span', 'count', plural(v.counts[i], 'risposta', 'risposte'));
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
    barButton('Avanti', function () { send('next'); });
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
    barButton('Avanti', function () { send('next'); });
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
    barButton('Nuova partita', function () { send('new-game'); });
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

  // The game's own sounds, as its PC speaker made them: square waves of its
  // frequencies and lengths, one tone at a time. The end of the time is the
  // game's "FUORI TEMPO"; the right answer shown before it, the rising sweep
  // of its "OK". Off until the teacher presses "Suono" (browsers play
  // nothing before a gesture), and kept for the tab.
  var SOUND_KEY = 'zamo-classe-suono';
  var SPEECH_KEY = 'zamo-classe-leggi';
  var TIME_OUT_TONES = [[1000, 500], [2000, 1000], [3000, 1500]];  // [Hz, ms]
  var RIGHT_SWEEP = { from: 100, to: 3000, ms: 1 };                // 1 ms a hertz
  var SPEAKER_GAIN = 0.1;
  var AudioKind = window.AudioContext || window.webkitAudioContext;
  var audio = null;
  var sounding = null;
  var questionEndsAt = 0;  // the page's clock when the open question's time ends

  function keptOn(key) {
    try { return sessionStorage.getItem(key) === 'on'; } catch (e) { return false; }
  }

  function keepOn(key, on) {
    try { sessionStorage.setItem(key, on ? 'on' : 'off'); } catch (e) { /* for this page only */ }
  }

  function toggle(id, on) {
    var button = $(id);
    button.setAttribute('aria-pressed', on ? 'true' : 'false');
    button.firstChild.textContent = on ? '[√]' : '[ ]';
  }

  function isOn(id) { return $(id).getAttribute('aria-pressed') === 'true'; }

  // A browser that refuses sound leaves the screen silent.
  function speaker() {
    if (!audio && AudioKind) {
      try { audio = new AudioKind(); } catch (e) { AudioKind = null; }
    }
    if (audio && audio.state === 'suspended' && audio.resume) {
      var waking = audio.resume();
      if (waking && waking.catch) waking.catch(function () { /* still asleep: no gesture yet */ });
    }
    return audio;
  }

  // tones: [[Hz, ms], ...], played one after the other.
  function play(tones) {
    if (!isOn('sound') || !speaker()) return;
    if (sounding) { try { sounding.stop(); } catch (e) { /* over already */ } }
    var oscillator = audio.createOscillator();
    var gain = audio.createGain();
    oscillator.type = 'square';
    gain.gain.value = SPEAKER_GAIN;
    oscillator.connect(gain);
    gain.connect(audio.destination);
    var start = audio.currentTime;
    var at = start;
    for (var i = 0; i < tones.length; i++) {
      oscillator.frequency.setValueAtTime(tones[i][0], at);
      at += tones[i][1] / 1000;
    }
    oscillator.start(start);
    oscillator.stop(at);
    sounding = oscillator;
  }

  function sweep(s) {
    var tones = [];
    for (var f = s.from; f <= s.to; f++) tones.push([f, s.ms]);
    return tones;
  }

  // The question and its answers read aloud in Italian by the browser's own
  // voices, when the teacher asks for it; the button is there only where
  // the browser has an Italian voice (its voices come late: voiceschanged).
  var voices = window.speechSynthesis && window.SpeechSynthesisUtterance ? window.speechSynthesis : null;

  // An Italian voice of the device itself: one of a service on the
  // internet would send the text away, and says nothing offline.
  function italianVoice() {
    var all = voices ? voices.getVoices() || [] : [];
    for (var i = 0; i < all.length; i++) {
      if (/^it([-_]|$)/i.test(all[i].lang) && all[i].localService !== false) return all[i];
    }
    return null;
  }

  function speak(text) {
    var voice = italianVoice();
    if (!voice) return;
    var utterance = new SpeechSynthesisUtterance(text);
    utterance.lang = 'it-IT';
    utterance.voice = voice;
    voices.cancel();
    voices.speak(utterance);
  }

  // The lines as one text to say: a blank line is no pause of its own.
  function spokenLines(lines) {
    var said = [];
    for (var i = 0; i < lines.length; i++) if (lines[i]) said.push(lines[i]);
    return said.join(' ');
  }

  function questionSpoken(q) {
    var said = 'Domanda ' + q.number + ' di ' + q.of + '. ' + spokenLines(q.lines) + '.';
    for (var i = 0; i < 3; i++) said += ' ' + (i + 1) + ': ' + q.answers[i] + '.';
    return said;
  }

  function showVoiceButton() {
    $('speech').hidden = !italianVoice();
  }

  // What a new view says aloud: the tones at the question's end, the
  // question when it comes.
  function announce(before, v) {
    if (v.phase === 'question') questionEndsAt = new Date().getTime() + v.question.msLeft;
    var sameQuestion = before && before.question && v.question && before.question.number === v.question.number;
    if (v.phase === 'question' && !sameQuestion) {
      if (voices) voices.cancel();
      if (isOn('speech') && !$('speech').hidden) speak(questionSpoken(v.question));
    } else if (v.phase === 'reveal' && before && before.phase === 'question' && sameQuestion) {
      play(new Date().getTime() >= questionEndsAt - 250 ? TIME_OUT_TONES : sweep(RIGHT_SWEEP));
    }
  }

  function setUpToggles() {
    var sound = $('sound');
    sound.hidden = !AudioKind;
    toggle('sound', keptOn(SOUND_KEY));
    sound.onclick = function () {
      var on = !isOn('sound');
      toggle('sound', on);
      keepOn(SOUND_KEY, on);
      if (on) speaker();  // made, or woken, by this very press
      else if (sounding) { try { sounding.stop(); } catch (e) { /* over already */ } }
    };
    // Kept on from before a reload: the first press of anything wakes it.
    var wake = function () { if (isOn('sound')) speaker(); };
    document.addEventListener('keydown', wake, true);
    document.addEventListener('pointerdown', wake, true);
    var speech = $('speech');
    toggle('speech', keptOn(SPEECH_KEY));
    speech.onclick = function () {
      var on = !isOn('speech');
      toggle('speech', on);
      keepOn(SPEECH_KEY, on);
      if (!on) voices.cancel();
      else if (view && view.phase === 'question') speak(questionSpoken(view.question));
    };
    showVoiceButton();
    if (voices && voices.addEventListener) voices.addEventListener('voiceschanged', showVoiceButton);
    else if (voices) voices.onvoiceschanged = showVoiceButton;
  }

  var SCREENS = {
    lobby: showLobby, question: showQuestion, reveal: showReveal, ranking: showRanking, end: showEnd
  };

  function showPupils(v) {
    var panel = $('pupils');
    panel.hidden = v.phase === 'lobby';
    var away = 0;
    for (var i = 0; i < v.players.length; i++) if (!v.players[i].connected) away++;
    $('pupils-summary').textContent = plural(v.players.length, 'alunno', 'alunni') +
      (away ? ' (' + plural(away, 'non collegato', 'non collegati') + ')' : '');
    pupilItems($('pupil-list'), v.players);
  }

  function showResultsProblem(v) {
    if (v.results.error) help('I risultati non si possono scrivere: ' + v.results.error);
  }

  function receive(m) {
    if (m.type === 'teacher') {
      var samePhase = view && view.phase === m.phase && view.phase === 'question' &&
        view.question.number === m.question.number;
      var newScreen = !view || view.phase !== m.phase || view.asked !== m.asked || view.game !== m.game;
      var focused = focusedKey();
      var active = document.activeElement;
      var before = view;
      view = m;
      // During a question only what changed is redrawn, so the clock runs on.
      if (samePhase) updateCount(m.question.answered, m.players.length); else SCREENS[m.phase](m);
      showPupils(m);
      showResultsProblem(m);
      settleFocus(newScreen, focused, active);
      announce(before, m);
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

  setUpToggles();
  connect();
})();
