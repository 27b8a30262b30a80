// Touch: the on-screen keys (shown on a touch screen or in a narrow window),
// the phone's own keyboard through a hidden field, and a tap on a menu entry
// of the picture. Joined after zamo_page.js.
(function () {
  'use strict';

  const page = Module.zamoPage;
  const element = page.element;
  const canvas = page.canvas;
  const keys = element('touch-keys');

  // ---- the on-screen keys: each sends its PC key -----------------------------
  // They follow the screen (the web host says which): while the editor shows,
  // its own keys (F9, F10, F2, Ctrl+F2) stand in place of 1 2 3 S N.
  if (keys) {
    for (const key of keys.querySelectorAll('button[data-key]')) {
      // A finger or a click on a key leaves the focus where it was (on the
      // picture), so that a keyboard's keys still go to the program.
      key.addEventListener('pointerdown', (event) => event.preventDefault());
      key.addEventListener('click', () => {
        page.keyDown(key.dataset.key, key.dataset.code || '', key.dataset.ctrl ? 2 : 0);
      });
    }
  }
  const keySets = ['menus', 'editor'];
  page.showKeySet = (set) => {
    if (keys) keys.classList.toggle('editor', keySets[set] === 'editor');
  };
  page.whenEnded(() => page.showKeySet(0));

  // ---- the phone's keyboard: a hidden field whose text goes in as keys ------
  // The field always holds one blank, so that a Backspace has something to
  // take away (phones send no key names, only the change of the text).
  const typing = element('typing');
  const keyboardButton = element('keyboard-button');
  const sentinel = ' ';
  function resetTyping() {
    typing.value = sentinel;
    typing.setSelectionRange(1, 1);
  }
  if (typing && keyboardButton) {
    keyboardButton.addEventListener('click', () => {
      if (document.activeElement === typing) {
        typing.blur();
        return;
      }
      resetTyping();
      typing.focus();
    });
    typing.addEventListener('focus', () => keyboardButton.setAttribute('aria-pressed', 'true'));
    typing.addEventListener('blur', () => keyboardButton.setAttribute('aria-pressed', 'false'));
    typing.addEventListener('keydown', (event) => {
      // What a keyboard names (a desktop's, a phone's Enter) goes in as it is.
      const named = { Enter: 'Enter', Escape: 'Escape', Backspace: 'Backspace', Tab: 'Tab',
        ArrowUp: 'ArrowUp', ArrowDown: 'ArrowDown', ArrowLeft: 'ArrowLeft', ArrowRight: 'ArrowRight' };
      if (!named[event.key]) return;
      event.preventDefault();
      page.keyDown(event.key, named[event.key], 0);
    });
    typing.addEventListener('input', (event) => {
      const text = typing.value;
      if (event.inputType === 'deleteContentBackward' || text.length < sentinel.length) {
        page.keyDown('Backspace', 'Backspace', 0);
      } else if (event.inputType === 'insertLineBreak') {
        page.keyDown('Enter', 'Enter', 0);
      } else {
        const typed = text.startsWith(sentinel) ? text.slice(sentinel.length) : text;
        typed.split('\n').forEach((line, i) => {
          if (i > 0) page.keyDown('Enter', 'Enter', 0);
          page.typeText(line);
        });
      }
      resetTyping();
    });
  }

  // ---- a tap on the picture: the mouse driver's click on that entry ----------
  // The host finds the menu on the text screen and moves the highlight to the
  // entry tapped before it clicks, as a mouse moved there would. Where no menu
  // shows and no cursor waits (the title screen, a message), a tap is a key.
  if (canvas) {
    let down = null;
    canvas.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch') return;
      down = { x: event.clientX, y: event.clientY, atMs: event.timeStamp, id: event.pointerId };
    });
    canvas.addEventListener('pointerup', (event) => {
      if (event.pointerType !== 'touch' || !down || down.id !== event.pointerId) return;
      const moved = Math.hypot(event.clientX - down.x, event.clientY - down.y);
      const longMs = event.timeStamp - down.atMs;
      down = null;
      if (moved > 12 || longMs > 800) return;
      const box = canvas.getBoundingClientRect();
      const column = Math.floor(((event.clientX - box.left) / box.width) * 80) + 1;
      const row = Math.floor(((event.clientY - box.top) / box.height) * 25) + 1;
      if (column < 1 || column > 80 || row < 1 || row > 25) return;
      canvas.focus();
      page.push(page.Kind.Tap, column, row);
    });
    // A finger is not a mouse: no mouse events of its own on the picture.
    const noMouse = (event) => {
      if (event.cancelable) event.preventDefault();
    };
    canvas.addEventListener('touchstart', noMouse, { passive: false });
    canvas.addEventListener('touchend', noMouse, { passive: false });
  }
  Object.assign(page.tools, {
    keySet: () => (keys && keys.classList.contains('editor') ? 'editor' : 'menus'),
  });
})();
