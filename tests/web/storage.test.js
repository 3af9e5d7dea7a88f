// The browser's storage as a hostile world gives it: a refused quota, a record another program
// left, the site's data cleared while the game is open, no IndexedDB at all, and a page left
// right after a choice. Also what the page says when its address asks for what the game cannot
// do. Run by scripts/ci-web.sh.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const os = require('os');
const path = require('path');
const {serve, launch, openGame, waitFrame, lastTrace, entity, toPage} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');
const phone = {width: 844, height: 390, touch: true};
const shots = process.env.SC_SHOTS || os.tmpdir();

let server, browser;
test.before(async () => {
  server = await serve(site, {'/scripts/': path.join(__dirname, 'scripts')});
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  await server.close();
});

const origin = () => server.url.replace(/\/$/, '');

// A fresh profile per test: its own IndexedDB.
async function freshPage(query = '', view, beforeLoad) {
  return reopen(await browser.createIncognitoBrowserContext(), query, view, beforeLoad);
}

// Another page of the same profile (the same storage), as a reload or a new tab would be.
async function reopen(context, query = '', view, beforeLoad) {
  const page = await context.newPage();
  page.context = context;
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  // Loads on a machine shared with other builds can take a while.
  page.setDefaultNavigationTimeout(120000);
  const v = view || {width: 1280, height: 800};
  await page.setViewport({width: v.width, height: v.height, hasTouch: !!v.touch, isMobile: !!v.touch});
  await page.goto(server.url + 'index.html?nosw&trace=1' + (query ? '&' + query : ''));
  return page;
}

const startScreen = (page) =>
  waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_starfield'), 'the start screen', 60000);

async function click(page, x, y, view = {width: 1280, height: 800}) {
  const p = toPage(x, y, view.width, view.height);
  if (view.touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}
const starfieldButton = (page, view) => click(page, 640, 410, view);

// A store the game asked for lands within moments; a CI machine busy with other builds can
// take many seconds to run the page at all.
async function savesAbove(page, n) {
  await page.waitForFunction((k) => Module.scSaves > k, {timeout: 30000}, n);
}

// Runs in the page: the stored record of one settings file, as the game's storage keeps it.
function storedRecord(key) {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/settings', 21);
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        req.result.close();
        resolve(get.result ? {timestamp: String(get.result.timestamp),
          text: new TextDecoder().decode(get.result.contents)} : null);
      };
    };
  });
}

// A page of the site's origin without the game, so no save of the game's comes between.
async function plainPage(context) {
  const page = await context.newPage();
  await page.goto(server.url + 'manifest.webmanifest');
  return page;
}

// Runs in the page: stores a record as some other program (or an older build) might.
function plantRecord(key, record) {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/settings', 21);
    req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const tx = req.result.transaction(['FILE_DATA'], 'readwrite');
      const value = Object.assign({}, record);
      if (typeof value.contents === 'string') value.contents = new TextEncoder().encode(value.contents);
      tx.objectStore('FILE_DATA').put(value, key);
      tx.oncomplete = () => { req.result.close(); resolve(); };
      tx.onabort = () => reject(tx.error);
    };
  });
}

test('a save the storage refuses is told once in the game, kept, and stored once there is room', async () => {
  for (const view of [undefined, phone]) {
    const page = await freshPage('', view);
    const first = await startScreen(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {origin: origin(), quotaSize: 1});
    await starfieldButton(page, view);
    const told = await waitFrame(page, (t) => entity(t, 'save_notice'), 'the note that saving failed');
    assert.strictEqual(told.globals.starfield, 0);
    await page.screenshot({path: path.join(shots, `sc-web-save-failed-${view ? 'phone' : 'desktop'}.png`)});
    // A second refused save in the same run of failures tells nothing new.
    await waitFrame(page, (t) => t.frame > told.frame + 5, 'a few frames');
    await click(page, 640, 520, view);  // change cockpit
    await waitFrame(page, (t) => t.globals.cockpit === 1, 'the next cockpit');
    await new Promise((r) => setTimeout(r, 1500));
    const failLines = page.lines.filter((l) => /^settings: cannot store/.test(l));
    assert.strictEqual(failLines.length, 1, failLines.join('\n'));
    assert.match(failLines[0], /QuotaExceededError/);
    assert.strictEqual(await page.evaluate(() => Module.scSaves), 0);
    // Room again: the kept copy goes in by itself, without another save by the player.
    await cdp.send('Storage.overrideQuotaForOrigin', {origin: origin()});
    await savesAbove(page, 0);
    assert.ok(page.lines.includes('settings: stored again'));
    const shown = lastTrace(page);
    const notices = new Set(page.lines.filter((l) => l.includes('"kind":"save_notice"'))
      .map((l) => JSON.parse(l).entities.find((e) => e.kind === 'save_notice').id));
    assert.strictEqual(notices.size, 1, 'one note for the run of failures');
    assert.ok(shown.frame > first.frame);
    await page.close();
    const again = await reopen(page.context, '', view);
    const f = await startScreen(again);
    assert.strictEqual(f.globals.starfield, 0, 'the refused choice was stored later');
    assert.strictEqual(f.globals.cockpit, 1, 'and so was the one after it');
    await again.context.close();
  }
});

test('a copy the storage has not taken when the tab closes is there on the next visit', async () => {
  const page = await freshPage();
  await startScreen(page);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', {origin: origin(), quotaSize: 1});
  await starfieldButton(page);
  await waitFrame(page, (t) => entity(t, 'save_notice'), 'the refused save');
  await page.close({runBeforeUnload: true});
  const plain = await plainPage(page.context);
  const own = await plain.target().createCDPSession();
  await own.send('Storage.overrideQuotaForOrigin', {origin: origin()});
  await plain.close();
  const next = await reopen(page.context);
  const f = await startScreen(next);
  assert.strictEqual(f.globals.starfield, 0, 'the choice came back from the journal');
  await savesAbove(next, 0);  // and is stored now
  await next.context.close();
});

test('a stored record whose timestamp is not a Date stops no save', async () => {
  const context = await browser.createIncognitoBrowserContext();
  const plain = await plainPage(context);
  await plain.evaluate(plantRecord, '/settings/planet.txt',
    {timestamp: 42, mode: 33206, contents: '{"enable_ufos":0,"starfield":0,"cockpit":2,"ufo_count":5}'});
  await plain.evaluate(plantRecord, '/settings/not-ours', {timestamp: 'yesterday'});
  await plain.close();
  const next = await reopen(context);
  const loaded = await startScreen(next);
  assert.strictEqual(loaded.globals.cockpit, 2, 'the record was read');
  assert.ok(next.lines.some((l) => /passed over 1 stored record/.test(l)), next.lines.filter((l) => /^settings/.test(l)).join('\n'));
  await starfieldButton(next);
  await waitFrame(next, (t) => t.globals.starfield === 1, 'the sky on');
  await savesAbove(next, 0);
  const stored = await next.evaluate(storedRecord, '/settings/planet.txt');
  assert.match(stored.text, /"starfield":1/);
  await next.close();
  const third = await reopen(context);
  const f = await startScreen(third);
  assert.strictEqual(f.globals.starfield, 1);
  assert.strictEqual(f.globals.ufo_count, 5);
  await third.context.close();
});

test("clearing the site's data while the game is open: the next saves are stored again", async () => {
  const page = await freshPage();
  await startScreen(page);
  await starfieldButton(page);
  await savesAbove(page, 0);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', {origin: origin(), storageTypes: 'indexeddb'});
  const before = await page.evaluate(() => Module.scSaves);
  await click(page, 640, 520);  // change cockpit
  await savesAbove(page, before);
  await page.close();
  const next = await reopen(page.context);
  const f = await startScreen(next);
  assert.strictEqual(f.globals.cockpit, 1);
  await next.context.close();
});

test('without IndexedDB the game plays and says once that nothing will be kept', async () => {
  for (const view of [undefined, phone]) {
    const page = await freshPage('', view, () => { delete window.indexedDB; });
    await startScreen(page);
    assert.strictEqual(await page.evaluate(() => typeof window.indexedDB), 'undefined');
    const notice = await page.$eval('#notice', (e) => ({text: e.textContent, shown: getComputedStyle(e).display}));
    assert.strictEqual(notice.shown, 'block');
    assert.match(notice.text, /will not keep your choices or stars/);
    await page.screenshot({path: path.join(shots, `sc-web-nothing-kept-${view ? 'phone' : 'desktop'}.png`)});
    assert.strictEqual(page.lines.filter((l) => /^settings: nothing will be kept/.test(l)).length, 1);
    await starfieldButton(page, view);
    await waitFrame(page, (t) => t.globals.starfield === 0, 'the sky off');
    await click(page, 640, 250, view);
    await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system');
    assert.deepStrictEqual(page.lines.filter((l) => /pageerror|stopped|cannot store/.test(l)), []);
    await page.context.close();
  }
});

test('a start-screen choice survives a reload at once and a closed tab, helpers on and off', async () => {
  for (const helpers of [1, 0]) {
    const context = await browser.createIncognitoBrowserContext();
    if (!helpers) {
      const plain = await plainPage(context);
      await plain.evaluate(plantRecord, '/settings/guide.txt',
        {timestamp: new Date(), mode: 33206, contents: '{"helpers":0}'});
      await plain.close();
    }
    const page = await reopen(context);
    const f0 = await startScreen(page);
    assert.strictEqual(!!entity(f0, 'button_help'), !!helpers, 'helpers as planted');
    await starfieldButton(page);
    await waitFrame(page, (t) => t.globals.starfield === 0, 'the sky off');
    await page.reload();
    // Only the new page's frames: the old one may print a few more while it goes.
    page.lines.length = 0;
    const f = await startScreen(page);
    assert.strictEqual(f.globals.starfield, 0, `reloaded at once, helpers ${helpers}`);
    await click(page, 640, 520);
    await waitFrame(page, (t) => t.globals.cockpit === 1, `the next cockpit, helpers ${helpers}`);
    await page.close({runBeforeUnload: true});
    const next = await reopen(context);
    const g = await startScreen(next);
    assert.strictEqual(g.globals.cockpit, 1, `tab closed at once, helpers ${helpers}`);
    await next.context.close();
  }
});

test('an address the game cannot start with is said on the page', async () => {
  const cases = [
    ['seed=abc', /seed needs a whole number >= 0, not 'abc'/],
    ['frames=-3', /frames needs a whole number >= 0, not '-3'/],
    ['input=scripts/no_such_script.txt', /cannot fetch the input script scripts\/no_such_script.txt \(404/],
    ['input=scripts/bad_line.txt', /the input script has a fault at line 2: /],
  ];
  for (const [query, said] of cases) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await reopen(context, query, phone);
    await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display !== 'none',
                               {timeout: 20000});
    const text = await page.$eval('#message', (e) => e.textContent);
    assert.match(text, said, query);
    assert.match(text, /^Solar Cockpit cannot start with this address: /);
    if (query.startsWith('seed')) await page.screenshot({path: path.join(shots, 'sc-web-bad-address.png')});
    await context.close();
  }
});
