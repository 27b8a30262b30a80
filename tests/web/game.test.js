// A one-question game on VGA, on the served page (game.test.js served) or on
// zamo.html from file:// (game.test.js one_file): the list copied to A:
// through "Carica un file .ZMO", "Gioca", no sound, the list picked on A:,
// VGA chosen; the answer times out, and the score page's frame (three
// rectangles along the screen's edges) fills the 4:3 picture on the canvas.
// The space bar leaves the score pages for the main menu.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const lib = require('./lib');

const form = process.argv[2] || 'served';

const TO_THE_GAME = [
  ['until', lib.MAIN_MENU],
  ...lib.PLAY_FROM_A,
  ['until', '->UNA.ZMO'],
  ['key', 'Enter'],
  ['until', 'Scegli la scheda grafica in uso...'],
  ['key', '4', 'Enter'],
];

// The score page: rectangles at 0, 2 and 4 pixels from each edge of the
// 640×480 screen, the background between them.
async function scorePageShown(page) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const layout = window.zamo.layout();
    if (layout.modeWidth !== 640 || layout.modeHeight !== 480) return null;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const at = (x, y) => {
      const i = (Math.floor((y + 0.5) * layout.factorY) * canvas.width +
        Math.floor((x + 0.5) * layout.factorX)) * 4;
      return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
    };
    const edges = [];
    for (const d of [0, 1, 2, 3, 4]) {
      edges.push([at(d, 240), at(639 - d, 240), at(320, d), at(320, 479 - d)]);
    }
    return edges;
  });
  if (!shown) return false;
  const [line, gap] = [shown[0][0], shown[1][0]];
  if (line === gap) return false;
  return shown.every((side, d) => side.every((colour) => colour === (d % 2 === 0 ? line : gap)));
}

(async () => {
  const work = lib.tempDir('game');
  const list = path.join(work, 'una.zmo');
  fs.writeFileSync(list, lib.questionFile({
    seconds: 1, askCount: 1,
    questions: [{ text: 'Quanto fa 1+1?', answers: ['due', 'tre', 'uno'], correct: 1 }],
  }));

  let server = null;
  let address;
  if (form === 'served') {
    lib.needPage();
    server = await lib.serve(lib.PAGE_DIR);
    address = server.url;
  } else {
    if (!fs.existsSync(lib.ONE_FILE)) lib.skip('zamo.html is not built (scripts/build_web.sh)');
    address = url.pathToFileURL(lib.ONE_FILE).href;
  }
  const browser = await lib.launch();
  const page = await lib.newPage(browser);
  await page.goto(address);
  await lib.waitForText(page, lib.MAIN_MENU, 20000);
  const input = await page.$('#upload-file');
  await input.uploadFile(list);
  await page.waitForFunction(() => window.zamo.files().some((file) => file.name === 'A:\\UNA.ZMO'),
    { timeout: 10000 });

  await lib.run(page, TO_THE_GAME);
  const startMs = Date.now();
  while (!(await scorePageShown(page))) {
    if (Date.now() - startMs > 60000) {
      const kept = fs.mkdtempSync(path.join(os.tmpdir(), 'zamo-web-game-'));
      await page.screenshot({ path: path.join(kept, 'page.png') });
      lib.fail('no score page within 60 s (the page as it was: ' + path.join(kept, 'page.png') + ')');
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const box = await page.$eval('#screen', (canvas) => {
    const r = canvas.getBoundingClientRect();
    return [r.width, r.height];
  });
  if (Math.abs(box[0] * 3 - box[1] * 4) > 2) lib.fail('the score page is not shown 4:3: ' + box);

  // The space bar turns each page once it is typed out (a key typed while a
  // page is being typed is not kept), and a blank in the main menu moves nothing.
  const leaveMs = Date.now();
  while (!(await lib.screenText(page)).includes(lib.MAIN_MENU)) {
    if (Date.now() - leaveMs > 60000) lib.fail('the score pages did not lead back to the main menu');
    await lib.pressKey(page, 'Space');
    await new Promise((resolve) => setTimeout(resolve, 1000));
  }

  await browser.close();
  if (server) server.close();
  console.log('ok (a one-question game on VGA, ' + form + '; the score page fills the 4:3 picture)');
})().catch((error) => lib.fail(error.stack || String(error)));
