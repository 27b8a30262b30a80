// The page's core: the program's turn and the browser's, the keyboard, the
// pointer, the gamepads, the speaker and drive A: kept in the browser. Joined
// to the front of zamo.js (--pre-js) before the page's other parts (picture.js,
// files.js, touch.js, panels.js), so Module is the program's module and FS,
// IDBFS, HEAP32 … are zamo.js's own. The web host calls Module.zamoPage
// (src/hosts/web/browser.cpp); the other parts share it as Module.zamoPage.
// Emscripten's own minifier reads these files: it mangles destructuring in a
// for-of loop, so there is none.
(function () {
  'use strict';

  const page = {};
  Module.zamoPage = page;
  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const statusLine = element('status');
  const driveA = '/zamo/A';
  page.element = element;
  page.canvas = canvas;
  page.driveA = driveA;

  let ready = false;  // the program's functions can be called
  let ended = false;
  page.isReady = () => ready;
  // Parts of the page that wait for the program's functions, or for its end.
  const whenReady = [];
  const whenEnded = [];
  page.whenReady = (action) => whenReady.push(action);
  page.whenEnded = (action) => whenEnded.push(action);

  function say(text) {
    if (statusLine) statusLine.textContent = text;
  }
  page.say = say;

  // ---- input, queued for the host: three ints an event -------------------
  const Kind = { Key: 1, Motion: 2, Buttons: 3, Paste: 4, Text: 5, Tap: 6 };
  const queue = [];
  let wakeProgram = null;  // ends the program's sleep when input comes

  function push(kind, a, b) {
    if (ended) return;  // nobody reads any more
    queue.push(kind, a | 0, b | 0);
    if (wakeProgram) wakeProgram();
  }

  page.Kind = Kind;
  page.push = push;

  page.takeInput = (pointer, capacity) => {
    const ints = Math.min(queue.length, capacity - (capacity % 3));
    if (ints === 0) return 0;
    HEAP32.set(queue.splice(0, ints), pointer >> 2);
    return ints / 3;
  };

  // ---- the program's turn and the browser's -------------------------------
  // A bare yield goes through a message, which no browser holds back the way
  // it holds back nested timers (4 ms at least).
  const channel = new MessageChannel();
  const yielded = [];
  channel.port1.onmessage = () => {
    const resume = yielded.shift();
    if (resume) resume();
  };
  function yieldNow() {
    return new Promise((resolve) => {
      yielded.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  page.sleep = (timerMs, wakeOnInput) => {
    if (timerMs <= 0 || (wakeOnInput && queue.length > 0)) return yieldNow();
    return new Promise((resolve) => {
      let timer = 0;
      const done = () => {
        clearTimeout(timer);
        if (wakeProgram === done) wakeProgram = null;
        resolve();
      };
      timer = setTimeout(done, timerMs);
      if (wakeOnInput) wakeProgram = done;
    });
  };

  // ---- keyboard -------------------------------------------------------------
  // Keys are the program's while it is in front: the picture has the focus,
  // or nothing has. A key typed in one of the page's controls is the control's.
  function formControl(target) {
    return !!target && target !== document.body && target !== document.documentElement &&
      target !== canvas && !(target.closest && target.closest('#display'));
  }
  page.keysGoToProgram = (target) => !formControl(target);

  // A key of the page's keyboard, or of its own keys on the screen: key and
  // code as KeyboardEvent has them ('ArrowUp' 'ArrowUp', 's' 'KeyS', '1'
  // 'Digit1'), modifiers as bits (1 Shift, 2 Ctrl, 4 Alt, 8 AltGr, 16 Meta).
  // True when the key is the program's; false when it is the browser's.
  page.keyDown = (key, code, modifiers) => {
    if (!ready || ended) return false;
    const names = Module._zamo_key_buffer();
    stringToUTF8(key || '', names, 64);
    stringToUTF8(code || '', names + 64, 64);
    const press = Module._zamo_map_key(modifiers | 0);
    if (press < 0) return false;
    const characters = Array.from(key || '');
    push(Kind.Key, press, characters.length === 1 ? characters[0].codePointAt(0) : 0);
    return true;
  };

  // Text typed (the system keyboard's input field): each character as typed.
  page.typeText = (text) => {
    if (!ready || ended) return;
    for (const character of String(text)) push(Kind.Text, character.codePointAt(0), 0);
  };

  window.addEventListener('keydown', (event) => {
    startSound();
    if (page.takesKey && page.takesKey(event)) return;  // the page's own (full screen, focus)
    if (formControl(event.target)) return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? 8 : 0) |
      (event.metaKey ? 16 : 0);
    if (!page.keyDown(event.key, event.code, modifiers)) return;  // the browser's
    event.preventDefault();
    event.stopPropagation();
  }, true);

  // Ctrl+Shift+V (or the browser's own paste) types the text in.
  document.addEventListener('paste', (event) => {
    if (!ready || ended || formControl(event.target)) return;
    const text = event.clipboardData ? event.clipboardData.getData('text') : '';
    event.preventDefault();
    for (const character of text) push(Kind.Paste, character.codePointAt(0), 0);
  });

  // ---- pointer: the mouse driver's mickeys ----------------------------------
  // The driver counts 8 mickeys for 8 pixels across and 16 for 8 down on its
  // 640×200 screen, which the canvas shows whole.
  let pointerWanted = false;
  let restX = 0;
  let restY = 0;

  page.wantPointerLock = (want) => {
    pointerWanted = want;
    if (!want && document.pointerLockElement === canvas) document.exitPointerLock();
  };
  // The program's mouse is on: a click on the picture is the program's.
  page.programMouseOn = () => pointerWanted;

  function buttonsOf(event) {
    return event.buttons & 7;  // 1 left, 2 right, 4 middle, as the driver counts them
  }

  if (canvas) {
    canvas.addEventListener('mousemove', (event) => {
      const box = canvas.getBoundingClientRect();
      restX += (event.movementX * 640) / Math.max(box.width, 1);
      restY += (event.movementY * 400) / Math.max(box.height, 1);
      const dx = Math.trunc(restX);
      const dy = Math.trunc(restY);
      restX -= dx;
      restY -= dy;
      if (dx || dy) push(Kind.Motion, dx, dy);
    });
    canvas.addEventListener('mousedown', (event) => {
      startSound();
      canvas.focus();
      push(Kind.Buttons, buttonsOf(event), 0);
      if (pointerWanted && document.pointerLockElement !== canvas && canvas.requestPointerLock) {
        try {
          const asked = canvas.requestPointerLock();
          if (asked && asked.catch) asked.catch(() => {});
        } catch (error) {
          // The pointer stays free; its moves over the canvas still count.
        }
      }
    });
    window.addEventListener('mouseup', (event) => push(Kind.Buttons, buttonsOf(event), 0));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  }

  // ---- gamepads: the game port's two sticks ---------------------------------
  page.readSticks = (pointer) => {
    const out = [0, 128, 128, 0, 0, 128, 128, 0];
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    let stick = 0;
    for (const pad of pads) {
      if (!pad || !pad.connected || stick > 1) continue;
      const axis = (i) => {
        const value = pad.axes.length > i ? pad.axes[i] : 0;
        return Math.min(255, Math.max(0, Math.round((value + 1) * 127.5)));
      };
      const held = (i) => (pad.buttons.length > i && pad.buttons[i].pressed ? 1 : 0);
      out.splice(stick * 4, 4, 1, axis(0), axis(1), held(0) | (held(1) << 1));
      ++stick;
    }
    HEAP32.set(out, pointer >> 2);
  };

  // ---- speaker: a square wave, once the browser allows sound ----------------
  let sound = null;  // null: not tried yet; false: refused
  let speakerHz = 0;

  function applySpeaker() {
    if (!sound) return;
    try {
      const now = sound.context.currentTime;
      if (speakerHz > 0) {
        sound.oscillator.frequency.setValueAtTime(Math.min(speakerHz, 20000), now);
        sound.gain.gain.setValueAtTime(0.06, now);
      } else {
        sound.gain.gain.setValueAtTime(0, now);
      }
    } catch (error) {
      sound = false;
    }
  }

  // Browsers start sound only after a key or a click on the page.
  function startSound() {
    if (sound === false) return;
    try {
      if (sound === null) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
          sound = false;
          return;
        }
        const context = new Context();
        const oscillator = context.createOscillator();
        const gain = context.createGain();
        oscillator.type = 'square';
        gain.gain.value = 0;
        oscillator.connect(gain);
        gain.connect(context.destination);
        oscillator.start();
        sound = { context, oscillator, gain };
        applySpeaker();
      }
      if (sound.context.state === 'suspended') sound.context.resume().catch(() => {});
    } catch (error) {
      sound = false;  // no sound, and no error
    }
  }
  window.addEventListener('pointerdown', startSound, true);

  page.setSpeakerHz = (hz) => {
    speakerHz = hz;
    applySpeaker();
  };

  // ---- drive A: a folder kept in the browser (IndexedDB) --------------------
  // A: is brought back whole when the page opens. After that, each path the
  // program changes is written back alone (stored or removed), never the
  // folder as a whole: a second tab of the page, which holds an older A:,
  // then cannot wipe out what this one saved, nor this one what it saved.
  // Each tab tells the others the paths it wrote back (a BroadcastChannel, or
  // the storage event where there is none), and they read those paths anew.
  let persistent = false;
  let writing = 0;  // write-backs under way
  let writeTimer = 0;
  const changed = new Map();  // path -> 'store' or 'remove', in the order they came
  page.syncsDone = 0;

  function normalized(path) {
    return PATH.normalize(path.startsWith('/') ? path : FS.cwd() + '/' + path);
  }
  function onDriveA(path) {
    if (typeof path !== 'string') return false;
    const full = normalized(path);
    return full === driveA || full.startsWith(driveA + '/');
  }

  let applyingOthers = false;  // another tab's change read in: nothing to write back
  function note(path, what) {
    if (applyingOthers) return;
    const full = normalized(path);
    if (full === driveA) return;
    changed.delete(full);
    changed.set(full, what);
    writeBackSoon();
  }

  function localEntry(path) {
    return new Promise((resolve) => {
      IDBFS.loadLocalEntry(path, (error, entry) => resolve(error ? null : entry));
    });
  }

  // The folders a stored path stands in, so that bringing A: back can make them.
  function withFolders(ops) {
    const out = new Map();
    for (const op of ops) {
      const path = op[0];
      const what = op[1];
      if (what === 'store') {
        for (let dir = PATH.dirname(path); dir.startsWith(driveA + '/'); dir = PATH.dirname(dir)) {
          if (!out.has(dir)) out.set(dir, 'store');
        }
      }
      out.delete(path);
      out.set(path, what);
    }
    return out;
  }

  async function writeChanges(ops) {
    const entries = [];
    for (const op of ops) {
      const path = op[0];
      const entry = op[1] === 'store' ? await localEntry(path) : null;
      entries.push([path, entry]);  // null: remove it (also a file gone meanwhile)
    }
    const db = await new Promise((resolve, reject) => {
      IDBFS.getDB(driveA, (error, db) => (error ? reject(error) : resolve(db)));
    });
    await new Promise((resolve, reject) => {
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
      const removed = entries.filter(([, entry]) => !entry).map(([path]) => path);
      const stored = new Set(entries.filter(([, entry]) => entry).map(([path]) => path));
      if (removed.length) {
        // What stood below a removed folder goes with it.
        store.getAllKeys().onsuccess = (event) => {
          for (const key of event.target.result) {
            const below = removed.some((path) => String(key).startsWith(path + '/'));
            if (below && !stored.has(key)) store.delete(key);
          }
        };
      }
      for (const item of entries) {
        if (item[1]) store.put(item[1], item[0]);
        else store.delete(item[0]);
      }
      // At once: the tab may be closing.
      if (transaction.commit) transaction.commit();
    });
    tellOtherTabs(Array.from(ops.keys()));
  }

  // ---- the other tabs of the page --------------------------------------------
  // A channel to the page's other tabs, or null where the browser has none
  // (or refuses one to a page of no origin of its own).
  page.channel = (name) => {
    try {
      return window.BroadcastChannel ? new BroadcastChannel(name) : null;
    } catch (error) {
      return null;
    }
  };
  const tabsKey = 'zamo-drive-a-changed';
  const tabs = page.channel(tabsKey);
  function tellOtherTabs(paths) {
    try {
      if (tabs) tabs.postMessage(paths);
      else window.localStorage.setItem(tabsKey, JSON.stringify({ paths, atMs: Date.now() }));
    } catch (error) {
      // The other tabs see it when they open again.
    }
  }

  // Paths another tab wrote back, read from the browser's storage into this
  // tab's A: (a path this tab has changed itself and not yet written back
  // keeps this tab's).
  async function readOthers(paths) {
    if (!persistent || !Array.isArray(paths)) return;
    const db = await new Promise((resolve, reject) => {
      IDBFS.getDB(driveA, (error, db) => (error ? reject(error) : resolve(db)));
    });
    const store = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
    const unreadable = {};
    const wanted = paths.filter((path) => typeof path === 'string' && onDriveA(path) &&
      normalized(path) !== driveA && !changed.has(normalized(path)));
    // Asked all at once, while the transaction is open: undefined when gone.
    const entries = await Promise.all(wanted.map((path) => new Promise((resolve) => {
      IDBFS.loadRemoteEntry(store, normalized(path), (error, entry) => resolve(error ? unreadable : entry));
    })));
    applyingOthers = true;
    try {
      for (let i = 0; i < wanted.length; ++i) {
        const path = normalized(wanted[i]);
        const entry = entries[i];
        if (entry === unreadable) continue;
        if (entry) {
          IDBFS.storeLocalEntry(path, entry, () => {});
        } else if (exists(path)) {
          IDBFS.removeLocalEntry(path, () => {});
        }
      }
    } finally {
      applyingOthers = false;
    }
    if (page.filesChanged) page.filesChanged();
  }
  function exists(path) {
    try {
      FS.lstat(path);
      return true;
    } catch (error) {
      return false;
    }
  }
  const readOthersLater = (paths) => readOthers(paths).catch(() => {});
  if (tabs) {
    tabs.onmessage = (event) => readOthersLater(event.data);
  } else {
    window.addEventListener('storage', (event) => {
      if (event.key !== tabsKey || !event.newValue) return;
      try {
        readOthersLater(JSON.parse(event.newValue).paths);
      } catch (error) {
        // Not ours.
      }
    });
  }

  // One at a time, but a closing tab's at once beside one under way (the
  // browser's storage keeps them in the order they were asked).
  function writeBack(atOnce) {
    if (!persistent) {
      changed.clear();
      if (page.filesChanged) page.filesChanged();
      return;
    }
    if ((writing && !atOnce) || changed.size === 0) return;
    ++writing;
    const ops = withFolders(changed);
    changed.clear();
    writeChanges(ops).then(() => {
      ++page.syncsDone;
    }, () => {
      say('Attenzione: i file di A: non si possono salvare nel browser.');
    }).then(() => {
      --writing;
      if (page.filesChanged) page.filesChanged();
      if (changed.size) writeBack();
    });
  }

  // After the program's turn, not in the middle of it.
  function writeBackSoon() {
    if (!writeTimer) {
      writeTimer = setTimeout(() => {
        writeTimer = 0;
        writeBack();
      }, 0);
    }
  }
  page.writeBackPending = () => writing > 0 || writeTimer !== 0 || changed.size > 0;
  page.writeBackSoon = writeBackSoon;
  page.writeBackNow = () => writeBack(true);

  // Every file closed after writing, and every name made, moved or removed on
  // A:, is written back at once.
  function watchDriveA() {
    const written = new WeakSet();
    const after = (name, action) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        try {
          action.apply(null, arguments);
        } catch (error) {
          // A path that cannot be told: nothing to write back.
        }
        return result;
      };
    };
    after('write', (stream) => {
      if (stream && onDriveA(stream.path)) written.add(stream);
    });
    after('close', (stream) => {
      if (written.has(stream)) note(stream.path, 'store');
    });
    after('rename', (from, to) => {
      if (onDriveA(from)) note(from, 'remove');
      if (!onDriveA(to)) return;
      note(to, 'store');
      const stat = FS.stat(to);
      if (FS.isDir(stat.mode)) for (const file of entriesBelow(normalized(to))) note(file, 'store');
    });
    after('unlink', (path) => onDriveA(path) && note(path, 'remove'));
    after('rmdir', (path) => onDriveA(path) && note(path, 'remove'));
    after('mkdir', (path) => onDriveA(path) && note(path, 'store'));
    after('truncate', (path) => onDriveA(path) && note(path, 'store'));
  }

  function entriesBelow(folder) {
    const out = [];
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      out.push(path);
      if (FS.isDir(FS.stat(path).mode)) out.push(...entriesBelow(path));
    }
    return out;
  }

  function mountDrives() {
    try {
      FS.mkdir('/zamo');
    } catch (error) {
      // Made already by the packed data.
    }
    FS.mkdir(driveA);
    if (!window.indexedDB) {
      say('Questo browser non conserva i file di A: dopo la chiusura della pagina.');
      return;
    }
    try {
      FS.mount(IDBFS, {}, driveA);
    } catch (error) {
      say('Questo browser non conserva i file di A: dopo la chiusura della pagina.');
      return;
    }
    addRunDependency('zamo-drive-a');
    let settled = false;
    const settle = (error) => {
      if (settled) return;
      settled = true;
      persistent = !error;
      if (error) say('Questo browser non conserva i file di A: dopo la chiusura della pagina.');
      removeRunDependency('zamo-drive-a');
    };
    setTimeout(() => settle(new Error('IndexedDB does not answer')), 5000);
    try {
      FS.syncfs(true, settle);
    } catch (error) {
      settle(error);
    }
  }

  Module.preRun = (Module.preRun || []).concat([mountDrives, watchDriveA]);
  Module.onRuntimeInitialized = () => {
    ready = true;
    page.readyMs = performance.now();
    for (const action of whenReady) action();
  };
  Module.onAbort = () => say('ZAMO non può funzionare in questo browser.');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  window.addEventListener('pagehide', () => writeBack(true));

  page.programEnded = (exitCode) => {
    ended = true;
    pointerWanted = false;
    queue.length = 0;
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    for (const action of whenEnded) action(exitCode);
  };

  // The program, ended, starts again when the page asks (web_main.cpp waits).
  let restartWanted = null;
  page.waitForRestart = () => new Promise((resolve) => {
    restartWanted = resolve;
  });
  page.restart = () => {
    if (!ended || !restartWanted) return false;
    const resume = restartWanted;
    restartWanted = null;
    ended = false;
    resume();
    return true;
  };

  // ---- for tests and tools ---------------------------------------------------
  // Each part of the page adds what it offers.
  window.zamo = {
    ready: () => ready,
    ended: () => ended,
    screenText: () => (ready ? UTF8ToString(Module._zamo_screen_text()) : ''),
    persistent: () => persistent,
    syncsDone: () => page.syncsDone,
    writeBackPending: () => page.writeBackPending(),
    keyDown: page.keyDown,
    typeText: page.typeText,
  };
  page.tools = window.zamo;
})();
