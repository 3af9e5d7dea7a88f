// The classroom without accounts, in Debian's chromium: a teacher composes a set on the
// teacher's page (a wrong line shows the game's own message), makes the link; a child opens it
// in a fresh profile and finishes the mission; the result code is read back on the teacher's
// page, typed and scanned from the result card's QR code fed as the camera, and decoded by
// zbarimg as well;
// a damaged and an over-long link are refused with a message; the page works offline.
// Run by scripts/ci-web.sh:  SC_WEB_SITE=build/web/site node --test teacher.test.js
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {serve, launch, openGame, waitFrame, entity, toPage} = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const site = process.env.SC_WEB_SITE || path.join(root, 'build/web/site');
const shots = process.env.SC_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'sc-teacher-'));
const views = {mouse: {width: 1280, height: 800, touch: false}, touch: {width: 844, height: 390, touch: true}};

let server, browser;
let played = null;  // the code a child's game showed and its screenshot, scanned below
test.before(async () => {
  server = await serve(site);
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  await server.close();
});

async function teacherPage(context, view) {
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('pageerror: ' + e.message));
  await page.setViewport({width: view.width, height: view.height, hasTouch: view.touch, isMobile: view.touch});
  await page.goto(server.url + 'teacher.html?nosw');
  await page.waitForSelector('body[data-ready="1"]', {timeout: 30000});
  return page;
}

// Clicks or taps an element as the view's user would.
async function press(page, view, selector) {
  if (view.touch) await page.tap(selector);
  else await page.click(selector);
}

async function typeInto(page, selector, text) {
  await page.click(selector, {clickCount: 3});
  await page.keyboard.press('Backspace');
  await page.type(selector, text);
}

// The mission the child will finish: halting time is one key press.
async function compose(page, view) {
  await typeInto(page, '#level', 'Our class trip');
  await typeInto(page, '#m0-name', 'Stop the clock');
  await typeInto(page, '#m0-goal', 'Halt time with the 0 key');
  // A misspelt body first: the game's own message, with its line, and the field marked.
  await typeInto(page, '#m0-check0-bodies', 'Mras');
  const said = await page.$eval('#problems', (e) => e.textContent);
  assert.match(said, /my_missions\.txt:7: no body is called "Mras"/);
  assert.ok(await page.$eval('#m0-check0', (e) => e.classList.contains('bad')), 'the check is marked');
  await page.screenshot({path: path.join(shots, `teacher-wrong-line-${view.width}.png`), fullPage: true});
  await page.select('#m0-check0-word', 'time_stopped');
  await page.waitForFunction(() => !document.querySelector('#m0-check0-bodies'));
  const now = await page.$eval('#problems', (e) => e.textContent);
  assert.match(now, /All 1 mission\(s\) read as the game will read them/);
  assert.strictEqual(await page.$eval('#board', (e) => e.textContent.includes('Stop the clock')), true);
  await press(page, view, 'nav button[data-part="share"]');
  await press(page, view, '#hide-ufo');
  const link = await page.$eval('#link', (e) => e.value);
  assert.match(link, /index\.html#set=[A-Za-z0-9_-]+&ufo=0$/);
  assert.ok(await page.$('#qr svg'), 'the QR code is drawn');
  await page.screenshot({path: path.join(shots, `teacher-link-${view.width}.png`), fullPage: true});
  return link;
}

async function playLink(link, view) {
  const context = await browser.createIncognitoBrowserContext();  // a fresh profile: a child's tablet
  const url = link.replace('index.html#', 'index.html?nosw&trace=1#');
  const page = await openGame(context, url, view);
  page.context = context;
  const at = (x, y) => toPage(x, y, view.width, view.height);
  const tap = async (x, y) => {
    const p = at(x, y);
    if (view.touch) await page.touchscreen.tap(p.x, p.y);
    else await page.mouse.click(p.x, p.y);
  };
  const f = await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_missions'), 'the start screen', 60000);
  assert.strictEqual(await page.evaluate(() => location.hash), '', 'the fragment is taken off the address');
  const b = entity(f, 'button_missions');
  await tap(b.x, b.y);
  await waitFrame(page, (t) => entity(t, 'mission_board'), 'the board');
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({path: path.join(shots, `child-board-${view.width}.png`)});
  await tap(194, 247);  // the first row of the level the board opens on: the class's set
  await waitFrame(page, (t) => t.screen === 'rm_solar_system', 'the solar system', 60000);
  await new Promise((r) => setTimeout(r, 500));
  await page.keyboard.press('0');  // halts time: the mission is done
  await waitFrame(page, (t) => entity(t, 'mission_card'), 'the well-done card');
  await tap(600, 300);
  await new Promise((r) => setTimeout(r, 300));
  await tap(687, 290);  // the first answer: "Venus", wrong
  await new Promise((r) => setTimeout(r, 300));
  await tap(687, 498);
  await waitFrame(page, (t) => entity(t, 'certificate'), 'the result card');
  await new Promise((r) => setTimeout(r, 500));
  const shot = path.join(shots, `child-result-${view.width}.png`);
  await page.screenshot({path: shot});
  const line = page.lines.find((l) => l.startsWith('missions: result code '));
  assert.ok(line, 'the game says the code: ' + page.lines.filter((l) => !l.startsWith('{')).join(' | '));
  await context.close();
  return {code: line.slice('missions: result code '.length), shot};
}

// The part of a 1280x800 screenshot around the result card, as a camera of 640x480 would see
// it held up to the screen: a PNG, and a one-frame Y4M for chromium's fake camera.
function cameraFiles(shot, name) {
  const png = path.join(shots, name + '.png');
  execFileSync('convert', [shot, '-crop', '640x480+400+100', '+repage', png]);
  const gray = execFileSync('convert', [png, '-colorspace', 'gray', '-depth', '8', 'gray:-']);
  assert.strictEqual(gray.length, 640 * 480);
  const y4m = path.join(shots, name + '.y4m');
  const chroma = Buffer.alloc(320 * 240 * 2, 128);
  fs.writeFileSync(y4m, Buffer.concat([Buffer.from('YUV4MPEG2 W640 H480 F30:1 Ip A1:1 C420jpeg\nFRAME\n'),
    gray, chroma]));
  return {png, y4m};
}

for (const [name, view] of Object.entries(views)) {
  test(`a set made on the teacher's page is played from its link and its code read back (${name})`, async () => {
    const context = await browser.createIncognitoBrowserContext();
    const teacher = await teacherPage(context, view);
    const link = await compose(teacher, view);
    const {code, shot} = await playLink(link, view);
    assert.match(code, /^[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{4}-[0-9A-HJKMNP-TV-Z]{3}$/);
    if (view.width === 1280) played = {code, shot};

    // Typed, in lower case and without its dashes, as a teacher may.
    await press(teacher, view, 'nav button[data-part="results"]');
    await teacher.type('#code', code.replace(/-/g, '').toLowerCase());
    await press(teacher, view, '#add-code');
    await teacher.waitForSelector('#class-table tbody tr');
    const row = await teacher.$$eval('#class-table tbody tr td', (tds) => tds.map((t) => t.textContent));
    // What the code carries, field by field: the set's id (no "another set"), the one mission's
    // mark (done, first answer wrong: one star), the stars in all.
    assert.deepStrictEqual(row.slice(1), [code, '* done, first answer wrong', '1']);
    await typeInto(teacher, '#class-table tbody input', 'Table 3');
    const csv = await teacher.evaluate(() => window.scTeacher.csv());
    const setId = await teacher.evaluate(() => JSON.parse(localStorage.getItem('sc-teacher-class-table'))[0].set);
    assert.strictEqual(csv, 'label,code,set,mission_1_stars,mission_1_first_answer,stars\n' +
                            `Table 3,${code},${setId},1,wrong,1\n`);
    assert.strictEqual(setId, await teacher.evaluate(() => window.scTeacher.setId()));
    // A wrong check letter is refused.
    await teacher.type('#code', code.slice(0, -1) + (code.endsWith('0') ? '1' : '0'));
    await press(teacher, view, '#add-code');
    assert.match(await teacher.$eval('#code-note', (e) => e.textContent), /is not a result code/);
    await teacher.screenshot({path: path.join(shots, `teacher-results-${view.width}.png`), fullPage: true});
    await context.close();
  });
}

test('the result card\'s QR code, as drawn by the game, read through the camera and by zbarimg', async () => {
  assert.ok(played, 'the game played above showed its result card');
  const real = played.code;
  const {png, y4m} = cameraFiles(played.shot, 'result-camera');
  // An independent reader of QR codes agrees on what the game drew.
  const zbar = execFileSync('zbarimg', ['--quiet', '--raw', png]).toString().trim();
  assert.strictEqual(zbar, real);
  const camera = await launch(['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
    '--use-file-for-fake-video-capture=' + y4m]);
  try {
    const page = await teacherPage(camera.defaultBrowserContext(), views.mouse);
    await page.evaluate(() => localStorage.clear());
    await page.click('nav button[data-part="results"]');
    await page.click('#scan');
    await page.waitForSelector('#class-table tbody tr', {timeout: 20000});
    const row = await page.$$eval('#class-table tbody tr td', (tds) => tds.map((t) => t.textContent));
    assert.strictEqual(row[1].replace(' (another set)', ''), real);
    assert.match(await page.$eval('#code-note', (e) => e.textContent), /scanned/);
    assert.strictEqual(await page.$eval('#camera', (e) => e.hidden), true, 'the camera stops once read');
  } finally {
    await camera.close();
  }
});

// Runs in the game's page: one settings file as the game's storage keeps it, or null.
function storedText(key) {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open('/settings', 21);
    req.onerror = () => reject(req.error);
    req.onupgradeneeded = () => req.result.createObjectStore('FILE_DATA');
    req.onsuccess = () => {
      const get = req.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get(key);
      get.onsuccess = () => {
        req.result.close();
        resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      };
    };
  });
}

test('one link sets a tablet\'s language and real motions', async () => {
  const context = await browser.createIncognitoBrowserContext();
  const teacher = await teacherPage(context, views.touch);
  await press(teacher, views.touch, 'nav button[data-part="share"]');
  const names = await teacher.$$eval('#lang option', (os) => os.map((o) => o.textContent));
  assert.ok(names.includes('Español') && names.includes('日本語'), 'each language by its own name: ' + names);
  await press(teacher, views.touch, '#real');
  await teacher.select('#lang', 'es');
  const link = await teacher.$eval('#link', (e) => e.value);
  assert.match(link, /#set=[A-Za-z0-9_-]+&real=1&lang=es$/);
  await teacher.screenshot({path: path.join(shots, 'teacher-school-settings-844.png'), fullPage: true});
  await context.close();

  const child = await browser.createIncognitoBrowserContext();
  const page = await openGame(child, link.replace('index.html#', 'index.html?nosw&trace=1#'), views.touch);
  await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_missions'), 'the start screen', 60000);
  await page.waitForFunction(() => Module.scSaves > 0, {timeout: 10000});
  let language = null, guide = null;
  for (let i = 0; i < 50 && (language === null || guide === null); ++i) {
    language = await page.evaluate(storedText, '/settings/language.txt');
    guide = await page.evaluate(storedText, '/settings/guide.txt');
    if (language === null || guide === null) await new Promise((r) => setTimeout(r, 100));
  }
  assert.strictEqual(language, 'es\n');
  assert.match(guide, /"real_motions":1/);
  await page.screenshot({path: path.join(shots, 'child-start-es-844.png')});
  await child.close();
});

test('a damaged link and an over-long one are refused with a message, and the game still runs', async () => {
  const context = await browser.createIncognitoBrowserContext();
  const teacher = await teacherPage(context, views.mouse);
  const link = await teacher.$eval('#link', (e) => e.value);
  // A long set: six missions of long texts that do not repeat, beyond what a QR code holds.
  const long = await teacher.evaluate(() => {
    let s = 'level Long\n';
    for (let m = 0; m < 6; ++m) {
      // Letters from a small generator: text that deflate cannot shrink much.
      let x = 12345 + m;
      const word = () => Array.from({length: 5}, () => 'abcdefghijklmnopqrstuvwxyz'[(x = (x * 1103515245 + 12345) % 2147483648) % 26]).join('');
      const words = (n) => Array.from({length: n}, word).join(' ');
      s += `mission m${m}\nname ${words(3)}\ngoal ${words(8)}\ncheck near Mars 8\ndone ${words(30).slice(0, 170)}\n` +
           `question ${words(8).slice(0, 50)}\nright ${words(3)}\nwrong ${words(3)}x\nwrong ${words(3)}y\n` +
           `why ${words(30).slice(0, 170)}\n`;
    }
    return s;
  });
  const file = path.join(shots, 'long.txt');
  fs.writeFileSync(file, long);
  const input = await teacher.$('#open-file');
  await input.uploadFile(file);
  await teacher.waitForFunction(() => document.querySelectorAll('.mission').length === 6);
  await teacher.click('nav button[data-part="share"]');
  assert.match(await teacher.$eval('#qr-note', (e) => e.textContent), /too long for a QR code/);
  assert.strictEqual(await teacher.$('#qr svg'), null);
  await teacher.screenshot({path: path.join(shots, 'teacher-too-long.png'), fullPage: true});

  const damaged = link.replace(/#set=(.{20})(.)/, (_, a, c) => '#set=' + a + (c === 'A' ? 'B' : 'A'));
  const overLong = link.replace(/#set=/, '#set=' + 'A'.repeat(13000));
  for (const [bad, says] of [[damaged, 'This link is damaged. Ask for the link again.'],
                              [overLong, 'This link is too long to hold a mission set.']]) {
    const child = await browser.createIncognitoBrowserContext();
    const page = await openGame(child, bad.replace('index.html#', 'index.html?nosw&trace=1#'));
    await waitFrame(page, (t) => t.screen === 'rm_start' && entity(t, 'button_missions'), 'the start screen', 60000);
    assert.ok(page.lines.some((l) => l.includes(says)), says + ': ' + page.lines.filter((l) => !l.startsWith('{')).join(' | '));
    await child.close();
  }
  await context.close();
});

test("the teacher's page works offline after the first visit", async () => {
  const own = await serve(site);
  const context = browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1280, height: 800});
  await page.goto(own.url + 'teacher.html');
  await page.waitForSelector('body[data-ready="1"]', {timeout: 30000});
  await page.waitForSelector('body[data-offline="1"]', {timeout: 120000});
  await new Promise((r) => setTimeout(r, 2000));  // the worker keeps what the page fetched again
  await own.close();
  await page.reload();
  await page.waitForSelector('body[data-ready="1"]', {timeout: 30000});
  assert.match(await page.$eval('#problems', (e) => e.textContent), /read as the game will read them/);
  await page.close();
});
