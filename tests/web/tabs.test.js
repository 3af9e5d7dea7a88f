// Two tabs of the game on one browser profile, each winning a different mission's star at
// about the same moment: both stars must be in storage afterwards, however the two saves cross.
// Each tab has its own copy of the settings folder in memory, so this is the browser's form of
// two copies of the game on one folder. The number of rounds is SC_TAB_ROUNDS (3 in CI; run a
// few hundred locally: SC_TAB_ROUNDS=300 node --test tabs.test.js).
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const {serve, launch} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');
const rounds = Number(process.env.SC_TAB_ROUNDS || 3);
const frames = 260;

// Runs in the page: the ids the stored star file holds.
function storedStars() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/settings', 21);
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/settings/stars.txt');
      get.onsuccess = () => {
        req.result.close();
        resolve(get.result ? Object.keys(JSON.parse(new TextDecoder().decode(get.result.contents))) : []);
      };
      get.onerror = () => reject(get.error);
    };
  });
}

test(`two tabs winning stars at once keep both (${rounds} rounds)`, async () => {
  // Both tabs wait for the same held-back content, so they start, and win, together.
  const delays = {};
  const server = await serve(site, {'/scripts/': path.join(__dirname, 'scripts'),
    '/examples/': path.join(root, 'examples')}, delays);
  const browser = await launch();
  const cdp = await browser.target().createCDPSession();
  let crossed = 0;
  try {
    for (let round = 0; round < rounds; ++round) {
      let release;
      delays['/content-start.data'] = new Promise((r) => { release = r; });
      const context = await browser.createIncognitoBrowserContext();
      // Each in a window of its own: a tab behind another is hidden and gets no frames.
      const open = async (script) => {
        const {targetId} = await cdp.send('Target.createTarget',
          {url: 'about:blank', browserContextId: context.id, newWindow: true});
        const target = await browser.waitForTarget((t) => t._targetId === targetId);
        const page = await target.page();
        page.lines = [];
        page.on('console', (m) => page.lines.push(m.text()));
        // 16:10, where the scripts' taps find the controls: another shape fills the window and
        // moves them to its edges.
        await page.setViewport({width: 1280, height: 800});
        await page.goto(`${server.url}index.html?nosw&unpaced&rasterise=last&seed=1&frames=${frames}&input=${script}`);
        return page;
      };
      const tabs = await Promise.all([open('examples/missions_red_spot.txt'),
        open('scripts/mission_stop_time.txt')]);
      release();
      await Promise.all(tabs.map((p) => p.waitForFunction('Module.scFinished', {timeout: 120000})));
      let stars = [];
      for (const end = Date.now() + 10000; Date.now() < end;) {
        stars = await tabs[0].evaluate(storedStars);
        if (stars.includes('red_spot') && stars.includes('stop_time')) break;
        await new Promise((r) => setTimeout(r, 100));
      }
      const from = await Promise.all(tabs.map((p) => p.evaluate(() => Module.scFromTabs | 0)));
      if (from.every((n) => n > 0)) ++crossed;
      assert.deepStrictEqual(stars.sort(), ['red_spot', 'stop_time'],
        `round ${round}: both stars stored\n` + tabs.map((p) => p.lines.filter((l) => /^settings|missions/.test(l)).join('\n')).join('\n--\n'));
      await context.close();
    }
  } finally {
    console.log(`# ${rounds} rounds, ${crossed} with copies told both ways`);
    await browser.close();
    await server.close();
  }
});
