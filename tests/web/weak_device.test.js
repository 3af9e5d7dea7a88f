// What a weak device waits for: the first picture fetches only what it draws, the rest of the
// game follows it one download at a time, and a phone without graphics hardware draws about
// 1280x800 pixels rather than its three a point. Run by scripts/ci-web.sh.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {serve, launch, openGame, waitFrame, entity, toPage} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

// Fetched before the first picture: the page, the game and the start screen's package.
const first = ['index.html', 'page.js', 'solar-cockpit.js', 'solar-cockpit.wasm',
  'content-start.js', 'content-start.data', 'manifest.webmanifest', 'icon.png'];

test('the first picture fetches only what it draws; maps, music and the offline copy follow', async () => {
  const own = await serve(site);  // a port of its own: its service worker is this test's
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, own.url + 'index.html?trace=1');
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'), 'start screen');
  await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 60000});
  const seen = await page.evaluate(() => ({
    firstFrame: Module.scFirstFrame, offlineFrom: Module.scOfflineFrom,
    fetched: performance.getEntriesByType('resource').map((e) => ({
      name: new URL(e.name).pathname.split('/').pop(), start: e.startTime, end: e.responseEnd})),
  }));
  assert.ok(seen.firstFrame > 0 && seen.offlineFrom > 0);
  for (const f of seen.fetched) {
    if (f.start < seen.firstFrame)
      assert.ok(first.includes(f.name), `${f.name} is fetched before the first picture`);
  }
  const rest = seen.fetched.find((f) => f.name === 'content-rest.data');
  const music = seen.fetched.find((f) => f.name === 'mus_start.ogg');
  assert.ok(rest && rest.start >= seen.firstFrame, 'the planet maps come after the first picture');
  assert.ok(music && music.start >= seen.firstFrame, 'the start music comes after it too');
  // The service worker copies the game as it installs: not while the maps are on their way.
  assert.ok(seen.offlineFrom >= rest.end, 'the offline copy starts once the maps are in');
  await context.close();
  await own.close();
});

test('a phone without graphics hardware draws about 1280x800 pixels; taps land as before', async () => {
  const own = await serve(site);
  const context = await browser.createIncognitoBrowserContext();
  const view = {width: 844, height: 390};
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  await page.setViewport({...view, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
  await page.goto(own.url + 'index.html?nosw&trace=1');
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'), 'start screen');
  const canvas = await page.$eval('#canvas', (c) => ({w: c.width, h: c.height,
    cssW: c.getBoundingClientRect().width, cssH: c.getBoundingClientRect().height}));
  // The screen's 624x390 points at about two pixels each: 1280x800 of them.
  assert.deepStrictEqual([canvas.cssW, canvas.cssH], [view.width, view.height]);
  assert.ok(Math.abs(canvas.h - 800) <= 1 && Math.abs(canvas.w - 844 * 800 / 390) <= 2,
            `canvas ${canvas.w}x${canvas.h}`);
  const p = toPage(640, 250, view.width, view.height);
  await page.touchscreen.tap(p.x, p.y);
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system after the tap');
  await context.close();
  await own.close();
});

// Counts the copies of the game's picture into the canvas (the default framebuffer).
function watchPresents() {
  const proto = WebGL2RenderingContext.prototype;
  const bind = proto.bindFramebuffer, blit = proto.blitFramebuffer;
  let toCanvas = true;
  window.scCopies = 0;
  proto.bindFramebuffer = function (target, fb) {
    if (target === 0x8CA9 || target === 0x8D40) toCanvas = fb === null;
    return bind.call(this, target, fb);
  };
  proto.blitFramebuffer = function (...args) {
    if (toCanvas) ++window.scCopies;
    return blit.apply(this, args);
  };
}

test('an idle start screen copies nothing to the canvas; a tap on it is shown at once', async () => {
  const own = await serve(site);
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  await page.evaluateOnNewDocument(watchPresents);
  await page.setViewport({width: 1280, height: 800});
  await page.goto(own.url + 'index.html?nosw&trace=1');
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'), 'start screen');
  await page.waitForFunction('Module.scPrepared', {timeout: 120000, polling: 200});
  await new Promise((r) => setTimeout(r, 500));
  const before = await page.evaluate(() => window.scCopies);
  const stepsBefore = (await waitFrame(page, () => true, 'a frame')).frame;
  await new Promise((r) => setTimeout(r, 2000));
  const idle = await page.evaluate(() => window.scCopies);
  const stepsIdle = (await waitFrame(page, () => true, 'a frame')).frame;
  assert.ok(stepsIdle - stepsBefore >= 40, `the game steps on: ${stepsIdle - stepsBefore} steps`);
  assert.strictEqual(idle - before, 0, 'nothing copied to the canvas while nothing changed');
  // The gear opens the settings card: that frame is drawn and copied.
  await page.mouse.click(1140, 60);
  await page.waitForFunction((n) => window.scCopies > n, {timeout: 5000}, idle);
  await waitFrame(page, (t) => t.entities.some((e) => e.kind === 'settings_card'), 'the card');
  await context.close();
  await own.close();
});
