// Drive A: as a panel of files: each with its size and date, to download,
// rename or delete; files of the computer uploaded (by the button or dropped
// onto the page) under an 8.3 name of their own, so that the program lists
// them under the same name as the panel. Joined after zamo_page.js.
(function () {
  'use strict';

  const page = Module.zamoPage;
  const element = page.element;
  const driveA = page.driveA;
  const maxUploadBytes = 16 * 1024 * 1024;

  // ---- names -------------------------------------------------------------------
  // A text handed to the program as a C string, for the length of action.
  function withString(text, action) {
    const size = lengthBytesUTF8(text) + 1;
    const pointer = Module._malloc(size);
    stringToUTF8(text, pointer, size);
    try {
      return action(pointer);
    } finally {
      Module._free(pointer);
    }
  }

  // The DOS names the program lists for the host names of one folder (its
  // short aliases for names that are no DOS names), in the same order.
  function dosNames(hostNames) {
    if (!page.isReady() || hostNames.length === 0) return hostNames.slice();
    const out = withString(hostNames.join('\n'),
      (pointer) => UTF8ToString(Module._zamo_dos_names(pointer))).split('\n');
    return out.length === hostNames.length ? out : hostNames.slice();
  }

  function isDosName(name) {
    return withString(name, (pointer) => Module._zamo_is_dos_name(pointer) !== 0);
  }

  // Letters without their accents, in capitals; only letters and digits.
  function plain(text) {
    return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toUpperCase();
  }

  // An 8.3 name made from a long one, that a person can tell apart from its
  // neighbours: the first word, the initials of the words between, and the
  // last word when it is short or holds a digit (a class, a number):
  // "Verifica storia 3A.zmo" -> "VERIFS3A.ZMO", "geografia.zmo" -> "GEOGRAFI.ZMO".
  function shortNameFor(original, extension) {
    const dot = original.lastIndexOf('.');
    const base = dot > 0 ? original.slice(0, dot) : original;
    const words = plain(base).split(/[^A-Z0-9]+/).filter((word) => word.length > 0);
    let name;
    if (words.length === 0) {
      name = 'LISTA';
    } else if (words.join('').length <= 8) {
      name = words.join('');
    } else {
      const last = words.length > 1 ? words[words.length - 1] : '';
      const tail = /[0-9]/.test(last) || (last.length > 0 && last.length <= 3) ? last.slice(0, 4) : '';
      const between = words.slice(1, tail ? -1 : undefined);
      // At least three letters of the first word stay.
      const initials = between.map((word) => word[0]).join('').slice(0, 8 - tail.length - 3);
      name = words[0].slice(0, 8 - tail.length - initials.length) + initials + tail;
    }
    return name.slice(0, 8) + '.' + extension;
  }

  // The same name with a number at the end of its first part ("VERIFS32.ZMO").
  function numbered(name, number) {
    const dot = name.indexOf('.');
    const base = dot < 0 ? name : name.slice(0, dot);
    const extension = dot < 0 ? '' : name.slice(dot);
    const digits = String(number);
    return base.slice(0, 8 - digits.length) + digits + extension;
  }

  // ---- the files of A: -------------------------------------------------------------
  function exists(path) {
    try {
      FS.stat(path);
      return true;
    } catch (error) {
      return false;
    }
  }

  // Every file of A: (hidden ones left out) with the name the program lists.
  function filesOfA(folder, prefix, out) {
    let hostNames = [];
    try {
      hostNames = FS.readdir(folder).filter((name) => name !== '.' && name !== '..' && !name.startsWith('.'));
    } catch (error) {
      return out;
    }
    hostNames.sort();
    const names = dosNames(hostNames);
    for (let i = 0; i < hostNames.length; ++i) {
      const path = folder + '/' + hostNames[i];
      const stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        filesOfA(path, prefix + names[i] + '\\', out);
      } else if (FS.isFile(stat.mode)) {
        out.push({ path, hostName: hostNames[i], dosName: names[i], shown: 'A:\\' + prefix + names[i],
          bytes: stat.size, modified: stat.mtime, folder });
      }
    }
    return out;
  }

  // Every DOS name a folder of A: holds, to tell whether a name is free.
  function namesIn(folder) {
    try {
      const hostNames = FS.readdir(folder).filter((name) => name !== '.' && name !== '..');
      return new Set(dosNames(hostNames).concat(hostNames.map((name) => name.toUpperCase())));
    } catch (error) {
      return new Set();
    }
  }

  const two = (n) => String(n).padStart(2, '0');
  function dateText(date) {
    const d = new Date(date);
    return two(d.getDate()) + '/' + two(d.getMonth() + 1) + '/' + d.getFullYear() + ' ' +
      two(d.getHours()) + ':' + two(d.getMinutes());
  }
  function sizeText(bytes) {
    const text = bytes.toLocaleString('it-IT') + ' byte';
    // A question file: a 350-byte header, then 350 bytes a question.
    const questions = bytes / 350 - 1;
    if (bytes % 350 === 0 && questions >= 1) {
      return (questions === 1 ? '1 domanda' : questions + ' domande') + ' (' + text + ')';
    }
    return text;
  }

  const list = element('files');
  const empty = element('files-empty');
  let listed = [];

  function button(label, name, action) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = label;
    made.setAttribute('aria-label', label + ' ' + name);
    made.addEventListener('click', action);
    return made;
  }

  function paragraph(className, text) {
    const made = document.createElement('p');
    made.className = className;
    made.textContent = text;
    return made;
  }

  function listFiles() {
    if (!list || !page.isReady()) return;
    listed = filesOfA(driveA, '', []);
    const focused = document.activeElement;
    const focusedLabel = focused && list.contains(focused) ? focused.getAttribute('aria-label') : null;
    list.textContent = '';
    for (const file of listed) {
      const item = document.createElement('li');
      const name = paragraph('file-name', file.shown);
      const note = file.hostName.toUpperCase() !== file.dosName ? file.hostName
        : page.isRecoveryName && page.isRecoveryName(file.dosName) && file.folder === driveA
          ? 'domande non salvate quando la pagina si è chiusa' : '';
      if (note) {
        const long = document.createElement('span');
        long.className = 'long-name';
        long.textContent = ' (' + note + ')';
        name.appendChild(long);
      }
      const actions = paragraph('file-actions', '');
      actions.append(button('Scarica', file.shown, () => download(file)),
        button('Rinomina', file.shown, () => rename(file)),
        button('Elimina', file.shown, () => remove(file)));
      item.append(name, paragraph('file-info', sizeText(file.bytes) + ', ' + dateText(file.modified)), actions);
      list.appendChild(item);
    }
    list.hidden = listed.length === 0;
    if (empty) empty.hidden = listed.length !== 0;
    if (focusedLabel) {
      const again = Array.from(list.querySelectorAll('button'))
        .find((b) => b.getAttribute('aria-label') === focusedLabel);
      if (again) again.focus();
    }
  }
  page.filesChanged = listFiles;
  page.whenReady(listFiles);

  function changedA() {
    page.writeBackSoon();
    listFiles();
  }

  // ---- the page's questions: a dialog -------------------------------------------------
  // Asks with the buttons given (and a name to type, when name is given);
  // resolves to { choice, name }, choice null when the dialog is left. check
  // (name, choice) returns an error text to keep the dialog open with.
  const dialog = element('ask');
  function ask({ text, name, nameLabel, choices, check }) {
    return new Promise((resolve) => {
      if (!dialog || !dialog.showModal) {
        // No dialog element: the browser's own questions.
        if (name === undefined) {
          resolve({ choice: window.confirm(text) ? choices[0].value : null });
          return;
        }
        const typed = window.prompt(text, name);
        resolve({ choice: typed === null ? null : choices[0].value, name: typed });
        return;
      }
      const textBox = element('ask-text');
      const field = element('ask-name-field');
      const input = element('ask-name');
      const error = element('ask-error');
      const buttons = element('ask-buttons');
      textBox.textContent = text;
      error.textContent = '';
      field.hidden = name === undefined;
      element('ask-name-label').textContent = nameLabel || 'Nome';
      input.value = name || '';
      buttons.textContent = '';
      const finish = (choice) => {
        dialog.removeEventListener('cancel', onCancel);
        dialog.close();
        resolve({ choice, name: input.value.trim() });
      };
      const onCancel = (event) => {
        event.preventDefault();
        finish(null);
      };
      dialog.addEventListener('cancel', onCancel);
      for (const choice of choices) {
        const made = document.createElement('button');
        made.type = choice.value === null ? 'button' : 'submit';
        made.textContent = choice.label;
        made.addEventListener('click', (event) => {
          event.preventDefault();
          if (choice.value !== null && check) {
            const problem = check(input.value.trim(), choice.value);
            if (problem) {
              error.textContent = problem;
              input.focus();
              return;
            }
          }
          finish(choice.value);
        });
        buttons.appendChild(made);
      }
      dialog.showModal();
      if (name !== undefined) {
        input.focus();
        input.select();
      } else {
        buttons.firstChild.focus();
      }
    });
  }

  const nameRule = 'Un nome di file del DOS: al più 8 lettere o cifre, un punto e al più 3 per ' +
    "l'estensione, senza spazi né accenti (per esempio VERIFICA.ZMO).";

  // The name typed as DOS writes it: in capitals, .ZMO when it has no extension.
  function typedName(typed) {
    const name = typed.trim().toUpperCase();
    return name && !name.includes('.') ? name + '.ZMO' : name;
  }

  // An error text when the name typed is no DOS name, or a taken one.
  function nameProblem(typed, folder, except) {
    const name = typedName(typed);
    if (!name) return 'Scrivi un nome. ' + nameRule;
    if (!isDosName(name)) return '"' + typed + '" non va bene. ' + nameRule;
    if (name !== except && namesIn(folder).has(name)) return 'Su A: c\u2019è già un file ' + name + '.';
    return '';
  }

  const isListName = (name) => /\.ZMO$/i.test(name);

  // A list renamed stays a list: ZAMO shows only .ZMO files in "Gioca" and
  // "Carica Domande".
  function renameProblem(typed, file) {
    const problem = nameProblem(typed, file.folder, file.dosName);
    if (problem || !isListName(file.dosName) || isListName(typedName(typed))) return problem;
    const dot = typedName(typed).indexOf('.');
    return '"' + typed + '": un elenco di domande deve finire in .ZMO, se no ZAMO non lo mostra ' +
      'più in \u00abGioca\u00bb e in \u00abCarica Domande\u00bb. Per esempio ' +
      typedName(typed).slice(0, dot) + '.ZMO.';
  }

  // ---- download, rename, delete -----------------------------------------------------
  function download(file) {
    const bytes = FS.readFile(file.path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = file.dosName;
    document.body.appendChild(link);
    link.click();
    setTimeout(() => {
      URL.revokeObjectURL(link.href);
      link.remove();
    }, 10000);
  }

  async function rename(file) {
    const answer = await ask({
      text: 'Nuovo nome per ' + file.shown + ':',
      name: file.dosName,
      nameLabel: 'Nuovo nome',
      choices: [{ label: 'Rinomina', value: 'rename' }, { label: 'Annulla', value: null }],
      check: (typed) => renameProblem(typed, file),
    });
    if (answer.choice !== 'rename') return;
    const name = typedName(answer.name);
    if (name === file.hostName) return;
    try {
      FS.rename(file.path, file.folder + '/' + name);
      page.say(file.shown + ' ora si chiama ' + name + '.');
    } catch (error) {
      page.say(file.shown + ' non si può rinominare.');
    }
    changedA();
  }

  async function remove(file) {
    const answer = await ask({
      text: 'Eliminare ' + file.shown + '? Non si potrà recuperare.',
      choices: [{ label: 'Elimina', value: 'remove' }, { label: 'Annulla', value: null }],
    });
    if (answer.choice !== 'remove') return;
    try {
      FS.unlink(file.path);
      page.say(file.shown + ' eliminato.');
    } catch (error) {
      page.say(file.shown + ' non si può eliminare.');
    }
    changedA();
  }

  // ---- import: zamo-list's, built into the page ---------------------------------
  // A text file of another tool (Aiken, GIFT, Moodle XML, CSV) made into the
  // bytes of a question file: { bytes } or { problems } (zamo-list's messages).
  // Built without pugixml and libcsv, the page takes .ZMO files only.
  page.canImport = () => page.isReady() && !!Module._zamo_import;
  page.importList = (name, bytes) => {
    const pointer = Module._malloc(Math.max(bytes.length, 1));
    HEAPU8.set(bytes, pointer);
    const size = withString(name, (namePointer) => Module._zamo_import(namePointer, pointer, bytes.length));
    Module._free(pointer);
    const problems = UTF8ToString(Module._zamo_import_messages()).trim();
    if (size <= 0) return { problems: problems || name + ': non si può importare.' };
    const start = Module._zamo_import_file();
    return { bytes: HEAPU8.slice(start, start + size), problems };
  };

  // The extensions of the files the import takes, from its table of formats
  // (".aiken" ... ".txt", in lower case); none while it cannot import.
  page.importExtensions = () =>
    (page.canImport() ? UTF8ToString(Module._zamo_import_extensions()).split(' ') : []);

  // ---- upload -----------------------------------------------------------------
  const importable = (name) => {
    const lower = name.toLowerCase();
    return page.importExtensions().some((extension) => lower.endsWith(extension));
  };

  // One file of the computer onto A:, as a question file: a .ZMO as it is,
  // the text formats through the import of zamo-list.
  async function upload(file) {
    let importNotes = '';
    if (file.size > maxUploadBytes) {
      page.say(file.name + ' è troppo grande per A:.');
      return;
    }
    let bytes = new Uint8Array(await file.arrayBuffer());
    if (!/\.zmo$/i.test(file.name)) {
      if (!importable(file.name)) {
        page.say(file.name + ' non è un elenco di domande che ZAMO sappia leggere.');
        return;
      }
      const imported = page.importList(file.name, bytes);
      if (!imported.bytes) {
        page.say(imported.problems);
        return;
      }
      bytes = imported.bytes;
      // Questions left out (another kind of question): said beside the upload.
      importNotes = imported.problems;
    }
    let name = shortNameFor(file.name, 'ZMO');
    const taken = namesIn(driveA);
    if (taken.has(name)) {
      // The name is there: the same file again, or another of a like name.
      let free = 2;
      while (taken.has(numbered(name, free)) && free < 999) ++free;
      const answer = await ask({
        text: 'Su A: c\u2019è già ' + name + '. Sostituirlo con ' + file.name + ', o caricare ' +
          file.name + ' con un altro nome?',
        name: numbered(name, free),
        nameLabel: 'Altro nome',
        choices: [{ label: 'Carica con questo nome', value: 'other' },
          { label: 'Sostituisci ' + name, value: 'replace' }, { label: 'Annulla', value: null }],
        check: (typed, choice) => (choice === 'other' ? nameProblem(typed, driveA, null) : ''),
      });
      if (answer.choice === null) return;
      if (answer.choice === 'other') name = typedName(answer.name);
    }
    FS.writeFile(driveA + '/' + name, bytes);
    page.say(file.name + ' caricato in A:\\' + name + (importNotes ? '. ' + importNotes : ''));
  }

  async function uploadAll(files) {
    for (const file of files) {
      try {
        await upload(file);
      } catch (error) {
        page.say(file.name + ' non si può copiare in A:.');
      }
    }
    changedA();
  }

  const uploadButton = element('upload');
  const uploadInput = element('upload-file');
  if (uploadButton && uploadInput) {
    uploadButton.addEventListener('click', () => {
      // The computer's file chooser offers question files and what the import takes.
      uploadInput.accept = ['.zmo', '.ZMO', ...page.importExtensions()].join(',');
      uploadInput.click();
    });
    uploadInput.addEventListener('change', () => {
      const files = Array.from(uploadInput.files || []);
      uploadInput.value = '';
      uploadAll(files);
    });
  }

  // A file dropped anywhere on the page goes to A:.
  const dropHint = element('drop-hint');
  let dragDepth = 0;
  const carriesFiles = (event) => event.dataTransfer &&
    Array.from(event.dataTransfer.types || []).includes('Files');
  document.addEventListener('dragenter', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    ++dragDepth;
    if (dropHint) dropHint.hidden = false;
  });
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('dragleave', () => {
    if (--dragDepth <= 0 && dropHint) {
      dragDepth = 0;
      dropHint.hidden = true;
    }
  });
  document.addEventListener('drop', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    dragDepth = 0;
    if (dropHint) dropHint.hidden = true;
    if (!page.isReady()) return;
    uploadAll(Array.from(event.dataTransfer.files || []));
  });

  Object.assign(page.tools, {
    files: () => listed.map((file) => ({ name: file.shown, bytes: file.bytes, hostName: file.hostName })),
    canImport: () => page.canImport(),
    shortNameFor,
  });
})();
