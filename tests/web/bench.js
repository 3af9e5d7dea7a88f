// Browser figures for docs/performance.md (a benchmark, not a test): the download before the
// start screen, the time from navigation to its first frame, and frame times on SwiftShader at
// 1280x800 for an ordinary flight and a UFO hunt, each step run as fast as the page allows.
// Usage: node bench.js [SITE_DIR]      (scripts/bench-web.sh runs the native figures beside it)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launch, openGame} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.argv[2] || path.join(root, 'build/web/site');
const firstFiles = ['index.html', 'page.js', 'solar-cockpit.js', 'solar-cockpit.wasm',
  'content-start.js', 'content-start.data'];

function sizes() {
  let raw = 0, gz = 0, all = 0, allGz = 0;
  const walk = (dir) => {
    for (const f of fs.readdirSync(dir)) {
      const p = path.join(dir, f);
      if (fs.statSync(p).isDirectory()) { walk(p); continue; }
      const data = fs.readFileSync(p);
      const z = zlib.gzipSync(data, {level: 9}).length;
      all += data.length; allGz += z;
      if (firstFiles.includes(path.relative(site, p))) { raw += data.length; gz += z; }
    }
  };
  walk(site);
  return {raw, gz, all, allGz};
}

const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

async function frameTimes(browser, url, script, from, to) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await openGame(context, `${url}index.html?nosw&unpaced&seed=3&frames=${to + 1}&input=${script}`);
  await page.waitForFunction('Module.scFinished', {timeout: 300000});
  const t = await page.evaluate(() => Module.scStepTimes);
  await context.close();
  const d = [];
  for (let i = from; i < to && i + 1 < t.length; ++i) d.push(t[i + 1] - t[i]);
  return {median: pct(d, 0.5), p95: pct(d, 0.95), max: Math.max(...d), n: d.length};
}

(async () => {
  const s = sizes();
  console.log(`download before the start screen: ${mb(s.raw)} (${mb(s.gz)} gzipped); whole site ${mb(s.all)} (${mb(s.allGz)} gzipped)`);
  const server = await serve(site, {'/examples/': path.join(root, 'examples')});
  const browser = await launch(['--window-size=1280,800']);
  const first = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createIncognitoBrowserContext();
    const page = await openGame(context, server.url + 'index.html?nosw');
    await page.waitForFunction('Module.scFirstFrame > 0', {timeout: 30000});
    first.push(await page.evaluate(() => Module.scFirstFrame));
    await context.close();
  }
  console.log(`navigation to the first start-screen frame: median ${pct(first, 0.5).toFixed(0)} ms (runs: ${first.map((x) => x.toFixed(0)).join(', ')})`);
  const ord = await frameTimes(browser, server.url, 'examples/explore.txt', 80, 380);
  console.log(`ordinary flight (explore.txt frames 80-380): median ${ord.median.toFixed(1)} ms, p95 ${ord.p95.toFixed(1)} ms, max ${ord.max.toFixed(1)} ms`);
  const hunt = await frameTimes(browser, server.url, 'examples/ufo_hunt.txt', 30, 330);
  console.log(`UFO hunt (ufo_hunt.txt frames 30-330): median ${hunt.median.toFixed(1)} ms, p95 ${hunt.p95.toFixed(1)} ms, max ${hunt.max.toFixed(1)} ms`);
  await browser.close();
  await server.close();
})();
