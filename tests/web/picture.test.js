// Every mode as a 4:3 picture: frames of the graphics modes' sizes handed to
// the page as the web host hands them (after the program has ended, so that
// nothing draws over them), in tabs of several sizes. The picture is 4:3, fits
// the tab, is scaled by the largest whole factor that fits, and shows the
// frame's corners where they belong.
'use strict';

const lib = require('./lib');

const MODES = [
  ['VGA', 640, 480],
  ['CGA', 640, 200],
  ['Hercules', 720, 348],
  ['AT&T and text', 640, 400],
];
const TABS = [[1024, 768], [1400, 1100], [2000, 1600], [500, 400]];

// Black, with a red top-left pixel and a white bottom-right one.
function frame(w, h) {
  const rgba = new Uint8Array(w * h * 4);
  for (let i = 3; i < rgba.length; i += 4) rgba[i] = 255;
  rgba.set([255, 0, 0, 255], 0);
  rgba.set([255, 255, 255, 255], (w * h - 1) * 4);
  return Array.from(rgba);
}

(async () => {
  lib.needPage();
  const server = await lib.serve(lib.PAGE_DIR);
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(server.url);
  await lib.run(page, [['until', lib.MAIN_MENU], ['key', '3', 'Enter'], ['until', '[s/n]'],
    ['key', 's'], ['until', 'Programma ZAMO terminato!']]);
  await page.waitForFunction(() => window.zamo.ended(), { timeout: 10000 });

  for (const [tabWidth, tabHeight] of TABS) {
    await page.setViewport({ width: tabWidth, height: tabHeight });
    for (const [mode, w, h] of MODES) {
      const shown = await page.evaluate((rgba, w, h) => {
        window.zamo.drawFrame(new Uint8Array(rgba), w, h);
        const canvas = document.getElementById('screen');
        const box = canvas.getBoundingClientRect();
        const room = document.getElementById('display');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const at = (x, y) => Array.from(data.slice((y * canvas.width + x) * 4, (y * canvas.width + x) * 4 + 3));
        return {
          width: box.width, height: box.height, roomWidth: room.clientWidth, roomHeight: room.clientHeight,
          canvasWidth: canvas.width, canvasHeight: canvas.height,
          first: at(0, 0), last: at(canvas.width - 1, canvas.height - 1),
        };
      }, frame(w, h), w, h);
      const what = mode + ' ' + w + '×' + h + ' in a ' + tabWidth + '×' + tabHeight + ' tab: ' +
        JSON.stringify(shown);
      if (Math.abs(shown.width * 3 - shown.height * 4) > 2) lib.fail('not 4:3: ' + what);
      if (shown.width > shown.roomWidth + 0.5 || shown.height > shown.roomHeight + 0.5) {
        lib.fail('larger than the tab: ' + what);
      }
      const factor = shown.canvasWidth / w;
      if (shown.width >= w) {
        // Room for 1× at least: a whole factor, the largest that fits.
        if (!Number.isInteger(factor) || shown.canvasHeight !== h * factor) lib.fail('not a whole factor: ' + what);
        if (Math.abs(shown.width - w * factor) > 0.5) lib.fail('not shown at its factor: ' + what);
        if (w * (factor + 1) <= shown.roomWidth && (w * (factor + 1) * 3) / 4 <= shown.roomHeight) {
          lib.fail('a larger factor would fit: ' + what);
        }
      }
      if (JSON.stringify(shown.first) !== '[255,0,0]' || JSON.stringify(shown.last) !== '[255,255,255]') {
        lib.fail('the corners are not where they belong: ' + what);
      }
    }
  }

  await browser.close();
  server.close();
  console.log('ok (' + MODES.length + ' modes in ' + TABS.length + ' tabs, each a 4:3 picture)');
})().catch((error) => lib.fail(error.stack || String(error)));
