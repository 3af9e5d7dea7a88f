// Smooth play in the browser (Debian's chromium, headless, SwiftShader's WebGL2): a visit is
// prepared before it is shown, and the 3D world's resolution follows how the frames keep up
// (or the player's fixed choice) while the HUD keeps the window's. Run by scripts/ci-web.sh:
//   SC_WEB_SITE=build/web/site node --test smooth.test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, launch, openGame, lastTrace, waitFrame} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');

let server, browser;
test.before(async () => {
  server = await serve(site, {'/examples/': path.join(root, 'examples'), '/bench/': path.join(root, 'bench')});
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  await server.close();
});

// Opens the page once in a fresh profile, leaves `prefs` (if any) as window.json in the
// settings the browser keeps, and then opens `query` in that profile.
async function pageWith(prefs, query) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, server.url + 'index.html?nosw');
  page.context = context;
  await page.waitForFunction('Module.scFirstFrame > 0', {timeout: 30000});
  if (prefs)
    await page.evaluate((text) => new Promise((done) => {
      // Stored as the game stores a file it saved: the page counts the finished copies.
      const stored = Module.scSaves;
      FS.writeFile('/settings/window.json', text);
      scPersist('/settings/window.json');
      (function wait() { if (Module.scSaves > stored) done(); else setTimeout(wait, 20); })();
    }), JSON.stringify(prefs));
  page.lines.length = 0;
  await page.goto(server.url + 'index.html?nosw&' + query);
  return page;
}

// Root-mean-square difference (0 same, 1 opposite) of one area of two screenshots.
function areaDiff(a, b, area) {
  const crop = (file, out) => execFileSync('convert', [file, '-crop', area, '+repage', out]);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-area-'));
  crop(a, path.join(dir, 'a.png'));
  crop(b, path.join(dir, 'b.png'));
  let diff = 0;
  try {
    execFileSync('compare', ['-metric', 'RMSE', path.join(dir, 'a.png'), path.join(dir, 'b.png'), 'null:'],
                 {stdio: ['ignore', 'ignore', 'pipe']});
  } catch (e) {
    const m = e.status === 1 && /\(([\d.e-]+)\)/.exec(String(e.stderr));
    assert.ok(m, 'compare failed: ' + e.stderr);
    diff = Number(m[1]);
  }
  fs.rmSync(dir, {recursive: true, force: true});
  return diff;
}

test('a fixed world resolution in window.json lowers the world only: the HUD keeps the window\'s', async () => {
  // The same frame of the same run, kept as the only rasterised one, with and without the choice.
  const query = 'rasterise=last&seed=3&frames=120&input=examples/autopilot_earth.txt';
  const shots = {};
  for (const [name, prefs, scale] of [['full', null, 1],
                                      ['half', {width: 1280, height: 800, fullscreen: false, world_resolution: 0.5}, 0.5]]) {
    const page = await pageWith(prefs, query);
    await page.waitForFunction('Module.scFinished', {timeout: 60000});
    assert.strictEqual(await page.evaluate(() => Module.scWorldScale), scale, name);
    assert.strictEqual(await page.evaluate(() => document.getElementById('canvas').width), 1280,
                       `${name}: the frame itself keeps the window's resolution`);
    shots[name] = path.join(os.tmpdir(), `sc-web-world-${name}.png`);
    await page.screenshot({path: shots[name]});
    await page.context.close();
  }
  // The autopilot's caption (top left) and the planet buttons' panel are drawn over the world.
  for (const hud of ['300x40+0+0', '560x60+420+740'])
    assert.ok(areaDiff(shots.full, shots.half, hud) < 0.003, `HUD ${hud} is drawn at the window's resolution`);
  // The stars and planets behind the windscreen are drawn at half and scaled up.
  const world = areaDiff(shots.full, shots.half, '600x300+300+100');
  assert.ok(world > 0.006, `the world is drawn at half the resolution: RMSE ${world}`);
});

test('frames that run over budget lower the world\'s resolution step by step; the steps keep their pace', async () => {
  // Every animation frame of the page takes 45 ms more at full resolution, less as the world's
  // pixels shrink (the world only goes down where that saves time): the game runs about two
  // steps in each, leaving room under the clock's four-step catch-up even where the test shares
  // two cores with others (at 90 ms more such a machine fell past it, to 23 steps a second, and
  // once at 60 ms more too).
  const page = await pageWith(null, 'trace=1&input=examples/explore.txt');
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system');
  assert.strictEqual(await page.evaluate(() => Module.scWorldScale), 1);
  await page.evaluate(() => {
    const spin = () => {
      const t = performance.now();
      const scale = Module.scWorldScale;
      while (performance.now() - t < 45 * scale * scale);
      requestAnimationFrame(spin);
    };
    requestAnimationFrame(spin);
  });
  const from = {frame: lastTrace(page).frame, time: Date.now()};
  await page.waitForFunction('Module.scWorldScale <= 0.72', {timeout: 60000});
  const to = {frame: lastTrace(page).frame, time: Date.now()};
  const rate = (to.frame - from.frame) / ((to.time - from.time) / 1000);
  assert.ok(rate > 24, `the game still steps 30 times a second: ${rate.toFixed(1)}`);
  const frames = page.lines.filter((l) => l.startsWith('{"frame"')).map((l) => JSON.parse(l).frame);
  frames.forEach((f, i) => assert.strictEqual(f, i, 'every step ran and traced once, in order'));
  await page.context.close();
});

test('a visit prepared over the start screen\'s idle time loads and builds nothing on first use', async () => {
  // The measured visit (UFOs switched on, turns, shots, the Saturn autopilot), with twenty
  // seconds on the start screen instead of three, so that a busy machine's slower preparing
  // still ends there (on two cores it once took 305 steps).
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-visit-'));
  const later = fs.readFileSync(path.join(root, 'bench/frames/visit.txt'), 'utf8')
    .replace(/^(\d+) /gm, (_, f) => `${Number(f) + 510} `);
  fs.writeFileSync(path.join(dir, 'visit.txt'), later);
  const own = await serve(site, {'/scripts/': dir});
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, own.url + 'index.html?nosw&trace=1&seed=1&frames=1000&input=scripts/visit.txt');
  await page.waitForFunction('Module.scFinished', {timeout: 300000});
  const frames = page.lines.filter((l) => l.startsWith('{"frame"')).map(JSON.parse);
  const visit = frames.findIndex((f) => f.screen === 'rm_solar_system');
  assert.ok(visit > 0, 'the visit began');
  const ready = await page.evaluate(() => Module.scPreparedFrame);
  assert.ok(ready <= visit, `prepared by frame ${ready}, before the visit's first frame ${visit}`);
  assert.strictEqual(await page.evaluate(() => Module.scLazyLoads), 0,
                     'images, fonts or shader variants made on first use in play');
  await context.close();
  await own.close();
  fs.rmSync(dir, {recursive: true, force: true});
});
