// Nothing lost when the tab goes: by the program's own rule (only when the
// questions in memory differ from what was last loaded or saved) the browser
// asks before the tab is closed, and when the tab is hidden or closed the
// questions go to A: as a recovery file (ZAMO-REC.ZMO, or ZAMO-RE1.ZMO …,
// recovery_api.cpp). A tab that comes back takes its file away again: the
// program still holds the list. The next visit says a recovery file is
// there, once for each file (not one a tab only hidden still holds). Joined
// after files.js.
(function () {
  'use strict';

  const page = Module.zamoPage;
  const element = page.element;
  const driveA = page.driveA;
  const recoveryName = /^ZAMO-RE[C1-9]\.ZMO$/;
  page.isRecoveryName = (name) => recoveryName.test(name);

  // A copy of the file in the tab's own storage, written at once (IndexedDB
  // writes in the background, and a closing tab may not wait for it): the
  // next visit puts it on A: when A: lacks it.
  const tabId = Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
  const copyPrefix = 'zamo-recovery-copy-';
  const copyKey = copyPrefix + tabId;
  const toldKey = 'zamo-recovery-told';

  function storage() {
    try {
      return window.localStorage;
    } catch (error) {
      return null;
    }
  }
  function base64Of(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(text);
  }
  function bytesOf(base64) {
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function readA(name) {
    try {
      return FS.readFile(driveA + '/' + name);
    } catch (error) {
      return null;
    }
  }
  const sameBytes = (a, b) => !!a && !!b && a.length === b.length && a.every((byte, i) => byte === b[i]);

  // ---- leaving: warn, and keep the list --------------------------------------
  const needsKeeping = () => page.isReady() && !page.tools.ended() && Module._zamo_list_needs_keeping() !== 0;
  let kept = null;  // the name of this tab's recovery file while the tab is away

  function keep() {
    if (kept || !needsKeeping()) return;
    const name = UTF8ToString(Module._zamo_keep_list());
    if (!name) {
      page.say('Attenzione: le domande non salvate non si possono scrivere su A:.');
      return;
    }
    kept = name;
    const bytes = readA(name);
    const store = storage();
    if (store && bytes) {
      try {
        store.setItem(copyKey, JSON.stringify({ name, bytes: base64Of(bytes) }));
      } catch (error) {
        // No room: IndexedDB alone keeps it.
      }
    }
    page.writeBackNow();
  }

  function takeBack() {
    if (!kept) return;
    try {
      FS.unlink(driveA + '/' + kept);
    } catch (error) {
      // Gone already (the panel's Elimina).
    }
    kept = null;
    const store = storage();
    if (store) store.removeItem(copyKey);
    page.writeBackSoon();
  }

  window.addEventListener('beforeunload', (event) => {
    if (!needsKeeping()) return;
    event.preventDefault();
    event.returnValue = 'Ci sono domande non salvate.';  // the browser asks in its own words
  });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') keep();
    else takeBack();
  });
  window.addEventListener('pagehide', keep);
  window.addEventListener('pageshow', (event) => {
    if (event.persisted) takeBack();
  });

  // ---- the next visit -------------------------------------------------------------
  // A tab only hidden still holds its list: asked, it says which file and
  // which copy are its own, so that another tab neither takes its copy nor
  // tells its file as one left by a closed tab.
  const tabs = page.channel('zamo-recovery');
  if (tabs) {
    tabs.onmessage = (event) => {
      if (event.data === 'whose' && kept) tabs.postMessage({ name: kept, copy: copyKey });
    };
  }
  function askLiveTabs() {
    return new Promise((resolve) => {
      const claimed = { names: new Set(), copies: new Set() };
      if (!tabs) {
        resolve(claimed);
        return;
      }
      const listen = (event) => {
        if (event.data && typeof event.data.name === 'string') {
          claimed.names.add(event.data.name);
          claimed.copies.add(event.data.copy);
        }
      };
      tabs.addEventListener('message', listen);
      tabs.postMessage('whose');
      setTimeout(() => {
        tabs.removeEventListener('message', listen);
        resolve(claimed);
      }, 300);
    });
  }

  // The copies of closed tabs onto A: where IndexedDB lost them (a name taken
  // by another file: the next free one).
  function restoreCopies(claimed) {
    const store = storage();
    if (!store || !page.tools.persistent()) return;
    const keys = [];
    for (let i = 0; i < store.length; ++i) {
      const key = store.key(i);
      if (key && key.startsWith(copyPrefix) && key !== copyKey && !claimed.copies.has(key)) keys.push(key);
    }
    for (const key of keys) {
      try {
        const copy = JSON.parse(store.getItem(key));
        const bytes = bytesOf(copy.bytes);
        if (recoveryName.test(copy.name) && !sameBytes(readA(copy.name), bytes)) {
          let name = copy.name;
          for (let n = 1; readA(name) && n <= 9; ++n) name = 'ZAMO-RE' + n + '.ZMO';
          if (!readA(name)) FS.writeFile(driveA + '/' + name, bytes);
        }
      } catch (error) {
        // A copy that cannot be read: dropped.
      }
      store.removeItem(key);
    }
    page.writeBackSoon();
  }

  const notice = element('notice');
  const noticeText = element('notice-text');
  const noticeClose = element('notice-close');
  if (noticeClose) {
    noticeClose.addEventListener('click', () => {
      notice.hidden = true;
      if (page.canvas) page.canvas.focus();
    });
  }

  // Each recovery file of A: that was not told yet, by its name and date.
  function tellRecoveryFiles(claimed) {
    const store = storage();
    let told = [];
    try {
      told = JSON.parse((store && store.getItem(toldKey)) || '[]');
    } catch (error) {
      told = [];
    }
    const found = [];
    let names = [];
    try {
      names = FS.readdir(driveA).filter((name) => recoveryName.test(name) && !claimed.names.has(name)).sort();
    } catch (error) {
      names = [];
    }
    for (const name of names) {
      const mark = name + ' ' + FS.stat(driveA + '/' + name).mtime.getTime();
      if (!told.includes(mark)) found.push({ name, mark });
    }
    if (found.length === 0) return;
    const list = found.map((file) => 'A:\\' + file.name).join(', ');
    const text = (found.length === 1 ? 'C\u2019è ' + list + ': le domande che non erano salvate'
      : 'Ci sono ' + list + ': domande che non erano salvate') +
      ' quando la pagina si è chiusa. Per riaverle: Creazione, Disco, Carica Domande, il disco A e il file.';
    if (notice && noticeText) {
      noticeText.textContent = text;
      notice.hidden = false;
    }
    page.say(text);
    if (store) {
      try {
        store.setItem(toldKey, JSON.stringify(told.concat(found.map((file) => file.mark)).slice(-50)));
      } catch (error) {
        // Told again next time.
      }
    }
  }

  let looked = false;  // the recovery files of A: looked at (for tests)
  page.whenReady(() => {
    askLiveTabs().then((claimed) => {
      restoreCopies(claimed);
      tellRecoveryFiles(claimed);
      looked = true;
      if (page.filesChanged) page.filesChanged();
    });
  });

  Object.assign(page.tools, {
    listNeedsKeeping: () => needsKeeping(),
    recoveryLooked: () => looked,
    notice: () => (notice && !notice.hidden ? noticeText.textContent : ''),
  });
})();
