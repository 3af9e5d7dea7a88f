// The teacher's page: writes a mission set in a form, checks it with the game's own reader
// (teacher-reader.wasm, the same messages the game writes), shows it as the board will, saves
// and opens my_missions.txt, makes the link and its QR code, and reads the pupils' result codes
// into a class table kept on this device alone.
'use strict';
var reader = null;          // the game's reader, once loaded
var vocabulary = null;      // its conditions, bodies and limits
var set = { level: 'Our class trip', missions: [] };
var checked = null;         // the reader's answer for the text of `set`
var lineOf = [];            // the form field each line of the text came from
var TABLE_KEY = 'sc-teacher-class-table';

function el(tag, attrs, children) {
  var e = document.createElement(tag);
  Object.keys(attrs || {}).forEach(function (k) {
    if (k === 'text') e.textContent = attrs[k];
    else e.setAttribute(k, attrs[k]);
  });
  (children || []).forEach(function (c) { e.appendChild(c); });
  return e;
}

function newMission(n) {
  return { id: 'mission_' + n, name: '', goal: '', checks: [{ word: 'near', bodies: 'Mars', number: '8' }],
    done: '', question: '', answers: ['', '', ''], right: 0, why: '' };
}

// ---- the set as the game's text ----------------------------------------------------------

// The file the game reads, one line per field; `lineOf` remembers each line's field so a
// message's line number marks the field it came from.
function setText() {
  var lines = [], at = [];
  function put(text, field) { lines.push(text); at.push(field); }
  put('# Made on the Solar Cockpit teacher\'s page. Format: docs/missions.md', null);
  put('level ' + set.level.trim(), 'level');
  set.missions.forEach(function (m, i) {
    var f = function (name) { return 'm' + i + '-' + name; };
    put('', null);
    put('mission ' + m.id, f('block'));
    put('name ' + m.name.trim(), f('name'));
    put('goal ' + m.goal.trim(), f('goal'));
    m.checks.forEach(function (c, j) {
      var w = vocabulary ? vocabulary.checks.filter(function (k) { return k.word === c.word; })[0] : null;
      var parts = ['check', c.word];
      if (!w || w.bodies > 0) parts.push.apply(parts, c.bodies.trim().split(/\s+/).filter(Boolean));
      if (!w || w.numeric) parts.push(c.number.trim());
      put(parts.filter(function (p) { return p !== ''; }).join(' '), f('check' + j));
    });
    put('done ' + m.done.trim(), f('done'));
    put('question ' + m.question.trim(), f('question'));
    m.answers.forEach(function (a, j) { put((j === m.right ? 'right ' : 'wrong ') + a.trim(), f('answer' + j)); });
    put('why ' + m.why.trim(), f('why'));
  });
  lineOf = at;
  return lines.join('\n') + '\n';
}

// A file as the form's fields: each line goes to its field as written, so what the reader
// says of it can be seen and mended in the form.
function readText(text) {
  var out = { level: '', missions: [] }, m = null;
  text.replace(/\r/g, '').split('\n').forEach(function (raw) {
    var line = raw.trim();
    if (!line || line[0] === '#') return;
    var gap = line.search(/\s/), key = gap < 0 ? line : line.slice(0, gap);
    var rest = gap < 0 ? '' : line.slice(gap).trim();
    if (key === 'level') { if (!out.level) out.level = rest; return; }
    if (key === 'mission') {
      m = newMission(out.missions.length + 1);
      m.id = rest || m.id;
      m.checks = [];
      m.answers = [];
      m.right = -1;
      out.missions.push(m);
      return;
    }
    if (!m) return;
    if (key === 'check') {
      var words = rest.split(/\s+/), w = words[0] || 'near';
      var spec = vocabulary.checks.filter(function (k) { return k.word === w; })[0];
      var numeric = spec ? spec.numeric : false;
      m.checks.push({ word: w, bodies: words.slice(1, numeric ? -1 : undefined).join(' '),
        number: numeric ? words[words.length - 1] : '' });
    } else if (key === 'right' || key === 'wrong') {
      if (key === 'right' && m.right < 0) m.right = m.answers.length;
      m.answers.push(rest);
    } else if (['name', 'goal', 'done', 'question', 'why'].indexOf(key) >= 0) {
      m[key] = rest;
    }
  });
  out.missions.forEach(function (x) {
    while (x.answers.length < 3) x.answers.push('');
    x.answers = x.answers.slice(0, 3);
    if (x.right < 0 || x.right > 2) x.right = 0;
    if (!x.checks.length) x.checks.push({ word: 'near', bodies: '', number: '' });
  });
  if (!out.level) out.level = 'Our class trip';
  return out;
}

// ---- the form -----------------------------------------------------------------------------

function field(label, id, value, limit, multi) {
  var input = el(multi ? 'textarea' : 'input', { id: id, maxlength: String(limit) });
  if (!multi) input.type = 'text';
  else input.rows = 2;
  input.value = value;
  return el('label', {}, [document.createTextNode(label + ' '), input]);
}

function renderForm() {
  var box = document.getElementById('missions');
  box.textContent = '';
  var lim = vocabulary.limits;
  set.missions.forEach(function (m, i) {
    var f = function (name) { return 'm' + i + '-' + name; };
    var remove = el('button', { 'data-remove': String(i), text: 'Remove' });
    var block = el('div', { class: 'mission', id: f('block') }, [
      el('h3', {}, [document.createTextNode('Mission ' + (i + 1)), remove]),
      field('Name on the board', f('name'), m.name, lim.name),
      field('Goal, shown while it runs', f('goal'), m.goal, lim.goal)]);
    m.checks.forEach(function (c, j) {
      var word = el('select', { id: f('check' + j) + '-word', 'aria-label': 'Condition' });
      vocabulary.checks.forEach(function (k) {
        var o = el('option', { value: k.word, text: k.word.replace(/_/g, ' ') });
        if (k.word === c.word) o.selected = true;
        word.appendChild(o);
      });
      var spec = vocabulary.checks.filter(function (k) { return k.word === c.word; })[0] || {};
      var row = el('div', { class: 'check', id: f('check' + j) }, [document.createTextNode('Check ' + (j + 1)), word]);
      if (spec.bodies > 0) {
        var b = el('input', { id: f('check' + j) + '-bodies', list: 'bodies', 'aria-label': 'Body',
          placeholder: spec.bodies === 2 ? 'Jupiter Earth' : 'Mars' });
        b.value = c.bodies;
        row.appendChild(b);
      }
      if (spec.numeric) {
        var n = el('input', { id: f('check' + j) + '-number', inputmode: 'decimal', size: '6', 'aria-label': 'Number' });
        n.value = c.number;
        row.appendChild(n);
      }
      if (m.checks.length > 1) row.appendChild(el('button', { 'data-remove-check': i + ',' + j, text: 'Remove' }));
      block.appendChild(row);
    });
    block.appendChild(el('p', {}, [el('button', { 'data-add-check': String(i), text: 'Add a check' })]));
    block.appendChild(field('Well done fact', f('done'), m.done, lim.long, true));
    block.appendChild(field('Question', f('question'), m.question, lim.question));
    m.answers.forEach(function (a, j) {
      var radio = el('input', { type: 'radio', name: f('right'), id: f('answer' + j) + '-right', 'aria-label': 'Right answer' });
      radio.checked = j === m.right;
      var text = el('input', { type: 'text', id: f('answer' + j), maxlength: String(lim.answer),
        placeholder: 'Answer ' + (j + 1) });
      text.value = a;
      block.appendChild(el('div', { class: 'answer' }, [radio, text, document.createTextNode(j === m.right ? 'right' : 'wrong')]));
    });
    block.appendChild(field('Why (said after the answer)', f('why'), m.why, lim.long, true));
    box.appendChild(block);
  });
  document.getElementById('add-mission').disabled = set.missions.length >= lim.missions;
  document.getElementById('level').value = set.level;
}

// A field's value into the set; the id says which.
function take(target) {
  var id = target.id || '';
  if (id === 'level') { set.level = target.value; return false; }
  var m = /^m(\d+)-(\w+?)(\d*)(?:-(\w+))?$/.exec(id);
  if (!m) return false;
  var mission = set.missions[+m[1]], name = m[2], j = m[3] === '' ? -1 : +m[3], part = m[4];
  if (name === 'check') {
    mission.checks[j][part] = target.value;
    return part === 'word';  // another condition takes other values
  }
  if (name === 'answer') {
    if (part === 'right') { mission.right = j; return true; }
    mission.answers[j] = target.value;
    return false;
  }
  mission[name] = target.value;
  return false;
}

// ---- checking, the board, the link ------------------------------------------------------

function check() {
  var text = setText();
  checked = JSON.parse(reader.ccall('sc_check_set', 'string', ['string'], [text]));
  document.querySelectorAll('.bad').forEach(function (e) { e.classList.remove('bad'); });
  var box = document.getElementById('problems');
  box.textContent = '';
  if (!checked.problems.length) {
    box.appendChild(el('p', { class: 'ok', text: 'All ' + set.missions.length + ' mission(s) read as the game will read them.' }));
  } else {
    var list = el('ul');
    checked.problems.forEach(function (p) {
      list.appendChild(el('li', { text: p }));
      var n = /:(\d+):/.exec(p);
      var id = n ? lineOf[+n[1] - 1] : null;
      var target = id && (document.getElementById(id) || document.getElementById(id.replace(/^(m\d+-)answer/, '$1answer')));
      if (target) target.classList.add('bad');
    });
    box.appendChild(el('p', { text: 'The game leaves out the missions with these lines:' }));
    box.appendChild(list);
  }
  drawBoard();
  makeLink();
}

function drawBoard() {
  var board = document.getElementById('board');
  board.textContent = '';
  var level = checked.levels[0];
  var count = level ? level.missions.length : 0;
  board.appendChild(el('div', { class: 'title' }, [el('span', { text: 'MISSIONS' }),
    el('span', { text: '0 of ' + 2 * count + ' *' })]));
  board.appendChild(el('div', { class: 'tab', text: 'Level 4' }));
  if (!level) {
    board.appendChild(el('div', { class: 'level', text: 'No mission of this set can be played yet.' }));
  } else {
    board.appendChild(el('div', { class: 'level', text: level.title }));
    level.missions.forEach(function (m) {
      board.appendChild(el('div', { class: 'row' }, [el('span', { class: 'stars', text: '**' }),
        document.createTextNode(m.name)]));
    });
  }
  board.appendChild(el('div', { class: 'close', text: 'New pupil  |  Close' }));
}

function gameAddress() {
  return new URL('index.html', location.href).href;
}

function linkText() {
  if (!checked || !checked.link) return '';
  var extra = '';
  if (document.getElementById('hide-ufo').checked) extra += '&ufo=0';
  if (document.getElementById('easy').checked) extra += '&easy=1';
  if (document.getElementById('real').checked) extra += '&real=1';
  var lang = document.getElementById('lang').value;
  if (lang) extra += '&lang=' + lang;
  return gameAddress() + '#set=' + checked.link + extra;
}

function makeLink() {
  var link = linkText();
  var note = document.getElementById('qr-note'), qrBox = document.getElementById('qr');
  document.getElementById('link').value = link;
  document.getElementById('open-link').href = link || '#';
  document.getElementById('card-title').textContent = set.level;
  document.getElementById('card-missions').textContent = checked.levels[0]
    ? checked.levels[0].missions.map(function (m) { return m.name; }).join(' \u00b7 ') : '';
  qrBox.textContent = '';
  note.className = '';
  if (!link) {
    note.textContent = checked && checked.tooLong ? 'This set is too long for a link.' : '';
    return;
  }
  try {
    var qr = qrcode(0, 'M');  // the smallest code that holds it, at level M
    qr.addData(link, 'Byte');
    qr.make();
    qrBox.innerHTML = qr.createSvgTag({ cellSize: 4, margin: 4, scalable: true });
    note.textContent = 'The QR code holds the whole link (' + link.length + ' characters).';
  } catch (e) {
    note.className = 'bad';
    note.textContent = 'This set is too long for a QR code (' + link.length +
      ' characters). Hand out the link itself, or make the set shorter.';
  }
}

// ---- results ------------------------------------------------------------------------------

var MARKS = ['not done', '* done, first answer wrong', '** right after a wrong first answer', '** right first time'];

function loadTable() {
  try { return JSON.parse(localStorage.getItem(TABLE_KEY)) || []; } catch (e) { return []; }
}
function saveTable(rows) { localStorage.setItem(TABLE_KEY, JSON.stringify(rows)); }

function addCode(typed, how) {
  var note = document.getElementById('code-note');
  var r = JSON.parse(reader.ccall('sc_read_code', 'string', ['string'], [typed]));
  if (!r.ok) {
    note.className = 'bad';
    note.textContent = '"' + typed + '" is not a result code: check each letter and try again.';
    return false;
  }
  var rows = loadTable();
  if (rows.some(function (x) { return x.code === r.code; })) {
    note.className = '';
    note.textContent = r.code + ' is already in the table.';
    return true;
  }
  rows.push({ label: 'Pupil ' + (rows.length + 1), code: r.code, set: r.set, marks: r.marks });
  saveTable(rows);
  note.className = '';
  note.textContent = 'Added ' + r.code + (how ? ' (' + how + ')' : '') +
    (checked && r.set !== checked.id ? '. It is from another set than the one on this page.' : '.');
  drawTable();
  return true;
}

function starsOf(mark) { return mark === 0 ? 0 : mark === 1 ? 1 : 2; }

function drawTable() {
  var rows = loadTable();
  var names = checked && checked.levels[0] ? checked.levels[0].missions.map(function (m) { return m.name; }) : [];
  var most = rows.reduce(function (n, r) { return Math.max(n, r.marks.length); }, 0);
  var head = document.querySelector('#class-table thead'), body = document.querySelector('#class-table tbody');
  head.textContent = '';
  body.textContent = '';
  if (!rows.length) return;
  var tr = el('tr', {}, [el('th', { text: 'Label (yours alone)' }), el('th', { text: 'Code' })]);
  for (var i = 0; i < most; ++i) tr.appendChild(el('th', { text: names[i] || 'Mission ' + (i + 1) }));
  tr.appendChild(el('th', { text: 'Stars' }));
  head.appendChild(tr);
  rows.forEach(function (r, k) {
    var label = el('input', { 'data-row': String(k), 'aria-label': 'Label' });
    label.value = r.label;
    var row = el('tr', {}, [el('td', {}, [label]), el('td', { text: r.code + (checked && r.set !== checked.id ? ' (another set)' : '') })]);
    for (var i = 0; i < most; ++i) {
      var mark = r.marks[i];
      row.appendChild(el('td', { class: mark === 3 ? 'right' : mark === 1 || mark === 2 ? 'wrong' : '',
        text: mark === undefined ? '' : MARKS[mark] }));
    }
    row.appendChild(el('td', { text: String(r.marks.reduce(function (n, x) { return n + starsOf(x); }, 0)) }));
    body.appendChild(row);
  });
}

function csv() {
  var rows = loadTable();
  var most = rows.reduce(function (n, r) { return Math.max(n, r.marks.length); }, 0);
  var q = function (s) { s = String(s); return /[",\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s; };
  var head = ['label', 'code', 'set'];
  for (var i = 1; i <= most; ++i) head.push('mission_' + i + '_stars', 'mission_' + i + '_first_answer');
  head.push('stars');
  var out = [head.join(',')];
  rows.forEach(function (r) {
    var cells = [q(r.label), r.code, r.set];
    for (var i = 0; i < most; ++i) {
      var m = r.marks[i];
      cells.push(m === undefined ? '' : starsOf(m), m === undefined || m === 0 ? '' : m === 3 ? 'right' : 'wrong');
    }
    cells.push(r.marks.reduce(function (n, x) { return n + starsOf(x); }, 0));
    out.push(cells.join(','));
  });
  return out.join('\n') + '\n';
}

function download(name, text, type) {
  var a = el('a', { download: name, href: URL.createObjectURL(new Blob([text], { type: type })) });
  document.body.appendChild(a);
  a.click();
  setTimeout(function () { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
}

// The camera: the browser's own barcode detector where it has one, else jsQR on each frame.
var scanning = null;
function startScan() {
  var note = document.getElementById('code-note');
  if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
    note.className = 'bad';
    note.textContent = 'This browser cannot use a camera here: type the code instead.';
    return;
  }
  navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } }).then(function (stream) {
    var video = document.getElementById('video');
    video.srcObject = stream;
    video.play();
    document.getElementById('camera').hidden = false;
    var detector = 'BarcodeDetector' in window ? new window.BarcodeDetector({ formats: ['qr_code'] }) : null;
    var canvas = document.createElement('canvas'), ctx = canvas.getContext('2d', { willReadFrequently: true });
    var busy = false;
    scanning = { stream: stream, timer: setInterval(function () {
      if (busy || video.readyState < 2 || !video.videoWidth) return;
      busy = true;
      var found = function (text) {
        busy = false;
        if (text && addCode(text.trim(), 'scanned')) stopScan();
      };
      if (detector) {
        detector.detect(video).then(function (codes) { found(codes[0] && codes[0].rawValue); }, function () { found(null); });
        return;
      }
      canvas.width = video.videoWidth;
      canvas.height = video.videoHeight;
      ctx.drawImage(video, 0, 0);
      var img = ctx.getImageData(0, 0, canvas.width, canvas.height);
      var code = jsQR(img.data, img.width, img.height);
      found(code && code.data);
    }, 200) };
    note.className = '';
    note.textContent = 'Hold a result card\'s QR code in front of the camera.';
  }, function (e) {
    note.className = 'bad';
    note.textContent = 'The camera could not be used (' + e.name + '): type the code instead.';
  });
}
function stopScan() {
  if (!scanning) return;
  clearInterval(scanning.timer);
  scanning.stream.getTracks().forEach(function (t) { t.stop(); });
  scanning = null;
  document.getElementById('camera').hidden = true;
}

// ---- wiring -------------------------------------------------------------------------------

function showPart(name) {
  document.querySelectorAll('.part').forEach(function (p) { p.hidden = p.id !== name; });
  document.querySelectorAll('nav button').forEach(function (b) { b.classList.toggle('on', b.dataset.part === name); });
}

function start() {
  vocabulary = JSON.parse(reader.ccall('sc_vocabulary', 'string', [], []));
  var list = el('datalist', { id: 'bodies' });
  vocabulary.bodies.forEach(function (b) { list.appendChild(el('option', { value: b })); });
  document.body.appendChild(list);
  // Each language by its own name, as the game's settings card lists them.
  var langs = document.getElementById('lang');
  vocabulary.languages.forEach(function (l) {
    langs.appendChild(el('option', { value: l.code, text: l.name, lang: l.code }));
  });
  // A mission to start from, its fact checked against NASA's fact sheets.
  set.missions.push({ id: 'mission_1', name: 'A visit to Mars', goal: 'Fly to the red planet',
    checks: [{ word: 'near', bodies: 'Mars', number: '8' }],
    done: 'Mars has the tallest volcano in the solar system: Olympus Mons.',
    question: 'Which planet is red?', answers: ['Venus', 'Mars', 'Neptune'], right: 1,
    why: 'Rusty dust covers Mars and makes it look red.' });
  renderForm();
  check();
  drawTable();

  document.querySelector('nav').addEventListener('click', function (e) {
    if (e.target.dataset.part) showPart(e.target.dataset.part);
  });
  var form = document.getElementById('form');
  form.addEventListener('input', function (e) {
    if (take(e.target)) renderForm();
    check();
  });
  form.addEventListener('change', function (e) {
    if (e.target.type === 'radio' || e.target.tagName === 'SELECT') { take(e.target); renderForm(); check(); }
  });
  form.addEventListener('click', function (e) {
    var d = e.target.dataset;
    if (d.remove !== undefined) set.missions.splice(+d.remove, 1);
    else if (d.addCheck !== undefined) set.missions[+d.addCheck].checks.push({ word: 'near', bodies: '', number: '' });
    else if (d.removeCheck !== undefined) {
      var ij = d.removeCheck.split(',');
      set.missions[+ij[0]].checks.splice(+ij[1], 1);
    } else return;
    renderForm();
    check();
  });
  document.getElementById('add-mission').addEventListener('click', function () {
    var n = 1;
    while (set.missions.some(function (m) { return m.id === 'mission_' + n; })) ++n;
    set.missions.push(newMission(n));
    renderForm();
    check();
  });
  document.getElementById('save-file').addEventListener('click', function () {
    download('my_missions.txt', setText(), 'text/plain');
  });
  document.getElementById('open-file').addEventListener('change', function (e) {
    var file = e.target.files[0];
    if (!file) return;
    if (file.size > 256 * 1024) { alert('This file is too large to be a mission file.'); return; }
    file.text().then(function (text) {
      set = readText(text);
      renderForm();
      check();
    });
  });
  ['hide-ufo', 'easy', 'real', 'lang'].forEach(function (id) { document.getElementById(id).addEventListener('change', makeLink); });
  document.getElementById('copy-link').addEventListener('click', function () {
    var l = document.getElementById('link');
    l.select();
    if (navigator.clipboard) navigator.clipboard.writeText(l.value).catch(function () {});
  });
  document.getElementById('print-card').addEventListener('click', function () {
    document.body.className = 'print-card';
    window.print();
    document.body.className = '';
  });
  document.getElementById('add-code').addEventListener('click', function () {
    var c = document.getElementById('code');
    if (addCode(c.value.trim())) c.value = '';
  });
  document.getElementById('code').addEventListener('keydown', function (e) {
    if (e.key === 'Enter') document.getElementById('add-code').click();
  });
  document.getElementById('scan').addEventListener('click', startScan);
  document.getElementById('stop-scan').addEventListener('click', stopScan);
  document.querySelector('#class-table tbody').addEventListener('input', function (e) {
    var rows = loadTable();
    rows[+e.target.dataset.row].label = e.target.value;
    saveTable(rows);
  });
  document.getElementById('export-csv').addEventListener('click', function () {
    download('class-results.csv', csv(), 'text/csv');
  });
  document.getElementById('print-table').addEventListener('click', function () {
    document.body.className = 'print-table';
    window.print();
    document.body.className = '';
  });
  document.getElementById('clear-table').addEventListener('click', function () {
    if (confirm('Clear every row of the class table on this device?')) { saveTable([]); drawTable(); }
  });
  document.body.dataset.ready = '1';
}

// Works offline after the first visit, as the game does: once the site's worker holds this
// page, its own files are fetched again through it so that it keeps them.
if ('serviceWorker' in navigator && location.protocol !== 'file:' &&
    !new URLSearchParams(location.search).has('nosw')) {
  navigator.serviceWorker.register('sw.js').then(function () { return navigator.serviceWorker.ready; })
    .then(function () {
      var keep = function () {
        ['teacher.html', 'teacher.js', 'teacher.css', 'teacher-reader.js', 'teacher-reader.wasm',
          'vendor/qrcode-generator-qrcode.js', 'vendor/jsqr-jsQR.js', 'icons/64x64/icon.png']
          .forEach(function (f) { fetch(f).catch(function () {}); });
        document.body.dataset.offline = '1';
      };
      if (navigator.serviceWorker.controller) keep();
      else navigator.serviceWorker.addEventListener('controllerchange', keep, { once: true });
    }).catch(function (e) { console.log('offline: ' + e); });
}

createTeacherReader().then(function (m) { reader = m; start(); });

// For the browser tests: the page's own functions, no more.
window.scTeacher = { csv: csv, setId: function () { return checked.id; } };
