// The browser build as players meet it, in Debian's chromium (headless, SwiftShader's WebGL2):
// start screen, touch, the autopilot, a fact, saved settings, two fingers, and the same game as
// the native build frame for frame. Run by scripts/ci-web.sh:
//   SC_WEB_SITE=build/web/site SC_NATIVE_GAME=build/default/src/app/solar-cockpit node --test
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {serve, launch, openGame, lastTrace, waitFrame, entity, toPage, touch, pixel, surround,
       facingTheSun} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');
const nativeGame = process.env.SC_NATIVE_GAME || path.join(root, 'build/default/src/app/solar-cockpit');
const examples = path.join(root, 'examples');
const phone = {width: 844, height: 390, touch: true};

let server, browser;
test.before(async () => {
  server = await serve(site, {'/examples/': examples, '/scripts/': path.join(__dirname, 'scripts')});
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  await server.close();
});

// A fresh profile per test: its own IndexedDB, so no test sees another's settings.
async function freshPage(query, view) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, server.url + 'index.html?nosw&' + query, view);
  page.context = context;
  return page;
}

test('the page loads and shows the start screen with its four buttons', async () => {
  const page = await freshPage('trace=1');
  const f = await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'),
                            'the start screen');
  for (const kind of ['button_explore', 'button_starfield', 'button_cockpit', 'button_enable_ufos'])
    assert.ok(entity(f, kind), kind + ' is on the start screen');
  assert.strictEqual(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
  // The canvas shows the game, not an empty page: EXPLORE's blue beside its caption.
  const file = path.join(os.tmpdir(), 'sc-web-desktop.png');
  await page.screenshot({path: file});
  const [r, , b] = pixel(file, 500, 230);
  assert.ok(b > 80 && b > r + 30, `EXPLORE is drawn: rgb ${r} .. ${b}`);
  // F11 is the page's: it asks the browser for fullscreen, and again for the way back.
  await page.keyboard.press('F11');
  await page.waitForFunction('document.fullscreenElement !== null', {timeout: 5000});
  await page.keyboard.press('F11');
  await page.waitForFunction('document.fullscreenElement === null', {timeout: 5000});
  await page.context.close();
});

test('the loading bar counts only what arrived: held-back content keeps it at the wasm\'s share', async () => {
  let release;
  const held = new Promise((r) => { release = r; });
  const slow = await serve(site, {}, {'/content-start.data': held});
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, slow.url + 'index.html?nosw&trace=1');
  await page.waitForFunction(() => performance.getEntriesByType('resource')
    .some((e) => /solar-cockpit\.wasm$/.test(e.name) && e.responseEnd > 0), {timeout: 60000});
  await new Promise((r) => setTimeout(r, 300));  // the bar's last update after the last bytes
  const wasm = fs.statSync(path.join(site, 'solar-cockpit.wasm')).size;
  const data = fs.statSync(path.join(site, 'content-start.data')).size;
  const width = parseFloat(await page.$eval('#loading .fill', (e) => e.style.width || '0'));
  const share = 100 * wasm / (wasm + data);
  assert.ok(width <= share + 0.1, `the bar reads ${width}% with only the wasm (${share.toFixed(1)}%) in`);
  release();
  await waitFrame(page, (t) => t.screen === 'rm_start', 'the start screen once the content came', 60000);
  await context.close();
  await slow.close();
});

test('a touch tap on EXPLORE enters the solar system (phone size, landscape)', async () => {
  const page = await freshPage('trace=1', phone);
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'), 'start screen');
  const p = toPage(640, 250, phone.width, phone.height);
  await page.touchscreen.tap(p.x, p.y);
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system after the tap');
  await page.screenshot({path: path.join(os.tmpdir(), 'sc-web-phone.png')});
  await page.context.close();
});

// The settings card's "Real motions" by touch, then EXPLORE: the address's date is the sky's,
// as the native build's --date, and the time panel shows it.
test('the date parameter fixes the real motions\' first day (phone size)', async () => {
  const page = await freshPage('trace=1&date=2027-01-03&input=scripts/real_motions_on.txt', phone);
  const f = await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 100,
                            'the solar system with the real motions');
  const m = entity(f, 'real_motions');
  assert.ok(m, 'the real motions are there');
  assert.strictEqual(m.fields.on, 1);
  assert.strictEqual(m.fields.start_day, 9863.5, '3 January 2027, midnight, in days from J2000');
  assert.ok(entity(f, 'venus').fields.y_axis_rot > 90, 'Venus spins backwards');
  await page.screenshot({path: path.join(os.tmpdir(), 'sc-web-phone-date.png')});
  await page.context.close();
});

test('ENABLE UFOs enables the hunt at once: the browser has no video service', async () => {
  const page = await freshPage('trace=1', phone);
  const f = await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_enable_ufos'),
                            'start screen');
  assert.strictEqual(f.globals.enable_ufos, 0);
  const p = toPage(640, 630, phone.width, phone.height);
  await page.touchscreen.tap(p.x, p.y);
  await waitFrame(page, (t) => t.globals.enable_ufos === 1, 'the hunt enabled');
  await page.context.close();
});

test('holding the Earth button flies the ship toward the Earth', async () => {
  const page = await freshPage('trace=1&input=examples/explore.txt', phone);
  const start = await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 75,
                                'the solar system');
  const dist = (t) => {
    const e = entity(t, 'earth');
    return Math.hypot(e.x - t.globals.camx, e.y - t.globals.camy);
  };
  // On a phone the row spreads out so that each button is a fingertip across.
  const earth = entity(start, 'button_earth');
  await touch(page, 'touchStart', [{x: earth.x, y: earth.y, id: 1}], phone.width, phone.height);
  const later = await waitFrame(page, (t) => t.frame > start.frame + 60, '60 frames of autopilot');
  await touch(page, 'touchEnd', [], phone.width, phone.height);
  assert.ok(entity(later, 'button_earth').fields.autopilot_count > 0, 'the autopilot ran');
  assert.ok(dist(later) < dist(start) - 5, `closer to the Earth: ${dist(start)} -> ${dist(later)}`);
  await page.context.close();
});

// A child's tap on Pluto's button, on a phone and on a tablet: the flight goes on by itself and
// ends with Pluto whole and lit in the clear view (the frame's centre 800,280, radius 80),
// measured in the page's own screenshot.
for (const view of [phone, {width: 1024, height: 768, touch: true}]) {
  test(`a tap flies to Pluto and shows it whole and lit (${view.width}x${view.height})`, async () => {
    const page = await freshPage('trace=1&input=examples/explore.txt', view);
    // A flight takes half a minute: a failed one must not leave its page running under the
    // tests that follow.
    try {
      await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 75, 'the solar system');
      const tap = async (x, y) => {
        await touch(page, 'touchStart', [{x, y, id: 1}], view.width, view.height);
        await new Promise((r) => setTimeout(r, 60));
        await touch(page, 'touchEnd', [], view.width, view.height);
        await new Promise((r) => setTimeout(r, 300));
      };
      // Where the controls are in this window: they keep to its edges.
      const at = (kind) => entity(lastTrace(page), kind);
      await tap(at('button_more_bodies').x, at('button_more_bodies').y);  // the second row
      await tap(at('button_pluto').x, at('button_pluto').y);
      await waitFrame(page, (t) => entity(t, 'tap_flight').fields.phase === 1, 'a flight under way');
      await waitFrame(page, (t) => entity(t, 'tap_flight').fields.phase === 0 &&
                                   entity(t, 'tap_flight').fields.framed === 1, 'the arrival', 120000);
      await new Promise((r) => setTimeout(r, 500));
      const shot = path.join(os.tmpdir(), `sc-web-pluto-${view.width}.png`);
      await page.screenshot({path: shot});
      const luma = (x, y) => {
        const q = toPage(x, y, view.width, view.height);
        const [r, g, b] = pixel(shot, Math.round(q.x), Math.round(q.y));
        return 0.3 * r + 0.59 * g + 0.11 * b;
      };
      let lit = 0, inside = 0, outside = 0, dark = 0;
      for (let a = 0; a < 360; a += 30) {
        for (const f of [0, 0.4, 0.75]) {
          inside++;
          if (luma(800 + f * 80 * Math.cos(a * Math.PI / 180), 280 + f * 80 * Math.sin(a * Math.PI / 180)) > 60) lit++;
        }
        outside++;
        if (luma(800 + 1.3 * 80 * Math.cos(a * Math.PI / 180), 280 + 1.3 * 80 * Math.sin(a * Math.PI / 180)) < 60) dark++;
      }
      // Pluto's map has dark plains, and the shade begins at the limb: its night side would
      // leave almost nothing lit.
      assert.ok(lit / inside > 0.7, `lit across its face: ${lit} of ${inside}`);
      assert.ok(dark / outside > 0.8, `whole, with space round it: ${dark} of ${outside}`);
    } finally {
      await page.context.close();
    }
  });
}

test('the info button fires a projectile that shows a fun fact', async () => {
  // The script only enters the solar system and turns toward the Sun; the tap is a real touch.
  const page = await freshPage('trace=1&' + facingTheSun, phone);
  const ready = await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 32, 'the turn');
  // The info button keeps to the phone's right edge.
  const info = entity(ready, 'button_shoot_info');
  const p = toPage(info.x, info.y, phone.width, phone.height);
  await page.touchscreen.tap(p.x, p.y);
  const f = await waitFrame(page, (t) => entity(t, 'player').fields.text !== '', 'a fun fact', 20000);
  assert.ok(f.frame > ready.frame);
  assert.strictEqual(entity(f, 'player').fields.fun_facts_title, 'Fun Facts:');
  assert.match(entity(f, 'player').fields.text, /Sun/);
  await page.context.close();
});

test('a reload keeps a changed setting', async () => {
  const page = await freshPage('trace=1');
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_starfield'), 'start screen');
  let p = toPage(640, 410, 1280, 800);
  await page.mouse.click(p.x, p.y);
  await waitFrame(page, (t) => t.globals.starfield === 0, 'the starfield switched off');
  // EXPLORE saves (with the helpers on, the choice itself was saved too).
  p = toPage(640, 250, 1280, 800);
  await page.mouse.click(p.x, p.y);
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system');
  await page.waitForFunction('Module.scSaves >= 1', {timeout: 10000});
  page.lines.length = 0;
  await page.reload();
  const f = await waitFrame(page, (t) => t.screen === 'rm_start', 'the start screen after the reload');
  assert.strictEqual(f.globals.starfield, 0, 'the choice survived the reload');
  await page.context.close();
});

test('hiding the page pauses the game, and in the solar system that saves', async () => {
  const page = await freshPage('trace=1&input=examples/explore.txt');
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system');
  await page.waitForFunction('Module.scSaves >= 1', {timeout: 10000});
  const before = await page.evaluate(() => Module.scSaves);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {value: true, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForFunction((n) => Module.scSaves > n, {timeout: 10000}, before);
  await page.context.close();
});

test('two fingers at once: the joystick turns the ship while the time button speeds up time', async () => {
  const page = await freshPage('trace=1&input=examples/explore.txt', phone);
  const start = await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 75, 'solar system');
  // Each finger's step in a frame of its own, as a hand does it: down, slide, then the second.
  const frames = async (n) => {
    const f = lastTrace(page).frame;
    await waitFrame(page, (t) => t.frame >= f + n, `${n} frames`);
  };
  // The joystick rests in the window's lower-left corner, the time buttons in its top right.
  const s = surround(phone.width, phone.height);
  const stick = {x: 175 - s.x, y: 625 + s.y}, forward = {x: 1195 + s.x, y: 58 - s.y};
  await touch(page, 'touchStart', [{...stick, id: 1}], phone.width, phone.height);
  await frames(2);
  await touch(page, 'touchMove', [{x: stick.x + 65, y: stick.y, id: 1}], phone.width, phone.height);
  await frames(2);
  await touch(page, 'touchStart', [{x: stick.x + 65, y: stick.y, id: 1}, {...forward, id: 2}],
              phone.width, phone.height);
  const later = await waitFrame(page, (t) => t.frame > start.frame + 45, '45 frames with two fingers');
  await touch(page, 'touchEnd', [], phone.width, phone.height);
  assert.ok(later.globals.time_scale > start.globals.time_scale * 1.5,
            `time sped up: ${start.globals.time_scale} -> ${later.globals.time_scale}`);
  const dir = (t) => entity(t, 'player').fields.direction;
  assert.notStrictEqual(dir(later), dir(start), 'the joystick turned the ship');
  await page.context.close();
});

// Reals may differ in their last digits between the two builds' libraries; nothing else may.
function compareFrames(a, b, where, tolerance = 1e-9) {
  if (typeof a === 'number' && typeof b === 'number') {
    if (Math.abs(a - b) > tolerance * Math.max(1, Math.abs(a), Math.abs(b)))
      throw new Error(`${where}: ${a} vs ${b}`);
    return;
  }
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null))
    throw new Error(`${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
  if (typeof a !== 'object' || a === null) {
    if (a !== b) throw new Error(`${where}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
    return;
  }
  const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
  for (const k of keys) compareFrames(a[k], b[k], `${where}/${k}`, tolerance);
}

test('a scripted run gives the native trace and nearly the native picture', async () => {
  const script = 'examples/autopilot_earth.txt';
  const frames = 120;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-native-'));
  execFileSync(nativeGame, ['--headless', '--frames', String(frames), '--seed', '3', '--input',
    path.join(root, script), '--trace', path.join(dir, 'trace.jsonl'), '--data-dir', dir,
    '--screenshot', path.join(dir, 'native.png')], {stdio: 'ignore'});
  const native = fs.readFileSync(path.join(dir, 'trace.jsonl'), 'utf8').trim().split('\n').map(JSON.parse);

  // The planet maps arrive late, after the solar system is first drawn (EXPLORE is released at
  // frame 12): the picture at the end still has them.
  const slow = await serve(site, {'/examples/': examples}, {'/content-rest.data': 2000});
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, `${slow.url}index.html?nosw&trace=1&seed=3&frames=${frames}&input=${script}`);
  page.context = context;
  await page.waitForFunction('Module.scFinished', {timeout: 60000});
  assert.ok(page.lines.some((l) => /tex_earth.png could not be read/.test(l)),
            'the Earth was drawn before its map arrived');
  const web = page.lines.filter((l) => l.startsWith('{"frame"')).map(JSON.parse);
  assert.strictEqual(web.length, native.length);
  for (let i = 0; i < web.length; ++i) compareFrames(web[i], native[i], `frame ${i}`);

  const shot = path.join(dir, 'web.png');
  await page.screenshot({path: shot});
  // Root-mean-square difference over the picture, 0 (same) to 1; compare exits 1 when the
  // pictures differ at all, and 2 when it cannot compare them.
  let diff = 0;
  try {
    execFileSync('compare', ['-metric', 'RMSE', shot, path.join(dir, 'native.png'), 'null:'],
                 {stdio: ['ignore', 'ignore', 'pipe']});
  } catch (e) {
    const m = e.status === 1 && /\(([\d.e-]+)\)/.exec(String(e.stderr));
    assert.ok(m, 'compare failed: ' + e.stderr);
    diff = Number(m[1]);
  }
  assert.ok(diff < 0.03, `browser and native pictures differ by RMSE ${diff}`);
  fs.rmSync(dir, {recursive: true, force: true});
  await page.context.close();
  await slow.close();
});

test('a UFO hunt gives the native trace over 600 frames', async () => {
  const script = 'examples/ufo_hunt.txt';
  const frames = 600;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-native-'));
  execFileSync(nativeGame, ['--headless', '--frames', String(frames), '--seed', '2', '--input',
    path.join(root, script), '--trace', path.join(dir, 'trace.jsonl'), '--data-dir', dir],
  {stdio: 'ignore'});
  const native = fs.readFileSync(path.join(dir, 'trace.jsonl'), 'utf8').trim().split('\n').map(JSON.parse);
  fs.rmSync(dir, {recursive: true, force: true});
  // Unpaced, with only the last frame rasterised: the steps are the same, they only come as
  // fast as the page can run them.
  const page = await freshPage(`unpaced&rasterise=last&trace=1&seed=2&frames=${frames}&input=${script}`);
  await page.waitForFunction('Module.scFinished', {timeout: 180000});
  const web = page.lines.filter((l) => l.startsWith('{"frame"')).map(JSON.parse);
  assert.strictEqual(web.length, native.length);
  assert.ok(native.some((f) => entity(f, 'ufo')), 'the run has UFOs in it');
  for (let i = 0; i < web.length; ++i) compareFrames(web[i], native[i], `frame ${i}`);
  await page.context.close();
});

test('the page installs as an app, and after one visit starts with the server stopped', async () => {
  // The browser's own profile (an incognito one never installs apps); the server's port of its
  // own keeps this origin's storage apart from the other tests'.
  const own = await serve(site);
  const context = browser.defaultBrowserContext();
  const page = await openGame(context, own.url + 'index.html?trace=1');
  await waitFrame(page, (t) => t.screen === 'rm_start', 'the start screen online');
  // Installed means every file is in the cache; claimed means this page is now served by it.
  await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 30000});
  // What a phone checks before it offers "Add to Home Screen": manifest, icons, worker.
  const cdp = await page.target().createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, [], 'the page can be installed as an app');
  await cdp.detach();
  await own.close();
  page.lines.length = 0;
  await page.reload();
  const f = await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_explore'),
                            'the start screen offline');
  assert.ok(f.frame >= 0);
  const failed = page.lines.filter((l) => /could not be read|cannot load/.test(l));
  assert.deepStrictEqual(failed, [], 'every file came from the cache');
  await page.close();
});
