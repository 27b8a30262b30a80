// The page around the picture: the help panel, the end of the program with
// its button to start again, the screen reader's live region, and the
// offline copy of the page (a service worker, when the page is served).
// Joined after zamo_page.js.
(function () {
  'use strict';

  const page = Module.zamoPage;
  const element = page.element;

  // ---- help: open on the first visit, closed after unless asked for -----------
  const help = element('help');
  const helpButton = element('help-button');
  const helpClose = element('help-close');
  const seenKey = 'zamo-help-seen';
  function remembered() {
    try {
      return window.localStorage.getItem(seenKey) === '1';
    } catch (error) {
      return false;
    }
  }
  function remember() {
    try {
      window.localStorage.setItem(seenKey, '1');
    } catch (error) {
      // Not kept: the panel opens again next time.
    }
  }
  function showHelp(open, moveFocus) {
    if (!help) return;
    help.hidden = !open;
    if (helpButton) helpButton.setAttribute('aria-expanded', open ? 'true' : 'false');
    if (open && moveFocus) {
      help.scrollIntoView({ block: 'start' });
      const title = element('help-title');
      if (title) title.focus();
    }
    if (!open && moveFocus && helpButton) helpButton.focus();
    if (page.relayout) page.relayout();
  }
  if (help) {
    showHelp(!remembered(), false);
    remember();
  }
  if (helpButton) helpButton.addEventListener('click', () => showHelp(help.hidden, true));
  if (helpClose) helpClose.addEventListener('click', () => showHelp(false, true));

  // "Disco A:": to the panel of files, past the picture (which keeps Tab).
  const driveButton = element('drive-button');
  if (driveButton) {
    driveButton.addEventListener('click', () => {
      const title = element('drive-title');
      if (!title) return;
      title.scrollIntoView({ block: 'start' });
      title.focus();
    });
  }

  // ---- the end, and starting again ----------------------------------------------
  const ended = element('ended');
  const restart = element('restart');
  page.whenEnded(() => {
    if (!ended) return;
    ended.hidden = false;
    if (restart) restart.focus();
  });
  if (restart) {
    restart.addEventListener('click', () => {
      if (!page.restart()) return;
      ended.hidden = true;
      if (page.canvas) page.canvas.focus();
    });
  }

  // ---- the live region -------------------------------------------------------------
  // What the host reads off the screen, for a screen reader. The same text
  // twice in a row is still said: the region is emptied first.
  const speech = element('speech');
  const spoken = [];
  page.speak = (text) => {
    spoken.push(text);
    if (spoken.length > 200) spoken.shift();
    if (!speech) return;
    speech.textContent = '';
    speech.textContent = text;
  };

  // ---- offline: the page kept by a service worker --------------------------------
  // Only for the served page: a page from file:// is already on the computer.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch(() => {
        // No offline copy; the page works as it is.
      });
    });
  }

  Object.assign(page.tools, {
    spoken: () => spoken.slice(),
    liveRegion: () => (speech ? speech.textContent : ''),
    restart: () => page.restart(),
  });
})();
