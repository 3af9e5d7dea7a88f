#!/usr/bin/env python3
"""The speech recogniser's check of the readings: how many of their words Debian's pocketsphinx
hears, with a language model built from the texts the game reads (so it knows the game's
sentences, as a child who knows the facts would), in three conditions:

  voice   the voice as espeak-ng makes it and encode.sh shapes it (turned down to 0.7 of full
          scale at most, faded at the ends), before it is packed
  alone   the packed reading decoded by the game's own decoder (render_readings)
  play    the same reading in play: the hit and the fact panel's chime, then the words 0.4 s
          later over the score, through the real mixer (render_readings)

It prints the word error rate of each and how many of the first three words of each reading
are recognised (often the body's name). A benchmark, not a test: a few minutes on two cores.

Usage: recognise.py [--jobs N] [--limit N] [--show] BUILD_DIR   (after building render_readings;
  scripts/install-deps.sh scripts/packages-bench.txt installs the recogniser)
  --show: print each reading's words and what was heard in each condition"""
import array
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

MODEL = "/usr/share/pocketsphinx/model/en-us"
# The voice of tools/soundgen/encode.sh: change both together.
VOICE = ["espeak-ng", "-v", "en-gb+robosoft", "-s", "150", "-p", "35"]

ONES = ("zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen "
        "fifteen sixteen seventeen eighteen nineteen").split()
TENS = "_ _ twenty thirty forty fifty sixty seventy eighty ninety".split()


def say_number(n):
    """An integer as British English says it ("nine hundred and forty")."""
    if n < 20:
        return [ONES[n]]
    if n < 100:
        return [TENS[n // 10]] + ([ONES[n % 10]] if n % 10 else [])
    if n < 1000:
        rest = n % 100
        return [ONES[n // 100], "hundred"] + (["and"] + say_number(rest) if rest else [])
    for size, word in ((10**9, "billion"), (10**6, "million"), (1000, "thousand")):
        if n >= size:
            rest = n % size
            tail = []
            if rest:
                tail = (["and"] if rest < 100 else []) + say_number(rest)
            return say_number(n // size) + [word] + tail
    return []


def words_of(text):
    """The words a listener should hear in a spoken text, lower case."""
    text = re.sub(r"\[\[[^\]]*\]\]", " <phonemes> ", text)  # spelled in phonemes: no word
    out = []
    for token in re.split(r"[\s/]+", text):
        token = token.strip(".,;:!?\"()'")
        if not token:
            continue
        if token == "<phonemes>":
            out.append(token)
            continue
        m = re.fullmatch(r"(-?)([0-9][0-9,]*)(?:\.([0-9]+))?(%?)", token)
        if m:
            if m.group(1):
                out.append("minus")
            out += say_number(int(m.group(2).replace(",", "")))
            if m.group(3):
                out += ["point"] + [ONES[int(d)] for d in m.group(3)]
            if m.group(4):
                out += ["per", "cent"]
            continue
        for w in re.split(r"-", token.lower()):
            w = w.strip(".,;:!?\"()")
            if w:
                out.append(w)
    return out


def arpa_bigram(sentences, vocab):
    """An ARPA bigram model with absolute discounting, backed off to unigrams."""
    uni, bi = {}, {}
    for s in sentences:
        ws = ["<s>"] + [w for w in s if w in vocab] + ["</s>"]
        for i, w in enumerate(ws):
            uni[w] = uni.get(w, 0) + 1
            if i:
                bi.setdefault(ws[i - 1], {})
                bi[ws[i - 1]][w] = bi[ws[i - 1]].get(w, 0) + 1
    total = sum(c for w, c in uni.items() if w != "<s>")
    p_uni = {w: (c / total if w != "<s>" else 0.0) for w, c in uni.items()}
    d = 0.5
    lines_bi, bow = [], {}
    for h, nexts in sorted(bi.items()):
        ch = sum(nexts.values())
        alpha = d * len(nexts) / ch
        seen = 0.0
        for w, c in sorted(nexts.items()):
            p = (c - d) / ch + alpha * p_uni[w]
            seen += p
            lines_bi.append("%.5f %s %s" % (math.log10(p), h, w))
        left = 1 - sum(p_uni[w] for w in nexts)
        bow[h] = math.log10(max(1 - seen, 1e-9) / max(left, 1e-9))
    out = ["\\data\\", "ngram 1=%d" % len(uni), "ngram 2=%d" % len(lines_bi), "", "\\1-grams:"]
    for w in sorted(uni):
        lp = math.log10(p_uni[w]) if p_uni[w] > 0 else -99
        out.append("%.5f %s %.5f" % (lp, w, bow.get(w, 0.0)))
    out += ["", "\\2-grams:"] + lines_bi + ["", "\\end\\", ""]
    return "\n".join(out)


def alignment(ref, hyp):
    """Edit distance of two word lists, and which reference words were matched exactly."""
    n, m = len(ref), len(hyp)
    d = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n + 1):
        d[i][0] = i
    for j in range(m + 1):
        d[0][j] = j
    for i in range(1, n + 1):
        for j in range(1, m + 1):
            d[i][j] = min(d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (ref[i - 1] != hyp[j - 1]))
    matched = [False] * n
    i, j = n, m
    while i > 0 and j > 0:
        if ref[i - 1] == hyp[j - 1] and d[i][j] == d[i - 1][j - 1]:
            matched[i - 1] = True
            i, j = i - 1, j - 1
        elif d[i][j] == d[i - 1][j - 1] + 1:
            i, j = i - 1, j - 1
        elif d[i][j] == d[i - 1][j] + 1:
            i -= 1
        else:
            j -= 1
    return d[n][m], matched


def recognise(wav, lm, dic, log):
    run = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", MODEL + "/en-us",
                          "-lm", lm, "-dict", dic, "-logfn", log],
                         capture_output=True, text=True, check=True)
    return run.stdout.split()


def main(argv):
    jobs, limit, show = 2, None, False
    while argv and argv[0].startswith("--"):
        if argv[0] == "--show":
            show, argv = True, argv[1:]
            continue
        opt, value, argv = argv[0], int(argv[1]), argv[2:]
        if opt == "--jobs":
            jobs = value
        elif opt == "--limit":
            limit = value
        else:
            sys.exit("recognise.py: unknown option " + opt)
    if len(argv) != 1:
        sys.exit(__doc__)
    build = argv[0]
    readings = []
    with open(os.path.join(build, "readings.list"), encoding="utf-8") as f:
        for line in f:
            name, _, text = line.rstrip("\n").partition("\t")
            readings.append((os.path.splitext(os.path.basename(name))[0], text))
    readings = readings[:limit] if limit else readings
    work = tempfile.mkdtemp(prefix="sc-recognise-")
    try:
        subprocess.run([os.path.join(build, "bench", "sound", "render_readings"), work],
                       check=True, capture_output=True)
        refs = {name: words_of(text) for name, text in readings}
        every = set(w for ws in refs.values() for w in ws)
        pron = {}
        with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
            for line in f:
                word = line.split(" ", 1)[0]
                if re.sub(r"\(\d+\)$", "", word) in every:
                    pron.setdefault(word, line)
        vocab = set(re.sub(r"\(\d+\)$", "", w) for w in pron)
        dic, lm = os.path.join(work, "game.dict"), os.path.join(work, "game.lm")
        with open(dic, "w", encoding="utf-8") as f:
            f.writelines(pron[w] for w in sorted(pron))
        with open(lm, "w", encoding="utf-8") as f:
            f.write(arpa_bigram(refs.values(), vocab))

        def one(item):
            name, text = item
            got = {}
            txt, raw22 = os.path.join(work, name + ".txt"), os.path.join(work, name + ".voice.wav")
            with open(txt, "w", encoding="utf-8") as f:
                f.write(text + "\n")
            spoken = raw22 + ".espeak.wav"
            subprocess.run(VOICE + ["-f", txt, "-w", spoken], check=True)
            # As encode.sh's pack_speech: the recogniser hears level, so the two must match.
            with wave.open(spoken) as w:
                pcm = array.array("h", w.readframes(w.getnframes()))
            peak = max((abs(v) for v in pcm), default=0) / 32768.0
            gain = 0.7 / peak if peak > 0.7 else 1.0
            subprocess.run(["sox", "-R", spoken, raw22, "vol", "%.4f" % gain, "fade", "t", "0.01",
                            "-0", "0.01"], check=True)
            for cond in ("voice", "alone", "play"):
                src = raw22 if cond == "voice" else os.path.join(work, name + "." + cond + ".raw")
                fmt = [] if cond == "voice" else ["-t", "raw", "-r", "22050", "-e", "signed",
                                                  "-b", "16", "-c", "1"]
                wav = os.path.join(work, name + "." + cond + ".16k.wav")
                subprocess.run(["sox"] + fmt + [src, "-r", "16000", "-b", "16", wav], check=True)
                got[cond] = recognise(wav, lm, dic, os.path.join(work, name + ".log"))
            return name, got

        totals = {c: [0, 0, 0, 0] for c in ("voice", "alone", "play")}  # errors, words, first3 ok, first3
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            for name, got in pool.map(one, readings):
                ref = refs[name]
                if show:
                    print("%s\n  ref   %s" % (name, " ".join(ref)))
                    for cond, hyp in got.items():
                        print("  %-5s %s" % (cond, " ".join(hyp)))
                for cond, hyp in got.items():
                    errors, matched = alignment(ref, hyp)
                    t = totals[cond]
                    t[0] += errors
                    t[1] += len(ref)
                    t[2] += sum(matched[:3])
                    t[3] += min(3, len(ref))
        in_vocab = sum(1 for ws in refs.values() for w in ws if w in vocab)
        print("%d readings, %d words (%.1f%% in the recogniser's dictionary)" %
              (len(readings), totals["voice"][1], 100.0 * in_vocab / max(totals["voice"][1], 1)))
        print("%-8s %18s %24s" % ("", "word error rate", "first three words heard"))
        for cond, t in totals.items():
            print("%-8s %17.1f%% %23.1f%%" % (cond, 100.0 * t[0] / t[1], 100.0 * t[2] / t[3]))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
