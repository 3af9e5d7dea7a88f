// The first visit over a school's line (a benchmark, not a test): a fresh profile, the service
// worker on, every byte from a plain static server (no compression) that sends 20 Mbit/s in all
// and answers each request 30 ms late. For each site, interleaved: when the first start-screen
// picture comes (from the navigation's start) and how many bytes had crossed the line by then.
// Usage: node bench_start.js [LABEL=]SITE_DIR ...    (ROUNDS overrides)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const {launch} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const sites = process.argv.slice(2).map((a) => {
  const m = /^([^=/]+)=(.*)$/.exec(a);
  return m ? {label: m[1], dir: m[2]} : {label: a, dir: a};
});
if (sites.length === 0) sites.push({label: 'this', dir: path.join(root, 'build/web/site')});
const rounds = Number(process.env.ROUNDS || 3);
const bytesPerSecond = 20e6 / 8, latency = 30, chunk = 16384;
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ogg': 'audio/ogg'};

// One line shared by every response: chunks leave in turn, each when the line is free.
function throttledServer(dir) {
  const sent = [];  // [time in ms since the epoch, bytes]
  let free = 0;
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    const file = path.join(dir, url === '/' ? 'index.html' : url);
    setTimeout(() => fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length, 'Cache-Control': 'no-cache'});
      let at = 0;
      const next = () => {
        if (at >= data.length) { res.end(); return; }
        const n = Math.min(chunk, data.length - at);
        const now = Date.now();
        free = Math.max(free, now) + n / bytesPerSecond * 1000;
        setTimeout(() => {
          res.write(data.subarray(at, at + n));
          sent.push([Date.now(), n]);
          at += n;
          next();
        }, free - now);
      };
      next();
    }), latency);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`, sent,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

(async () => {
  const browser = await launch();
  for (let round = 1; round <= rounds; ++round) {
    for (const site of sites) {
      const server = await throttledServer(site.dir);
      const context = await browser.createIncognitoBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width: 1280, height: 800});
      await page.goto(server.url + 'index.html', {waitUntil: 'domcontentloaded'});
      await page.waitForFunction('Module.scFirstFrame > 0', {timeout: 120000, polling: 20});
      const [origin, first] = await page.evaluate(() => [performance.timeOrigin, Module.scFirstFrame]);
      const by = origin + first;
      const bytes = server.sent.filter(([t]) => t <= by).reduce((s, [, n]) => s + n, 0);
      console.log(`round ${round}, ${site.label}: first start-screen picture at ${first.toFixed(0)} ms,` +
                  ` ${(bytes / 1e6).toFixed(2)} MB sent by then`);
      await context.close();
      await server.close();
    }
  }
  await browser.close();
})();
