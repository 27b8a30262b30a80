// The picture: every mode fills the room the page gives it as a 4:3
// picture, as large as fits, in tabs of several sizes (1366×657 and 1920×969
// among them) and in full screen; the canvas holds the mode with each pixel
// repeated by the smallest whole factors that reach that size, so the
// browser only smooths it down (exact when the size is a whole multiple), and
// a Hercules text line stays sharper than the same mode stretched whole by
// the browser. Full screen comes by the button, F11 and a double click (not
// while the program's mouse is on); an Esc that leaves it is not the
// program's, another Esc in it is. The focus ring has its room round the
// picture.
'use strict';

const lib = require('./lib');

const MODES = [
  ['VGA', 640, 480],
  ['CGA', 640, 200],
  ['Hercules', 720, 348],
  ['AT&T and text', 640, 400],
];
const TABS = [[1366, 657], [1920, 969], [1024, 768], [500, 400], [390, 844]];

// Black, with a red top-left pixel and a white bottom-right one.
function frame(w, h) {
  const rgba = new Uint8Array(w * h * 4);
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  rgba.set([255, 0, 0, 255], 0);
  rgba.set([255, 255, 255, 255], (w * h - 1) * 4);
  return Array.from(rgba);
}

// A Hercules screen of text-like strokes: glyphs of one-pixel lines, 9 × 14
// cells, white on black, as its text lines are.
function textLines(w, h) {
  const rgba = new Uint8Array(w * h * 4);
  let seed = 7;
  const random = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff) / 0x7fffffff;
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  const set = (x, y) => rgba.set([255, 255, 255, 255], (y * w + x) * 4);
  for (let top = 0; top + 14 <= h; top += 14) {
    for (let left = 0; left + 9 <= w; left += 9) {
      // Two strokes a glyph: a vertical and a horizontal one.
      const x = left + 1 + Math.floor(random() * 6);
      for (let y = top + 2; y < top + 11; ++y) set(x, y);
      const y = top + 2 + Math.floor(random() * 9);
      for (let across = left + 1; across < left + 8; ++across) set(across, y);
    }
  }
  return Array.from(rgba);
}

async function show(page, rgba, w, h) {
  return page.evaluate((rgba, w, h) => {
    window.zamo.drawFrame(new Uint8Array(rgba), w, h);
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const room = document.getElementById('display');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const at = (x, y) => Array.from(data.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3));
    return {
      // The room, less the focus ring's all round (none in full screen).
      width: box.width, height: box.height, roomWidth: room.clientWidth - 2 * window.zamo.ringPx(),
      roomHeight: room.clientHeight - 2 * window.zamo.ringPx(),
      canvasWidth: canvas.width, canvasHeight: canvas.height, layout: window.zamo.layout(),
      rendering: canvas.style.imageRendering,
      first: at(0, 0), last: at(canvas.width - 1, canvas.height - 1),
    };
  }, rgba, w, h);
}

function check(shown, w, h, what) {
  const { layout } = shown;
  if (Math.abs(shown.width * 3 - shown.height * 4) > 1) lib.fail('not 4:3: ' + what);
  // As large as fits: the largest 4:3 size (a multiple of 4 wide) the room holds.
  let best = Math.min(shown.roomWidth, Math.floor((shown.roomHeight * 4) / 3));
  best -= best % 4;
  if (Math.abs(shown.width - best) > 0.5 || shown.width > shown.roomWidth + 0.5 ||
      shown.height > shown.roomHeight + 0.5) {
    lib.fail('not as large as the room allows (' + best + ' wide): ' + what);
  }
  // The smallest whole factors that reach it.
  const fx = Math.max(1, Math.ceil(layout.width / w));
  const fy = Math.max(1, Math.ceil(layout.height / h));
  if (layout.factorX !== fx || layout.factorY !== fy || shown.canvasWidth !== w * fx ||
      shown.canvasHeight !== h * fy) {
    lib.fail('not the smallest whole factors (' + fx + '×' + fy + '): ' + what);
  }
  const exact = w * fx === layout.width && h * fy === layout.height;
  if (layout.exact !== exact || (shown.rendering === 'pixelated') !== exact) {
    lib.fail('exact or smoothed the wrong way: ' + what);
  }
  if (JSON.stringify(shown.first) !== '[255,0,0]' || JSON.stringify(shown.last) !== '[255,255,255]') {
    lib.fail('the corners are not where they belong: ' + what);
  }
}

// The share of the picture's pixels that are pure ink or pure paper, as the
// page shows it (a screenshot) and as the browser shows the mode stretched
// whole to the same size.
async function sharpness(page) {
  const box = await page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const shot = await page.screenshot({ clip: box, encoding: 'base64' });
  return page.evaluate(async (shot) => {
    const pure = (data) => {
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        const grey = data[i];
        if (grey <= 8 || grey >= 247) ++count;
      }
      return count / (data.length / 4);
    };
    const image = new Image();
    image.src = 'data:image/png;base64,' + shot;
    await image.decode();
    const out = document.createElement('canvas');
    out.width = image.width;
    out.height = image.height;
    const context = out.getContext('2d');
    context.drawImage(image, 0, 0);
    const shown = pure(context.getImageData(0, 0, out.width, out.height).data);
    // The mode's own pixels, stretched whole by the browser.
    const canvas = document.getElementById('screen');
    const layout = window.zamo.layout();
    const mode = document.createElement('canvas');
    mode.width = layout.modeWidth;
    mode.height = layout.modeHeight;
    mode.getContext('2d').drawImage(canvas, 0, 0, canvas.width, canvas.height, 0, 0, mode.width, mode.height);
    context.imageSmoothingEnabled = true;
    context.drawImage(mode, 0, 0, out.width, out.height);
    const stretched = pure(context.getImageData(0, 0, out.width, out.height).data);
    return { shown, stretched, width: out.width, height: out.height };
  }, shot);
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.setViewport({ width: 1366, height: 657 });
  await page.goto(server.url);

  // Full screen while the program runs: the disk menu, which Esc leaves.
  const diskMenu = [['key', '2', 'Enter'], ['until', 'C R E A   M E N U'], ['key', '6', 'Enter'],
    ['until', 'D I S C O']];
  await lib.run(page, [['until', lib.MAIN_MENU], ...diskMenu]);
  await page.click('#fullscreen-button');
  await page.waitForFunction(() => document.fullscreenElement === document.getElementById('stage'),
    { timeout: 5000 });
  await new Promise((resolve) => setTimeout(resolve, 200));
  const full = await page.evaluate(() => ({ layout: window.zamo.layout(), screenWidth: window.innerWidth,
    screenHeight: window.innerHeight, pressed: document.getElementById('fullscreen-button').getAttribute('aria-pressed') }));
  if (full.layout.width !== 876 || full.layout.height !== 657) {
    lib.fail('in full screen on 1366×657 the picture is ' + JSON.stringify(full));
  }
  console.log('full screen, 1366×657: the picture ' + full.layout.width + '×' + full.layout.height);
  // An Esc in full screen that does not leave it is the program's.
  await page.keyboard.press('Escape');
  await lib.waitForText(page, 'C R E A   M E N U', 5000);
  if (!(await page.evaluate(() => !!document.fullscreenElement))) lib.fail('the Esc the program took left full screen');
  await lib.run(page, [['key', '6', 'Enter'], ['until', 'D I S C O']]);
  // The Esc that leaves full screen is the browser's alone.
  await page.keyboard.down('Escape');
  await page.evaluate(() => document.exitFullscreen());
  await page.keyboard.up('Escape');
  await new Promise((resolve) => setTimeout(resolve, 500));
  if (!(await lib.screenText(page)).includes('D I S C O')) lib.fail('the Esc that left full screen reached the program');
  // F11 and a double click on the picture, both ways.
  await lib.pressKey(page, 'F11');
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
  await lib.pressKey(page, 'F11');
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
  await page.click('#screen', { clickCount: 2 });
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
  await page.evaluate(() => document.exitFullscreen());
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
  if (!(await lib.screenText(page)).includes('D I S C O')) lib.fail('F11 or the double click reached the program');

  // With the program's mouse on, a double click is the program's (it chooses
  // an entry), never full screen: the button and F11 still are.
  await lib.run(page, [['key', 'Esc'], ['gone', 'D I S C O'], ['key', '5', 'Enter'],
    ['until', 'S E T - U P'], ['key', '2', 'Enter'], ['until', 'D E V I C E'], ['key', '2', 'Enter'],
    ['until', 'UTILIZZO MOUSE'], ['key', 'Enter'], ['until', 'Mouse      (on)']]);
  await page.click('#screen', { clickCount: 2 });
  await new Promise((resolve) => setTimeout(resolve, 500));
  if (await page.evaluate(() => !!document.fullscreenElement)) {
    lib.fail('a double click with the program\'s mouse on went to full screen');
  }
  await page.evaluate(() => document.exitPointerLock());
  await lib.pressKey(page, 'F11');
  await page.waitForFunction(() => !!document.fullscreenElement, { timeout: 5000 });
  await lib.pressKey(page, 'F11');
  await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
  // Back to the disk menu, whatever the double click chose.
  for (let i = 0; i < 6 && /D E V I C E|S E T - U P|UTILIZZO/.test(await lib.screenText(page)); ++i) {
    await lib.pressKey(page, 'Esc');
    await new Promise((resolve) => setTimeout(resolve, 400));
  }
  await lib.run(page, [['until', 'C R E A   M E N U'], ['key', '6', 'Enter'], ['until', 'D I S C O']]);

  // Still pictures after the program's end, so that nothing draws over them.
  await lib.run(page, [['key', 'Esc'], ['until', 'C R E A   M E N U'], ['key', '8', 'Enter'],
    ['until', '[s/n]'], ['key', 's'], ['until', lib.MAIN_MENU], ['key', '3', 'Enter'], ['until', '[s/n]'],
    ['key', 's'], ['until', 'Programma ZAMO terminato!']]);
  await page.waitForFunction(() => window.zamo.ended(), { timeout: 10000 });
  await page.evaluate(() => { document.getElementById('ended').hidden = true; });

  for (const [tabWidth, tabHeight] of TABS) {
    await page.setViewport({ width: tabWidth, height: tabHeight });
    for (const [mode, w, h] of MODES) {
      const shown = await show(page, frame(w, h), w, h);
      check(shown, w, h, mode + ' ' + w + '×' + h + ' in a ' + tabWidth + '×' + tabHeight + ' tab: ' +
        JSON.stringify(shown));
    }
    const vga = await page.evaluate(() => window.zamo.layout());
    console.log(tabWidth + '×' + tabHeight + ' tab: the picture ' + vga.width + '×' + vga.height);
  }

  // A room of exactly 1280×960: VGA twice over, every pixel exact.
  await page.setViewport({ width: 1920, height: 1200 });
  const header = await page.evaluate(() => document.getElementById('masthead').getBoundingClientRect().height);
  const ring = await page.evaluate(() => window.zamo.ringPx());
  await page.setViewport({ width: 1920, height: Math.round(header) + 960 + 2 * ring });
  const exact = await show(page, frame(640, 480), 640, 480);
  check(exact, 640, 480, 'VGA in a room 960 high: ' + JSON.stringify(exact));
  if (!exact.layout.exact || exact.layout.factorX !== 2 || exact.layout.factorY !== 2) {
    lib.fail('VGA at 1280×960 is not exact: ' + JSON.stringify(exact.layout));
  }

  // Hercules in the 1920×969 tab: sharper than a whole stretch by the browser.
  await page.setViewport({ width: 1920, height: 969 });
  await show(page, textLines(720, 348), 720, 348);
  const figure = await sharpness(page);
  console.log('Hercules text at ' + figure.width + '×' + figure.height + ': pure ink or paper ' +
    (figure.shown * 100).toFixed(1) + '% of the pixels as shown, ' + (figure.stretched * 100).toFixed(1) +
    '% stretched whole');
  if (figure.shown < figure.stretched + 0.1) lib.fail('the picture is no sharper than a stretch: ' + JSON.stringify(figure));

  await browser.close();
  server.close();
  console.log('ok (' + MODES.length + ' modes in ' + TABS.length + ' tabs and full screen, as large as fits, sharp)');
})().catch((error) => lib.fail(error.stack || String(error)));
