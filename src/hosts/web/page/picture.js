// The picture: the PC's screen in any mode as a 4:3 picture, as large as the
// page gives it room, and full screen. Joined after zamo_page.js.
//
// Sharp at any size: the mode's pixels are first repeated by the smallest
// whole factors across and down that reach the picture's size (each pixel a
// block, nearest neighbour), and the browser then smooths that down to the
// picture's size. When the picture is a whole multiple of the mode (VGA's
// 640×480 at 1280×960) nothing is smoothed: every pixel stays exact. A whole
// picture stretched by the browser from the mode's size would be a blur.
(function () {
  'use strict';

  const page = Module.zamoPage;
  const element = page.element;
  const canvas = page.canvas;
  const display = element('display');
  const stage = element('stage');
  const screen = canvas ? canvas.getContext('2d', { alpha: false }) : null;

  // The mode's own pixels.
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d');
  source.width = 640;
  source.height = 400;
  page.layout = { width: 640, height: 480, factorX: 1, factorY: 1, exact: false };

  // The rows [top, bottom) of the mode's picture onto the canvas, each pixel
  // repeated by the layout's factors.
  function blit(top = 0, bottom = source.height) {
    if (!screen) return;
    const fx = page.layout.factorX;
    const fy = page.layout.factorY;
    screen.imageSmoothingEnabled = false;
    screen.drawImage(source, 0, top, source.width, bottom - top,
      0, top * fy, source.width * fx, (bottom - top) * fy);
  }

  // The largest 4:3 picture the room holds, in device pixels (a multiple of 4
  // wide, so that it is exactly 4:3), at least 4×3.
  function pictureSize(roomWidth, roomHeight) {
    let width = Math.min(roomWidth, Math.floor((roomHeight * 4) / 3));
    width = Math.max(4, width - (width % 4));
    return { width, height: (width * 3) / 4 };
  }

  // Room around the picture for the focus ring, which is drawn outside it
  // (over the picture it hid the first column of text); none in full screen,
  // where the picture alone has the keys.
  const ringPx = 4;
  page.ringPx = () => (document.fullscreenElement ? 0 : ringPx);

  function layout() {
    if (!canvas || !display) return;
    const ratio = window.devicePixelRatio || 1;
    const ring = page.ringPx();
    const shown = pictureSize(Math.floor((display.clientWidth - 2 * ring) * ratio),
      Math.floor((display.clientHeight - 2 * ring) * ratio));
    const w = source.width;
    const h = source.height;
    const factorX = Math.max(1, Math.ceil(shown.width / w));
    const factorY = Math.max(1, Math.ceil(shown.height / h));
    const exact = w * factorX === shown.width && h * factorY === shown.height;
    if (canvas.width !== w * factorX || canvas.height !== h * factorY) {
      canvas.width = w * factorX;
      canvas.height = h * factorY;
    }
    canvas.style.width = shown.width / ratio + 'px';
    canvas.style.height = shown.height / ratio + 'px';
    canvas.style.imageRendering = exact ? 'pixelated' : 'auto';
    page.layout = { width: shown.width, height: shown.height, factorX, factorY, exact,
      modeWidth: w, modeHeight: h };
    blit();
  }
  page.relayout = layout;
  window.addEventListener('resize', layout);
  if (window.ResizeObserver && display) new ResizeObserver(layout).observe(display);

  let framesShown = 0;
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
    if (framesShown++ === 0) {
      page.firstFrameMs = performance.now();
      const loading = element('loading');
      if (loading) loading.hidden = true;
    }
  };

  // ---- full screen ----------------------------------------------------------
  // The picture (with the on-screen keys) fills the screen: by the button, F11
  // or a double click on the picture while the program's mouse is off (with
  // it on, the double click is the program's: it chooses an entry). The browser's own way out (Esc) leaves
  // it; that Esc is never also a key of the program. Where the browser lets
  // the page have Esc in full screen (Chromium's keyboard lock), a short Esc is
  // the program's, and holding it leaves, as the browser says.
  const fullscreenButton = element('fullscreen-button');
  const canFullscreen = !!(stage && stage.requestFullscreen && document.fullscreenEnabled !== false);
  const isFullscreen = () => !!document.fullscreenElement;

  function enterFullscreen() {
    if (!canFullscreen || isFullscreen()) return;
    const asked = stage.requestFullscreen({ navigationUI: 'hide' });
    if (asked && asked.then) {
      asked.then(() => {
        if (navigator.keyboard && navigator.keyboard.lock) {
          navigator.keyboard.lock(['Escape']).catch(() => {});
        }
      }, () => page.say('Il browser non concede lo schermo intero.'));
    }
  }
  function leaveFullscreen() {
    if (isFullscreen() && document.exitFullscreen) document.exitFullscreen().catch(() => {});
  }
  function toggleFullscreen() {
    if (isFullscreen()) leaveFullscreen();
    else enterFullscreen();
  }

  if (fullscreenButton) {
    if (!canFullscreen) fullscreenButton.hidden = true;
    fullscreenButton.addEventListener('click', toggleFullscreen);
  }
  if (canvas) {
    canvas.addEventListener('dblclick', () => {
      if (!page.programMouseOn()) toggleFullscreen();
    });
  }
  // A click beside the picture, on its black, gives it the keys too.
  if (display && canvas) {
    display.addEventListener('mousedown', (event) => {
      if (event.target === display) canvas.focus();
    });
  }
  page.whenReady(() => {
    if (canvas && (!document.activeElement || document.activeElement === document.body)) {
      canvas.focus({ preventScroll: true });
    }
  });

  // An Esc in full screen waits for its release: by then the browser has left
  // full screen with it (it is then dropped), or it is the program's.
  let escHeld = false;
  // The page's own keys, before the program's (zamo_page.js asks): F11, an
  // Esc in full screen, Tab while nothing has the focus (into the page's
  // controls) and Shift+Tab on the picture, which takes the focus back to
  // them (the program never reads Shift+Tab).
  page.takesKey = (event) => {
    const onPicture = event.target === canvas;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey &&
        ((onPicture && event.shiftKey) || (!onPicture && !page.keysGoToProgram(event.target)) ||
         event.target === document.body || event.target === document.documentElement)) {
      return true;  // the browser moves the focus
    }
    if (event.key === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return true;
    }
    if (event.key === 'Escape' && isFullscreen() && page.keysGoToProgram(event.target)) {
      event.preventDefault();
      if (!event.repeat) escHeld = true;
      return true;
    }
    return false;
  };
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'Escape' || !escHeld) return;
    escHeld = false;
    if (isFullscreen()) page.keyDown('Escape', 'Escape', 0);
  }, true);

  document.addEventListener('fullscreenchange', () => {
    escHeld = false;
    const full = isFullscreen();
    document.body.classList.toggle('fullscreen', full);
    if (fullscreenButton) {
      fullscreenButton.setAttribute('aria-pressed', full ? 'true' : 'false');
      fullscreenButton.textContent = full ? 'Esci dallo schermo intero' : 'Schermo intero';
    }
    if (!full && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    if (full && canvas) canvas.focus();
    layout();
  });

  Object.assign(page.tools, {
    layout: () => page.layout,
    ringPx: () => page.ringPx(),
    // Ms from the page's start: to the program's first frame, to its start.
    timings: () => ({ firstFrameMs: page.firstFrameMs, readyMs: page.readyMs }),
    // How many of the graphics screen's pixels the canvas shows otherwise than
    // the program drew them (-1 outside graphics mode).
    pixelsUnlikeProgram: () => {
      const at = Module._zamo_graphics_picture() >> 2;
      const w = HEAPU32[at];
      const h = HEAPU32[at + 1];
      if (!canvas || w === 0 || h === 0) return -1;
      const fx = page.layout.factorX;
      const fy = page.layout.factorY;
      const shown = screen.getImageData(0, 0, canvas.width, canvas.height).data;
      let unlike = 0;
      for (let y = 0; y < h; ++y) {
        for (let x = 0; x < w; ++x) {
          const i = ((y * fy) * canvas.width + x * fx) * 4;
          const rgb = (shown[i] << 16) | (shown[i + 1] << 8) | shown[i + 2];
          if (rgb !== HEAPU32[at + 2 + y * w + x]) ++unlike;
        }
      }
      return unlike;
    },
    drawFrame: (rgba, w, h) => {
      // A picture of the page's own (tests): shown as the host shows one.
      const pointer = Module._malloc(rgba.length);
      HEAPU8.set(rgba, pointer);
      page.drawFrame(pointer, w, h);
      Module._free(pointer);
    },
  });

  layout();
})();
