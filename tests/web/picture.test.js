// The certificate's "Save picture" in the browser: the page has no folder for screenshots, so
// the PNG the desktop would write arrives as a download named like the desktop's files, and it
// is the frame the player saw. Run by scripts/ci-web.sh beside page.test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {serve, launch, openGame, waitFrame, entity, toPage} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');

let server, browser;
test.before(async () => {
  server = await serve(site, {'/examples/': path.join(root, 'examples')});
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  await server.close();
});

// Downloads of the page's context land in `dir`; resolves with the first finished one, and
// fails a minute after it is asked for (the page's start and the script take up to 40 s).
async function catchDownload(page, dir) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior',
                 {behavior: 'allowAndName', downloadPath: dir, eventsEnabled: true,
                  browserContextId: page.browserContext().id});
  let name = null;
  return new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error('no download within a minute')), 60000);
    cdp.on('Browser.downloadWillBegin', (e) => { name = e.suggestedFilename; });
    cdp.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') resolve({name, file: path.join(dir, e.guid), bytes: e.totalBytes});
      if (e.state === 'canceled') reject(new Error('the download was cancelled'));
    });
  });
}

// The mean or the brightest ('maxima') of each channel over a box [left, top, right, bottom]
// of an image file's pixels, as [r, g, b] (ImageMagick reads it).
function region(file, [l, t, r, b], stat) {
  const geometry = `${Math.round(r - l)}x${Math.round(b - t)}+${Math.round(l)}+${Math.round(t)}`;
  const f = ['r', 'g', 'b'].map((c) => `%[fx:int(255*${stat}.${c})]`).join(',');
  return String(execFileSync('convert', [file, '-crop', geometry, '+repage', '-format', f, 'info:']))
      .trim().split(',').map(Number);
}

// The PNG signature, then the IHDR chunk's width and height.
function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.deepStrictEqual([...b.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'a PNG signature');
  assert.strictEqual(b.toString('latin1', 12, 16), 'IHDR');
  return {width: b.readUInt32BE(16), height: b.readUInt32BE(20), length: b.length};
}

for (const view of [{name: 'a desktop window, by mouse', width: 1280, height: 800, touch: false},
                    {name: 'a phone in landscape, by touch', width: 844, height: 390, touch: true}]) {
  test(`"Save picture" downloads the certificate as a PNG (${view.name})`, async () => {
    const context = await browser.createIncognitoBrowserContext();
    const page = await openGame(context,
                                server.url + 'index.html?nosw&trace=1&input=examples/missions_certificate.txt',
                                view);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-download-'));
    try {
      const download = catchDownload(page, dir);
      await waitFrame(page, (t) => entity(t, 'certificate') && t.frame > 230, 'the certificate', 40000);
      const shown = path.join(dir, 'shown.png');
      await page.screenshot({path: shown});
      const p = toPage(550, 498, view.width, view.height);
      if (view.touch) await page.touchscreen.tap(p.x, p.y);
      else await page.mouse.click(p.x, p.y);
      const got = await download;
      await page.screenshot({path: path.join(os.tmpdir(), `sc-web-picture-${view.width}.png`)});
      const f = await waitFrame(page, (t) => entity(t, 'certificate').fields.saves === 1, 'the press');
      assert.ok(entity(f, 'certificate'), 'the certificate stays open');

      assert.match(got.name, /^solar-cockpit-\d{8}-\d{6}\.png$/);
      const png = pngSize(got.file);
      assert.strictEqual(png.length, got.bytes, 'the whole file arrived');
      // The game's own picture at the size it is drawn: the solar system fills the canvas.
      const canvas = await page.$eval('canvas', (c) => ({width: c.width, height: c.height}));
      assert.deepStrictEqual({width: png.width, height: png.height}, canvas,
                             `the picture has the size the game draws at in a ${canvas.width}x${canvas.height} canvas`);
      // The frame the player saw: the certificate's gold stars, its dark card and the sky
      // beside it, as the page shows them (mean colours of boxes of the game's screen).
      const boxes = {stars: [600, 320, 775, 360], card: [600, 420, 775, 460], sky: [150, 250, 250, 350]};
      const inPicture = (b, stat) => {
        const q0 = toPage(b[0], b[1], png.width, png.height), q1 = toPage(b[2], b[3], png.width, png.height);
        return region(got.file, [q0.x, q0.y, q1.x, q1.y], stat);
      };
      for (const [name, b] of Object.entries(boxes)) {
        const q0 = toPage(b[0], b[1], view.width, view.height), q1 = toPage(b[2], b[3], view.width, view.height);
        const a = inPicture(b, 'mean');
        const c = region(shown, [q0.x, q0.y, q1.x, q1.y], 'mean');
        assert.ok(a.every((v, i) => Math.abs(v - c[i]) <= 25), `${name}: picture ${a} against page ${c}`);
      }
      const [r, g, b] = inPicture(boxes.stars, 'maxima');
      assert.ok(r > 180 && g > 130 && b < 140, `the stars are gold: ${[r, g, b]}`);
      assert.ok(inPicture(boxes.card, 'maxima').every((c) => c < 90), 'the card is dark');
    } finally {
      await context.close();
      fs.rmSync(dir, {recursive: true, force: true});
    }
  });
}
