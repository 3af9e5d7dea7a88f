// A gamepad in the browser, through a virtual pad the page's Gamepad API hands out as a
// browser would a plugged-in one ("standard" mapping): the stick flies the ship, Start goes
// home. Run by scripts/ci-web.sh.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {serve, launch, openGame, waitFrame, lastTrace, entity} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');

// Runs in the page before the game: one pad in the first slot, set by window.scPad(...).
function virtualPad() {
  const pad = {id: 'Virtual Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: 1, axes: [0, 0, 0, 0],
    buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  navigator.getGamepads = () => [pad, null, null, null];
  window.scPad = (axes, pressed) => {
    axes.forEach((v, i) => { pad.axes[i] = v; });
    pad.buttons.forEach((b, i) => { b.pressed = b.touched = pressed.includes(i); b.value = b.pressed ? 1 : 0; });
    pad.timestamp += 1;  // what the browser changes when a pad's state does
  };
  window.scPlugPad = () => {
    const e = new Event('gamepadconnected');
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
}

test('a virtual pad flies the ship with its stick and goes home with Start', async () => {
  const server = await serve(site, {'/scripts/': path.join(__dirname, 'scripts')});
  const browser = await launch();
  try {
    const context = await browser.createIncognitoBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(virtualPad);
    page.lines = [];
    page.on('console', (m) => page.lines.push(m.text()));
    await page.setViewport({width: 1280, height: 800});
    await page.goto(server.url + 'index.html?nosw&trace=1&input=scripts/explore_only.txt');
    const start = await waitFrame(page, (t) => t.screen === 'rm_solar_system' && t.frame > 40,
                                  'the solar system', 60000);
    assert.ok(entity(start, 'player').fields.speed < 0.1, 'the ship waits');
    await page.focus('#canvas');
    await page.evaluate(() => window.scPlugPad());
    await page.evaluate(() => window.scPad([0, -1, 0, 0], []));  // stick forward
    // A busy machine may take a while to hand the pad over; the ship moves only by it.
    const flown = await waitFrame(page, (t) => entity(t, 'player').fields.speed > 1,
                                  'the ship sped up by the stick', 60000);
    assert.ok(flown.frame > start.frame);
    await page.evaluate(() => window.scPad([0, 0, 0, 0], [9]));  // Start
    const f = lastTrace(page).frame;
    await waitFrame(page, (t) => t.frame > f + 2, 'Start held');
    await page.evaluate(() => window.scPad([0, 0, 0, 0], []));
    await waitFrame(page, (t) => t.screen === 'rm_start', 'home after Start');
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
});
