// The scripted visit paced as shipped (a benchmark, not a test): bench/frames/visit.txt (three
// seconds on the start screen with UFOs switched on, explore, turns with info shots, the Saturn
// autopilot) in chromium on SwiftShader, at 1280x800 and a phone's size, and for each the
// presents per second, the median and p95 frame and the longest frame after the first
// start-screen frame. A frame is presented when the game copies its picture to the canvas; the
// page watches for that copy itself, so builds without any measuring of their own compare too.
// EXPLORE is pressed at the 90th step: from the 85th present on, the frames include entering
// the solar system (there are never more presents than steps). The first start-screen frame
// shows nothing yet (its images load as it is drawn); the second, the first picture, loads
// them, so "after the first picture" leaves that one out too.
// Usage: node bench_visit.js [LABEL=]SITE_DIR ...    (several sites run interleaved)
// QUERY=drawstill adds page parameters (there: draw still frames too, so that the start
// screen's frames are counted as presents); VIEWS=phone keeps one view.
'use strict';
const path = require('path');
const {serve, launch, openGame} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const sites = process.argv.slice(2).map((a) => {
  const m = /^([^=/]+)=(.*)$/.exec(a);
  return m ? {label: m[1], dir: m[2]} : {label: a, dir: a};
});
if (sites.length === 0) sites.push({label: 'build/web/site', dir: path.join(root, 'build/web/site')});
const frames = Number(process.env.FRAMES || 900);
const rounds = Number(process.env.ROUNDS || 1);
const query = process.env.QUERY ? '&' + process.env.QUERY : '';
const views = [
  {name: '1280x800', width: 1280, height: 800, scale: 1},
  {name: 'phone 844x390 at 3 pixels a point', width: 844, height: 390, scale: 3, touch: true},
].filter((v) => !process.env.VIEWS || v.name.startsWith(process.env.VIEWS));

const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

// Records the time of every copy into the canvas (the default framebuffer) before the game runs.
function watchPresents() {
  const proto = WebGL2RenderingContext.prototype;
  const bind = proto.bindFramebuffer, blit = proto.blitFramebuffer;
  const DRAW = 0x8CA9, BOTH = 0x8D40;
  window.scPresents = [];
  let toCanvas = true;
  proto.bindFramebuffer = function (target, fb) {
    if (target === DRAW || target === BOTH) toCanvas = fb === null;
    return bind.call(this, target, fb);
  };
  proto.blitFramebuffer = function (...args) {
    if (toCanvas) window.scPresents.push(performance.now());
    return blit.apply(this, args);
  };
}

async function visit(browser, url, view) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watchPresents);
  await page.setViewport({width: view.width, height: view.height, deviceScaleFactor: view.scale,
    hasTouch: !!view.touch, isMobile: !!view.touch});
  await page.goto(`${url}index.html?nosw&seed=1&frames=${frames}&input=bench/frames/visit.txt${query}`);
  await page.waitForFunction('Module.scFinished', {timeout: 600000, polling: 500});
  const t = await page.evaluate(() => window.scPresents);
  const extra = await page.evaluate(() => [Module.scLazyLoads, Module.scWorldScale]);
  await context.close();
  const d = [];
  for (let i = 1; i < t.length; ++i) d.push(t[i] - t[i - 1]);
  const seconds = (t[t.length - 1] - t[0]) / 1000;
  const longest = Math.max(...d);
  const inVisit = d.slice(84);
  const afterPicture = d.slice(1);
  return {pps: (t.length - 1) / seconds, median: pct(d, 0.5), p95: pct(d, 0.95), longest,
    at: d.indexOf(longest) + 1, visitLongest: Math.max(...inVisit),
    pictureLongest: Math.max(...afterPicture), pictureAt: afterPicture.indexOf(Math.max(...afterPicture)) + 2,
    pictureOver50: afterPicture.filter((x) => x > 50).length,
    over50: inVisit.filter((x) => x > 50).length, lazy: extra[0], scale: extra[1]};
}

(async () => {
  const servers = [];
  for (const site of sites) servers.push(await serve(site.dir, {'/bench/': path.join(root, 'bench')}));
  const browser = await launch();
  for (let r = 0; r < rounds; ++r) {
    for (const view of views) {
      for (let i = 0; i < sites.length; ++i) {
        const v = await visit(browser, servers[i].url, view);
        const fmt = (x) => x.toFixed(1);
        console.log(`${view.name} ${sites[i].label}: ` +
          `${fmt(v.pps)} presents/s, median ${fmt(v.median)} ms, p95 ${fmt(v.p95)} ms, longest ${fmt(v.longest)} ms ` +
          `(present ${v.at}); after the first picture longest ${fmt(v.pictureLongest)} ms (present ${v.pictureAt}), ` +
          `${v.pictureOver50} frames over 50 ms; from entering the visit on longest ${fmt(v.visitLongest)} ms, ${v.over50} frames over 50 ms` +
          (v.scale !== undefined ? `, world at ${v.scale} at the end, ${v.lazy} lazy loads` : ''));
      }
    }
  }
  await browser.close();
  for (const s of servers) await s.close();
})();
