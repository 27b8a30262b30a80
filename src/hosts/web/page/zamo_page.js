// The page around ZAMO: the canvas, the keyboard, the pointer, the gamepads,
// the speaker and drive A: kept in the browser. Joined to the front of zamo.js
// (--pre-js), so Module is the program's module and FS, IDBFS, HEAP32 … are
// zamo.js's own. The web host calls Module.zamoPage (src/hosts/web/browser.cpp).
// Emscripten's own minifier reads this file: it mangles destructuring in a
// for-of loop, so there is none.
(function () {
  'use strict';

  const page = {};
  Module.zamoPage = page;
  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const statusLine = element('status');
  const driveA = '/zamo/A';

  let ready = false;  // the program's functions can be called
  let ended = false;

  function say(text) {
    if (statusLine) statusLine.textContent = text;
  }

  // ---- input, queued for the host: three ints an event -------------------
  const Kind = { Key: 1, Motion: 2, Buttons: 3, Paste: 4, Text: 5 };
  const queue = [];
  let wakeProgram = null;  // ends the program's sleep when input comes

  function push(kind, a, b) {
    if (ended) return;  // nobody reads any more
    queue.push(kind, a | 0, b | 0);
    if (wakeProgram) wakeProgram();
  }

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

  // ---- the screen: any mode as a 4:3 picture ------------------------------
  // The mode's pixels go to a canvas of their own; the visible canvas holds
  // them scaled by the largest whole factor that fits the tab, and is shown
  // as 4:3 (the rest of the stretch, e.g. 400 lines to 480, left to the
  // browser's smoothing). A tab too small for 1× gets the picture scaled down.
  const screen = canvas ? canvas.getContext('2d', { alpha: false }) : null;
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d');
  source.width = 640;
  source.height = 400;
  page.layout = { factor: 1, width: 640, height: 480 };

  // Pixel rows [top, bottom) of the mode's picture onto the visible canvas.
  function blit(top = 0, bottom = source.height) {
    if (!screen) return;
    const scale = canvas.height / source.height;
    screen.imageSmoothingEnabled = page.layout.factor < 1;
    screen.drawImage(source, 0, top, source.width, bottom - top,
      0, top * scale, canvas.width, (bottom - top) * scale);
  }

  function layout() {
    if (!canvas) return;
    const box = element('display') || document.body;
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = Math.max(box.clientWidth * ratio, 1);
    const roomHeight = Math.max(box.clientHeight * ratio, 1);
    const w = source.width;
    const h = source.height;
    const factor = Math.floor(Math.min(roomWidth / w, roomHeight / ((w * 3) / 4)));
    let shownWidth;
    if (factor >= 1) {
      shownWidth = w * factor;
      canvas.width = w * factor;
      canvas.height = h * factor;
    } else {
      shownWidth = Math.max(Math.floor(Math.min(roomWidth, (roomHeight * 4) / 3)), 4);
      canvas.width = w;
      canvas.height = h;
    }
    const shownHeight = (shownWidth * 3) / 4;
    canvas.style.width = shownWidth / ratio + 'px';
    canvas.style.height = shownHeight / ratio + 'px';
    canvas.style.imageRendering = canvas.height === shownHeight ? 'pixelated' : 'auto';
    page.layout = { factor: Math.max(factor, 0), width: shownWidth, height: shownHeight };
    blit();
  }
  window.addEventListener('resize', layout);

  page.drawFrame = (pointer, w, h, top = 0, bottom = h) => {
    if (source.width !== w || source.height !== h) {
      source.width = w;
      source.height = h;
      top = 0;
      bottom = h;
      layout();
    }
    const rows = bottom - top;
    if (rows <= 0) return;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, pointer + top * w * 4, rows * w * 4);
    sourceContext.putImageData(new ImageData(pixels, w, rows), 0, top);
    blit(top, bottom);
  };

  // ---- keyboard -------------------------------------------------------------
  function formControl(target) {
    return target && (target.tagName === 'SELECT' || target.tagName === 'INPUT');
  }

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
  let persistent = false;
  let writing = false;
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

  function note(path, what) {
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
    });
  }

  function writeBack() {
    if (!persistent) {
      changed.clear();
      listFiles();
      return;
    }
    if (writing || changed.size === 0) return;
    writing = true;
    const ops = withFolders(changed);
    changed.clear();
    writeChanges(ops).then(() => {
      ++page.syncsDone;
    }, () => {
      say('Attenzione: i file di A: non si possono salvare nel browser.');
    }).then(() => {
      writing = false;
      listFiles();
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
  page.writeBackPending = () => writing || writeTimer !== 0 || changed.size > 0;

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
    if (statusLine && statusLine.textContent.startsWith('Caricamento')) say('');
    listFiles();
  };
  Module.onAbort = () => say('ZAMO non può funzionare in questo browser.');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);

  window.addEventListener('pagehide', () => writeBack());

  // ---- "Carica un file .ZMO" and "Scarica" ----------------------------------
  const filesList = element('files');

  // The files of A: (hidden ones left out), as DOS paths.
  function filesOfA(folder, prefix, out) {
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..' || name.startsWith('.')) continue;
      const path = folder + '/' + name;
      const mode = FS.stat(path).mode;
      if (FS.isDir(mode)) filesOfA(path, prefix + name + '\\', out);
      else if (FS.isFile(mode)) out.push({ path, label: 'A:\\' + prefix + name });
    }
    return out;
  }

  function listFiles() {
    if (!filesList || !ready) return;
    let files = [];
    try {
      files = filesOfA(driveA, '', []);
    } catch (error) {
      files = [];
    }
    const chosen = filesList.value;
    filesList.textContent = '';
    for (const file of files) {
      const option = document.createElement('option');
      option.value = file.path;
      option.textContent = file.label;
      filesList.appendChild(option);
    }
    if (files.some((file) => file.path === chosen)) filesList.value = chosen;
    filesList.disabled = files.length === 0;
    const download = element('download');
    if (download) download.disabled = files.length === 0;
  }
  page.listFiles = listFiles;

  // A name that fits 8.3 is kept in capitals, as DOS writes it; any other
  // is kept as it is and shows under its short alias.
  function nameOnA(name) {
    const upper = name.toUpperCase();
    const part = "[A-Z0-9!#$%&'()@^_`{}~-]";
    return new RegExp('^' + part + '{1,8}(\\.' + part + '{1,3})?$').test(upper) ? upper : name;
  }

  const maxUploadBytes = 16 * 1024 * 1024;
  async function copyToA(files) {
    for (const file of files) {
      const name = nameOnA(file.name.replace(/[\\/]/g, '_'));
      if (file.size > maxUploadBytes) {
        say(file.name + ' è troppo grande per A:.');
        continue;
      }
      const path = driveA + '/' + name;
      let exists = false;
      try {
        FS.stat(path);
        exists = true;
      } catch (error) {
        exists = false;
      }
      if (exists && !window.confirm('A:\\' + name + ' esiste già. Sostituirlo?')) continue;
      FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
      say('Copiato in A:\\' + name);
    }
    writeBackSoon();
    listFiles();
  }

  function download() {
    if (!filesList || !filesList.value) return;
    const path = filesList.value;
    const bytes = FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = path.slice(path.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    setTimeout(() => {
      URL.revokeObjectURL(link.href);
      link.remove();
    }, 10000);
  }

  function returnKeysToProgram(control) {
    if (control) control.blur();
    if (canvas) canvas.focus();
  }

  const uploadButton = element('upload');
  const uploadInput = element('upload-file');
  if (uploadButton && uploadInput) {
    uploadButton.addEventListener('click', () => {
      uploadInput.click();
      returnKeysToProgram(uploadButton);
    });
    uploadInput.addEventListener('change', () => {
      const files = Array.from(uploadInput.files || []);
      uploadInput.value = '';
      copyToA(files).catch(() => say('Il file non si può copiare in A:.'));
    });
  }
  const downloadButton = element('download');
  if (downloadButton) {
    downloadButton.addEventListener('click', () => {
      download();
      returnKeysToProgram(downloadButton);
    });
  }
  if (filesList) {
    filesList.addEventListener('focus', listFiles);
    filesList.addEventListener('change', () => returnKeysToProgram(filesList));
  }

  page.programEnded = () => {
    ended = true;
    pointerWanted = false;
    if (document.pointerLockElement === canvas) document.exitPointerLock();
    say('ZAMO è terminato: ricarica la pagina per ricominciare.');
  };

  // ---- for tests and tools ---------------------------------------------------
  window.zamo = {
    ready: () => ready,
    ended: () => ended,
    screenText: () => (ready ? UTF8ToString(Module._zamo_screen_text()) : ''),
    persistent: () => persistent,
    syncsDone: () => page.syncsDone,
    writeBackPending: () => page.writeBackPending(),
    layout: () => page.layout,
    keyDown: page.keyDown,
    typeText: page.typeText,
    drawFrame: (rgba, w, h) => {
      // A picture of the page's own (tests): shown as the host shows one.
      const pointer = Module._malloc(rgba.length);
      HEAPU8.set(rgba, pointer);
      page.drawFrame(pointer, w, h);
      Module._free(pointer);
    },
  };

  layout();
})();
