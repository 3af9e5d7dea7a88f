// CPU seconds a second that chromium spends (every process of it: the page, the graphics
// process with SwiftShader, the compositor) on a start screen left alone, with still frames
// skipped as shipped and drawn every frame (?drawstill), interleaved round by round, at
// 1280x800 and a phone's size. A benchmark, not a test.
// Usage: node bench_idle.js [SITE_DIR]    (ROUNDS, SECONDS override)
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, launch} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.argv[2] || path.join(root, 'build/web/site');
const rounds = Number(process.env.ROUNDS || 2);
const seconds = Number(process.env.SECONDS || 8);
const hz = 100;  // clock ticks a second in /proc/PID/stat on Linux
const views = [
  {name: '1280x800', width: 1280, height: 800, scale: 1},
  {name: 'phone 844x390 x3', width: 844, height: 390, scale: 3, touch: true},
];

// User and system ticks of `pid` and every process below it.
function treeTicks(pid) {
  const children = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ppid = Number(f[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push({pid: Number(d), ticks: Number(f[11]) + Number(f[12])});
    } catch (e) { /* gone meanwhile */ }
  }
  let sum = 0;
  const walk = (p) => { for (const c of children.get(p) || []) { sum += c.ticks; walk(c.pid); } };
  walk(pid);
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    sum += Number(f[11]) + Number(f[12]);
  } catch (e) { /* none */ }
  return sum;
}

async function idle(browser, url, view, extra) {
  const context = await browser.createIncognitoBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: view.width, height: view.height, deviceScaleFactor: view.scale,
    hasTouch: !!view.touch, isMobile: !!view.touch});
  await page.goto(`${url}index.html?nosw${extra}`);
  // Once the visit is prepared over the start screen's idle time (rehearsed frames draw).
  await page.waitForFunction('Module.scPrepared', {timeout: 120000, polling: 200});
  await new Promise((r) => setTimeout(r, 1000));
  const pid = browser.process().pid;
  const t0 = treeTicks(pid);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const used = (treeTicks(pid) - t0) / hz / seconds;
  await context.close();
  return used;
}

(async () => {
  const server = await serve(site);
  const browser = await launch();
  for (let round = 1; round <= rounds; ++round) {
    for (const view of views) {
      for (const [mode, extra] of [['still skipped', ''], ['drawn every frame', '&drawstill']]) {
        const cpu = await idle(browser, server.url, view, extra);
        console.log(`round ${round}, ${view.name}, ${mode}: ${cpu.toFixed(3)} CPU s/s`);
      }
    }
  }
  await browser.close();
  await server.close();
})();
