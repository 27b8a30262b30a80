// The register's page: it holds the teacher's secret (in the address's
// fragment, #k=..., as the teacher's screen does) and asks the server for
// each report with it. Where it is (the class, the pupil, the list) is in
// the fragment too, so a reload or the Back key keeps it. Names and texts
// go in as text, never as HTML.
(function () {
  'use strict';

  function $(id) { return document.getElementById(id); }

  function hashParameters() {
    var out = {};
    location.hash.replace(/^#/, '').split('&').forEach(function (pair) {
      var at = pair.indexOf('=');
      if (at > 0) out[pair.slice(0, at)] = decodeURIComponent(pair.slice(at + 1));
    });
    return out;
  }

  var secret = (/^[0-9a-f]+$/.exec(hashParameters().k || '') || [''])[0];

  function el(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined && text !== null) node.appendChild(document.createTextNode(String(text)));
    return node;
  }

  function help(text) { $('help').textContent = text; }

  // Where to go: the fragment with the secret and the view's own parameters.
  function place(view) {
    var parts = ['k=' + secret];
    for (var key in view) parts.push(key + '=' + encodeURIComponent(view[key]));
    return '#' + parts.join('&');
  }

  function go(view) { location.hash = place(view); }

  function dataUrl(name, query) {
    var url = '/registro/' + name + '?k=' + secret;
    for (var key in query) url += '&' + key + '=' + encodeURIComponent(query[key]);
    return url;
  }

  function fetchJson(name, query) {
    return fetch(dataUrl(name, query), { cache: 'no-store' }).then(function (reply) {
      if (reply.ok) return reply.json();
      var why = reply.status === 403 ? 'La chiave non è giusta: apri l\'indirizzo che zamo-classe ha scritto nel terminale.'
        : reply.status === 503 ? 'Il registro non è aperto: zamo-classe gioca senza registro.'
        : reply.status === 404 ? 'Non è nel registro (forse è stato cancellato).'
        : 'Il registro non risponde (' + reply.status + ').';
      throw new Error(why);
    });
  }

  function screen(title) {
    var main = $('screen');
    while (main.firstChild) main.removeChild(main.firstChild);
    var box = el('section', 'box');
    var heading = el('h2', '', title);
    heading.id = 'view-title';
    heading.tabIndex = -1;
    box.appendChild(heading);
    main.appendChild(box);
    document.title = title + ' - ZAMO in classe: il registro';
    return box;
  }

  function focusTitle() {
    var title = $('view-title');
    if (title) { try { title.focus({ preventScroll: false }); } catch (e) { title.focus(); } }
  }

  function linkButton(label, view, description) {
    var b = el('button', 'link', label);
    b.type = 'button';
    if (description) b.setAttribute('aria-label', description);
    b.onclick = function () { go(view); };
    return b;
  }

  // A table: a caption, the column heads (a "#" before a head: a number
  // column), then rows of cells (text, or a node).
  function table(parent, caption, heads, rows) {
    var wrap = el('div', 'scroll');
    var t = el('table');
    t.appendChild(el('caption', '', caption));
    var head = el('thead');
    var headRow = el('tr');
    heads.forEach(function (h) {
      var number = h.charAt(0) === '#';
      var th = el('th', number ? 'number' : '', number ? h.slice(1) : h);
      th.scope = 'col';
      headRow.appendChild(th);
    });
    head.appendChild(headRow);
    t.appendChild(head);
    var body = el('tbody');
    rows.forEach(function (cells) {
      var tr = el('tr');
      cells.forEach(function (cell, i) {
        var td = el(i === 0 ? 'th' : 'td', heads[i].charAt(0) === '#' ? 'number' : '');
        if (i === 0) td.scope = 'row';
        if (cell && cell.nodeType) td.appendChild(cell);
        else td.appendChild(document.createTextNode(cell === null || cell === undefined ? '' : String(cell)));
        tr.appendChild(td);
      });
      body.appendChild(tr);
    });
    t.appendChild(body);
    wrap.appendChild(t);
    parent.appendChild(wrap);
    return t;
  }

  function markText(mark) { return mark ? mark.testo : '–'; }

  function markNode(mark) {
    var span = el('span', 'mark' + (mark && mark.valore < 6 ? ' fail' : ''), markText(mark));
    return span;
  }

  function day(date) { return date ? date.slice(0, 16) : ''; }

  function showClasses(data, current) {
    var nav = $('classes');
    while (nav.firstChild) nav.removeChild(nav.firstChild);
    data.classi.forEach(function (c) {
      var b = linkButton(c.nome, { classe: c.id }, 'Classe ' + c.nome + ', ' + c.alunni + ' alunni, ' + c.partite + ' partite');
      b.className = '';
      if (String(current) === String(c.id)) b.setAttribute('aria-current', 'true');
      nav.appendChild(b);
    });
    if (data.partiteSenzaClasse > 0) {
      var loose = linkButton('Senza classe', { classe: 'senza' }, 'Partite senza classe: ' + data.partiteSenzaClasse);
      loose.className = '';
      if (current === 'senza') loose.setAttribute('aria-current', 'true');
      nav.appendChild(loose);
    }
  }

  function showHome(data) {
    var box = screen('Classi');
    if (!data.classi.length && !data.partiteSenzaClasse) {
      box.appendChild(el('p', '', 'Il registro è vuoto: nessuna classe ha ancora giocato.'));
      box.appendChild(el('p', '', 'zamo-classe classe 3A --nomi nomi.txt dà a una classe il suo elenco di nomi.'));
    } else {
      table(box, 'Le classi del registro', ['Classe', '#Alunni', '#Partite'],
        data.classi.map(function (c) {
          return [linkButton(c.nome, { classe: c.id }), c.alunni, c.partite];
        }));
    }
    help('Scegli una classe.');
  }

  function showClass(data, classParam) {
    var name = data.classe ? data.classe.nome : 'senza classe';
    var box = screen(data.classe ? 'Classe ' + name : 'Partite senza classe');
    if (data.classe) {
      var link = el('a', 'button download', 'Scarica i voti (CSV)');
      link.href = dataUrl('voti.csv', { classe: data.classe.id });
      link.setAttribute('download', 'voti-' + name + '.csv');
      box.appendChild(link);
      table(box, 'Alunni della classe ' + name, ['Alunno', 'Tempo in più', '#Partite', '#Media'],
        data.alunni.map(function (p) {
          return [linkButton(p.nome, { alunno: p.id, classe: classParam }, 'Alunno ' + p.nome),
            p.tempoInPiu ? '+' + p.tempoInPiu + '%' : (p.inElenco ? '' : 'non in elenco'),
            p.partite, markNode(p.media)];
        }));
    }
    var games = el('section', 'box');
    games.appendChild(el('h2', '', 'Partite'));
    $('screen').appendChild(games);
    if (!data.partite.length) games.appendChild(el('p', '', 'Nessuna partita ancora.'));
    data.partite.slice().reverse().forEach(function (g) {
      games.appendChild(el('h3', '', day(g.data) + '  ' + g.elenco + '  (' + g.domande +
        (g.domande === 1 ? ' domanda)' : ' domande)')));
      table(games, 'Chi ha giocato il ' + day(g.data), ['Alunno', '#Punti', '#Giuste', '#Voto'],
        g.giocatori.map(function (p) {
          var who = data.classe ? linkButton(p.nome, { alunno: p.alunno, classe: classParam }) : el('span', '', p.nome);
          if (p.tolto) { who = el('span', 'removed', p.nome + ' (tolto)'); }
          return [who, p.punti, p.giuste + '/' + p.domande, markNode(p.voto)];
        }));
    });
    if (data.elenchi.length) {
      var lists = el('section', 'box');
      lists.appendChild(el('h2', '', 'Domande'));
      lists.appendChild(el('p', '', 'Per ogni elenco: le domande che la classe sbaglia di più.'));
      var list = el('ul');
      data.elenchi.forEach(function (name) {
        var item = el('li');
        item.appendChild(linkButton(name, { elenco: name, classe: classParam }, 'Le domande di ' + name));
        list.appendChild(item);
      });
      lists.appendChild(list);
      $('screen').appendChild(lists);
    }
    help(data.classe ? 'Un nome apre le partite di quell\'alunno; un elenco, le sue domande.' : 'Le partite giocate senza una classe.');
  }

  function showPupil(data, classParam) {
    var p = data.alunno;
    var box = screen('Alunno ' + p.nome);
    var facts = 'Classe ' + (p.nomeClasse || '–') + '. Media: ' + markText(data.media) + '.';
    if (data.andamento) facts += ' Andamento: ' + data.andamento.parola + '.';
    if (p.tempoInPiu) facts += ' Tempo in più: +' + p.tempoInPiu + '%.';
    box.appendChild(el('p', '', facts));
    var marks = data.partite.filter(function (g) { return g.voto; });
    if (marks.length > 1) {
      var bars = el('div', 'bars');
      bars.setAttribute('aria-hidden', 'true');
      marks.forEach(function (g) {
        var bar = el('span', g.voto.valore < 6 ? 'low' : '');
        bar.style.height = (g.voto.valore * 10) + '%';
        bar.title = day(g.partita.data) + ': ' + g.voto.testo;
        bars.appendChild(bar);
      });
      box.appendChild(bars);
    }
    table(box, 'Le partite di ' + p.nome, ['Data', 'Elenco', '#Punti', '#Giuste', '#Voto'],
      data.partite.map(function (g) {
        return [day(g.partita.data), g.partita.elenco, g.punti, g.giuste + '/' + g.domande,
          g.tolto ? el('span', 'removed', 'tolto') : markNode(g.voto)];
      }));
    box.appendChild(linkButton('Torna alla classe', { classe: classParam }));
    help('Il voto va da 1 a 10; il 6 alla quota di risposte giuste della sufficienza.');
  }

  function showQuestions(data, classParam) {
    var box = screen('Domande di ' + data.elenco);
    box.appendChild(el('p', '', 'Prima le domande con meno risposte giuste.'));
    if (!data.domande.length) box.appendChild(el('p', '', 'Nessuna domanda di questo elenco.'));
    data.domande.forEach(function (q) {
      var item = el('section', 'box');
      item.appendChild(el('h3', '', 'Domanda ' + q.numero + ' dell\'elenco'));
      item.appendChild(el('p', 'question', q.testo));
      var answers = el('ol');
      q.risposte.forEach(function (text, i) {
        answers.appendChild(el('li', i + 1 === q.giusta ? 'right' : '', text + (i + 1 === q.giusta ? '  (giusta)' : '')));
      });
      item.appendChild(answers);
      var share = q.giocatori ? Math.round(100 * q.giuste / q.giocatori) : 0;
      item.appendChild(el('p', '', 'Chiesta ' + q.volte + (q.volte === 1 ? ' volta' : ' volte') +
        ': ' + q.giuste + ' risposte giuste su ' + q.giocatori + ' (' + share + '%).'));
      var meter = el('span', 'meter' + (share < 60 ? ' low' : ''));
      meter.style.width = share + '%';
      meter.setAttribute('aria-hidden', 'true');
      item.appendChild(meter);
      if (q.sbagliataPiuScelta) {
        item.appendChild(el('p', '', 'La risposta sbagliata scelta di più: ' + q.sbagliataPiuScelta.risposta +
          ' "' + q.sbagliataPiuScelta.testo + '" (' + q.sbagliataPiuScelta.volte + ' volte).'));
      }
      table(item, 'Ogni volta che è stata chiesta', ['Data', '#Giuste', '#Risposte', '#Giocatori'],
        q.partite.map(function (a) { return [day(a.data), a.giuste, a.risposte, a.giocatori]; }));
      $('screen').appendChild(item);
    });
    box.appendChild(linkButton('Torna alla classe', { classe: classParam }));
    help('Quello che la classe sbaglia di più è quello da rispiegare.');
  }

  function showProblem(text) {
    var box = screen('Registro');
    box.appendChild(el('p', '', text));
    help(text);
    focusTitle();
  }

  function show() {
    if (!secret) {
      showProblem('Manca la chiave dell\'insegnante: apri l\'indirizzo che zamo-classe ha scritto ' +
        'nel terminale, con /registro e la chiave (#k=...).');
      return;
    }
    var view = hashParameters();
    var classParam = view.classe || '';
    var classQuery = classParam && classParam !== 'senza' ? { id: classParam } : {};
    help('Carico…');
    fetchJson('classi.json', {}).then(function (classes) {
      showClasses(classes, classParam);
      if (view.alunno) return fetchJson('alunno.json', { id: view.alunno }).then(function (d) { showPupil(d, classParam); });
      if (view.elenco) {
        var q = { elenco: view.elenco };
        if (classQuery.id) q.classe = classQuery.id;
        return fetchJson('domande.json', q).then(function (d) { showQuestions(d, classParam); });
      }
      if (classParam) return fetchJson('classe.json', classQuery).then(function (d) { showClass(d, classParam); });
      showHome(classes);
    }).then(focusTitle, function (error) { showProblem(error.message); });
  }

  window.addEventListener('hashchange', show);
  show();
})();
