// Shared set-up of the browser tests: a static server for the site folder, and Debian's
// chromium driven headless through puppeteer-core on SwiftShader's WebGL2.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.data': 'application/octet-stream', '.txt': 'text/plain', '.css': 'text/css'};

// Serves `root` (and `extra` folders by URL prefix) on 127.0.0.1; resolves to {url, close}.
// `delays` holds milliseconds to hold back the answer for some paths (a slow network), or a
// promise that holds it back until it settles.
function serve(root, extra = {}, delays = {}) {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(req.url.split('?')[0]);
    let file = path.join(root, url === '/' ? 'index.html' : url);
    for (const [prefix, dir] of Object.entries(extra))
      if (url.startsWith(prefix)) file = path.join(dir, url.slice(prefix.length));
    const held = delays[url];
    const wait = held instanceof Promise ? held : new Promise((r) => setTimeout(r, held || 0));
    fs.readFile(file, (err, data) => wait.then(() => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length, 'Cache-Control': 'no-cache'});
      res.end(data);
    }));
  });
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  // A test that fails before closing its server must not keep node, and so the run, waiting.
  server.unref();
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => { for (const s of sockets) s.destroy(); server.close(done); }),
  })));
}

function chromiumArgs(extra = []) {
  const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--disable-gpu-vsync', '--disable-frame-rate-limit', ...extra];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function launch(extra = []) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'sc-chromium-'));
  const browser = await puppeteer.launch({executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: 'new', args: chromiumArgs(extra), userDataDir,
    // Above the longest wait a test asks of the page (a 1000-frame visit on a busy machine):
    // the default of 180 s cut such waits short.
    protocolTimeout: 360000});
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(userDataDir, {recursive: true, force: true}); };
  return browser;
}

// A page that keeps the game's console lines (trace lines among them) in `page.lines`.
async function openGame(browser, url, {width = 1280, height = 800, touch = false} = {}) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  await page.setViewport({width, height, hasTouch: touch, isMobile: touch});
  await page.goto(url);
  return page;
}

module.exports = {serve, launch, openGame, chromiumArgs};

// The newest trace line (the game prints one per frame with ?trace=1), parsed; null before any.
function lastTrace(page) {
  for (let i = page.lines.length - 1; i >= 0; --i)
    if (page.lines[i].startsWith('{"frame"')) return JSON.parse(page.lines[i]);
  return null;
}

// Waits until the newest frame satisfies `pred`; returns that frame.
async function waitFrame(page, pred, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const t = lastTrace(page);
    if (t && pred(t)) return t;
    if (Date.now() > end)
      throw new Error(`timed out waiting for ${what}; last frame ${t ? t.frame + ' on ' + t.screen : 'none'}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

function entity(frame, kind) {
  return frame.entities.find((e) => e.kind === kind);
}

// A point of the game's 1280x800 screen in page pixels of a width x height viewport.
function toPage(x, y, width, height) {
  const s = Math.min(width / 1280, height / 800);
  return {x: (width - 1280 * s) / 2 + x * s, y: (height - 800 * s) / 2 + y * s};
}

// How far a width x height viewport reaches past the 1280x800 screen on each side, in screen
// units: the solar system fills it there, and its controls keep to the viewport's edges.
function surround(width, height) {
  const s = Math.min(width / 1280, height / 800);
  return {x: (width - 1280 * s) / 2 / s, y: (height - 800 * s) / 2 / s};
}

// Touch points straight through the DevTools protocol: puppeteer's touchscreen has one finger.
// One session per page: the browser keeps the fingers down between calls of that session.
async function touch(page, type, points, width, height) {
  if (!page.cdp) page.cdp = await page.target().createCDPSession();
  await page.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points.map((p) => {
    const q = toPage(p.x, p.y, width, height);
    return {x: q.x, y: q.y, id: p.id};
  })});
}

// The colour of one page pixel of a screenshot file, as [r, g, b] (ImageMagick reads it).
function pixel(file, x, y) {
  const out = require('child_process').execFileSync('convert',
    [file, '-format', `%[fx:int(255*p{${x},${y}}.r)],%[fx:int(255*p{${x},${y}}.g)],%[fx:int(255*p{${x},${y}}.b)]`, 'info:']);
  return String(out).trim().split(',').map(Number);
}

module.exports.lastTrace = lastTrace;
module.exports.waitFrame = waitFrame;
module.exports.entity = entity;
module.exports.toPage = toPage;
module.exports.surround = surround;
module.exports.touch = touch;
module.exports.pixel = pixel;

// Page parameters that enter the solar system and turn the ship toward the Sun (the served
// /scripts/ folder's script), for a shot the test fires itself. The seed fixes the bodies'
// phases: with some, Mercury or Venus crosses the line of fire.
module.exports.facingTheSun = 'seed=3&input=scripts/turn_to_sun.txt';
