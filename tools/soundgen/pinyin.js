// Chinese reading-list lines ("FILE<tab>TEXT", stdin to stdout) into pinyin with tone numbers,
// which espeak-ng's cmn-latn-pinyin voice reads: "太阳" -> "tai4 yang2". pinyin-pro (npm) picks
// each character's reading from the words around it (还 in 还会 is hai2, in 归还 huan2); digits,
// Latin letters and symbols stay as they are, and the voice says the digits in Chinese. The
// neutral tone is written 5, as the voice expects; full-width punctuation becomes ASCII so the
// voice pauses at it.
const { pinyin } = require('pinyin-pro');

const punctuation = { '，': ', ', '。': '. ', '！': '! ', '？': '? ', '：': ': ', '；': '; ',
  '、': ', ', '（': ' (', '）': ') ', '“': '"', '”': '"', '《': '"', '》': '"' };

function spoken(text) {
  const syllables = pinyin(text, { toneType: 'num', nonZh: 'consecutive' });
  let out = syllables.replace(/([a-zü]+)0\b/g, '$15');
  for (const [from, to] of Object.entries(punctuation)) out = out.split(from).join(to);
  return out.replace(/ +/g, ' ').trim();
}

let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
  const lines = input.split('\n').filter((l) => l.length > 0);
  process.stdout.write(lines.map((l) => {
    const tab = l.indexOf('\t');
    return l.slice(0, tab + 1) + spoken(l.slice(tab + 1));
  }).join('\n') + (lines.length ? '\n' : ''));
});
