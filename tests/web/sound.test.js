// The browser build's sound, heard through the mixer's own meter (the loudest sample it gave
// out since last asked): nothing before the player's first click, the score and a button's
// sound after it, silence in the background; each fact's reading fetched when it is shown,
// dropped when its panel has faded first, silent but for one console line when it cannot come, and
// kept by the service worker for offline visits. Run by scripts/ci-web.sh like page.test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {serve, launch, openGame, waitFrame, entity, toPage, facingTheSun} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');
const scripts = {'/scripts/': path.join(__dirname, 'scripts')};
const infoButton = toPage(1190, 695, 1280, 800);

let server, browser;
test.before(async () => {
  server = await serve(site, scripts);
  // The policy browsers apply to pages on their own: sound waits for the player's gesture.
  browser = await launch(['--autoplay-policy=document-user-activation-required']);
});
test.after(async () => {
  await browser.close();
  await server.close();
});

async function freshPage(url) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, url);
  page.context = context;
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const audioState = (page) =>
  page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
// The loudest sample mixed over the next `ms` milliseconds.
async function peakOver(page, ms) {
  await page.evaluate(() => Module._sc_sound_peak());
  await sleep(ms);
  return page.evaluate(() => Module._sc_sound_peak());
}
// Waits until the game has been handed the fetched file.
function arrived(page, name) {
  return page.waitForFunction((n) => (Module.scArrived || []).some((a) => a.startsWith(n)), {timeout: 20000}, name);
}
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('sound starts with the first click; the score, a button and the background are heard as due', async () => {
  const page = await freshPage(server.url + 'index.html?nosw&trace=1');
  const f = await waitFrame(page, (t) => t.screen === 'rm_start' && t.frame > 30, 'the start screen');
  assert.ok(entity(f, 'button_starfield'));
  assert.notStrictEqual(await audioState(page), 'running', 'no sound before the player touches the page');
  assert.strictEqual(await peakOver(page, 500), 0, 'nothing mixed before the first click');

  // The cockpit's lower left corner, beside every button: only the gesture counts.
  const corner = toPage(30, 780, 1280, 800);
  await page.mouse.click(corner.x, corner.y);
  await page.waitForFunction('Module.SDL2.audioContext.state === "running"', {timeout: 5000});
  await arrived(page, 'sounds/mus_start.ogg');
  assert.ok(await peakOver(page, 1500) > 0, 'the start screen\'s score is heard');

  // Music off (F8): silence, then a press of the starfield button is heard over it.
  await page.keyboard.press('F8');
  await sleep(700);  // the score's last buffers play out
  assert.strictEqual(await peakOver(page, 500), 0, 'silence with the music off');
  const p = toPage(640, 410, 1280, 800);
  await page.mouse.move(p.x, p.y);
  await page.mouse.down();
  const press = await peakOver(page, 400);
  await page.mouse.up();
  assert.ok(press > 1000, `the button's press is heard: peak ${press}`);

  await page.keyboard.press('F8');
  assert.ok(await peakOver(page, 1500) > 0, 'the score is back with the music on');
  await setHidden(page, true);
  await page.waitForFunction('Module.SDL2.audioContext.state === "suspended"', {timeout: 5000});
  await sleep(300);
  assert.strictEqual(await peakOver(page, 1000), 0, 'a hidden page is silent');
  await setHidden(page, false);
  await page.waitForFunction('Module.SDL2.audioContext.state === "running"', {timeout: 5000});
  assert.ok(await peakOver(page, 1500) > 0, 'back in front, the score fades in again');
  await page.context.close();
});

// Music off (F8), so that what is heard is the fact, once the game runs.
async function musicOff(page) {
  await waitFrame(page, (t) => t.frame >= 1, 'the first frame');
  await page.keyboard.press('F8');
}

// Shows a fact about the Sun with a click on the info button (the script has turned the ship);
// resolves to the fact's frame.
async function showFact(page) {
  await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 32, 'the turn to the Sun');
  await page.mouse.click(infoButton.x, infoButton.y);
  return waitFrame(page, (t) => entity(t, 'player') && entity(t, 'player').fields.text !== '', 'a fun fact');
}

test('a reading is fetched when its fact is shown and heard; one that arrives after its panel faded is not', async () => {
  const page = await freshPage(server.url + 'index.html?nosw&trace=1&' + facingTheSun);
  const asked = [];
  page.on('request', (r) => { if (r.url().includes('/readings/')) asked.push(r.url()); });
  await musicOff(page);
  await showFact(page);
  await arrived(page, 'readings/');
  assert.strictEqual(asked.length, 1, 'one reading fetched, for the fact shown: ' + asked.join(' '));
  assert.ok(fs.existsSync(path.join(site, new URL(asked[0]).pathname)), asked[0] + ' ships with the site');
  assert.ok(await peakOver(page, 1000) > 1000, 'the reading is heard');
  await page.context.close();

  // The same with a network too slow for the reading: it is held back until the panel has
  // faded (330 frames), and then stays unheard.
  let release;
  const held = new Promise((r) => { release = r; });
  const slow = await serve(site, scripts, new Proxy({}, {get: (_, url) => (String(url).startsWith('/readings/') ? held : 0)}));
  const late = await freshPage(slow.url + 'index.html?nosw&trace=1&' + facingTheSun);
  try {
    await musicOff(late);
    const fact = await showFact(late);
    // 335 frames are 11 s at full pace; a busy machine may step slower.
    await waitFrame(late, (t) => t.frame > fact.frame + 335, 'the fact panel faded', 40000);
    assert.ok(!(await late.evaluate(() => (Module.scArrived || []).some((a) => a.startsWith('readings/')))),
              'the reading is still on its way');
    release();
    await arrived(late, 'readings/');
    assert.strictEqual(await peakOver(late, 1000), 0, 'a reading that arrives after its panel faded is not heard');
  } finally {
    release();
    await late.context.close();
    await slow.close();
  }
});

test('a reading that cannot be fetched is one console line, the browser speaks it, and the game goes on', async () => {
  const empty = fs.mkdtempSync(path.join(require('os').tmpdir(), 'sc-no-readings-'));
  const broken = await serve(site, {...scripts, '/readings/': empty});
  const page = await freshPage(broken.url + 'index.html?nosw&trace=1&' + facingTheSun);
  // The browser's voice, listened to (a headless browser has none of its own to hear).
  await page.evaluate(() => {
    globalThis.scSpoken = [];
    speechSynthesis.speak = (u) => globalThis.scSpoken.push(u.text);
  });
  const f = await showFact(page);
  await waitFrame(page, (t) => t.frame > f.frame + 60, 'two seconds more of the game');
  const lines = page.lines.filter((l) => l.includes('readings/'));
  assert.strictEqual(lines.length, 1, lines.join('\n'));
  assert.match(lines[0], /^sound: cannot fetch readings\/[0-9a-f]{16}\.ogg: 404/);
  // Without its recording (as a teacher's own mission has none), the text is spoken all the same.
  const fact = entity(f, 'player').fields.text;
  assert.deepStrictEqual(await page.evaluate(() => globalThis.scSpoken), [fact]);
  assert.deepStrictEqual(page.lines.filter((l) => l.startsWith('pageerror')), []);
  await page.context.close();
  await broken.close();
  fs.rmSync(empty, {recursive: true, force: true});
});

test('the service worker keeps a fetched reading for a visit without the network', async () => {
  // The browser's own profile and a port of its own, as the installation test does.
  const own = await serve(site, scripts);
  const page = await openGame(browser.defaultBrowserContext(), own.url + 'index.html?trace=1&' + facingTheSun);
  await page.waitForFunction('navigator.serviceWorker.controller !== null', {timeout: 30000});
  const asked = [];
  page.on('request', (r) => { if (r.url().includes('/readings/')) asked.push(r.url()); });
  await showFact(page);
  await page.waitForFunction(() => caches.open('solar-cockpit-readings').then((c) => c.keys())
    .then((k) => k.length > 0), {timeout: 10000});
  assert.strictEqual(asked.length, 1);
  await own.close();
  const status = await page.evaluate((u) => fetch(u).then((r) => r.status, (e) => String(e)), asked[0]);
  assert.strictEqual(status, 200, 'the reading comes from the cache with the server gone');
  await page.close();
});

// What the page hands the browser to play, tapped where SDL gives WebAudio its samples (its
// script processor's output buffers), so the test hears the page's own output rather than the
// mixer's meter. Installed before the page's scripts run.
function tapAudioOutput() {
  const tap = {chunks: [], rate: 0};
  window.scTap = tap;
  const make = AudioContext.prototype.createScriptProcessor;
  const slot = Object.getOwnPropertyDescriptor(ScriptProcessorNode.prototype, 'onaudioprocess');
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    tap.rate = this.sampleRate;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => slot.get.call(node),
      set: (fill) => slot.set.call(node, (e) => {
        fill(e);
        tap.chunks.push(Array.from(e.outputBuffer.getChannelData(0)));
      }),
    });
    return node;
  };
}

test('the page\'s own output holds silence, then the fact\'s chime and its words, unclipped', async () => {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  await page.evaluateOnNewDocument(tapAudioOutput);
  await page.setViewport({width: 1280, height: 800});
  await page.goto(server.url + 'index.html?nosw&trace=1&' + facingTheSun);
  await musicOff(page);
  // The first click starts the page's sound; the info shot's own sound is over within a second.
  await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 32, 'the turn to the Sun');
  const corner = toPage(30, 780, 1280, 800);
  await page.mouse.click(corner.x, corner.y);
  await page.waitForFunction('Module.SDL2.audioContext.state === "running"', {timeout: 5000});
  await sleep(1500);
  const before = await page.evaluate(() => window.scTap.chunks.reduce((n, c) => n + c.length, 0));
  await showFact(page);
  await arrived(page, 'readings/');
  await sleep(5000);
  const {chunks, rate} = await page.evaluate(() => window.scTap);
  await context.close();
  const s = Float32Array.from(chunks.flat());
  assert.ok(rate > 0 && s.length > before + 5 * rate, `${s.length} samples at ${rate} Hz`);
  // Kept for listening: 16-bit mono WAV at the page's rate.
  const keep = path.join(root, 'build/web/ci/sound');
  fs.mkdirSync(keep, {recursive: true});
  const pcm = Buffer.alloc(s.length * 2);
  s.forEach((v, i) => pcm.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(v * 32767))), i * 2));
  const head = Buffer.alloc(44);
  head.write('RIFF', 0); head.writeUInt32LE(36 + pcm.length, 4); head.write('WAVEfmt ', 8);
  head.writeUInt32LE(16, 16); head.writeUInt16LE(1, 20); head.writeUInt16LE(1, 22);
  head.writeUInt32LE(rate, 24); head.writeUInt32LE(rate * 2, 28); head.writeUInt16LE(2, 32);
  head.writeUInt16LE(16, 34); head.write('data', 36); head.writeUInt32LE(pcm.length, 40);
  fs.writeFileSync(path.join(keep, 'fact.wav'), Buffer.concat([head, pcm]));

  // Each 50 ms's loudest sample, in dB under full scale.
  const bin = Math.round(rate / 20);
  const level = (from, to) => {
    let peak = 0;
    for (let i = from; i < to; ++i) peak = Math.max(peak, Math.abs(s[i]));
    return peak > 0 ? 20 * Math.log10(peak) : -120;
  };
  assert.ok(level(before - rate / 2, before) < -60, 'silence before the info shot, with the music off');
  let sounding = 0;
  for (let i = before; i + bin <= s.length; i += bin) if (level(i, i + bin) > -40) ++sounding;
  assert.ok(sounding * 0.05 > 2.5, `the chime and the words sound for ${(sounding * 0.05).toFixed(2)} s`);
  assert.ok(level(before, s.length) < -0.1, 'nothing reaches full scale');
});
