#!/usr/bin/env python3
"""Plays a visit in a window with SDL's disk audio driver, which writes the mixed output to a
file as a sound card would play it, and checks that the file sounds where the visit's events
are due and is silent where none is. The score is switched off in the run's sound settings, so
whatever is heard comes from a button, a shot, the fact panel or the reading. The window is
small, so that a software renderer keeps the frames in time with the sound.

The visit (examples/fact_panel.txt): EXPLORE pressed at frame 10 and released at 12, a turn,
an info shot at frame 30 that meets the Sun near frame 80 and shows a fact, read aloud.

Usage: sound-heard.py [--keep DIR] [--wrapper CMD] GAME [EXTRA GAME ARGS...]
  --wrapper: run the game through CMD (scripts/wine-run.sh for the Windows build)
  --keep: leave the raw output (s16 mono 22050 Hz) and the run's log in DIR
Exit status 0 when each event is heard where it is due and nothing else is, 1 otherwise."""
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 22050
FPS = 30
FRAMES = 200
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The visit's events by frame: what is heard from each, for how long at least / at most, and
# whether the solar system loads between it and the event before (which holds the frames up
# while the output runs on, so the sound may come later than the frames alone say).
EVENTS = [
    ("EXPLORE pressed and released", 10, 0.05, 1.0, False),
    ("the info shot", 30, 0.05, 1.0, True),
    ("the fact read aloud", 80, 2.0, 30.0, False),
]
BIN = 0.05          # seconds of output per measure
SOUND_DB = -40.0    # a measure whose loudest sample reaches this is sound
SILENCE_DB = -60.0  # and every other measure must stay under this: true silence
GAP = 0.3           # sound closer than this to the sound before is part of the same event
# Events are placed by their distance from each other; each may slip by this much (the
# device's buffers, a frame's jitter).
SLIP = 0.35


def db(peak):
    return 20 * math.log10(peak / 32768.0) if peak > 0 else -120.0


def main(argv):
    keep = wrapper = None
    while argv and argv[0].startswith("--"):
        opt, value, argv = argv[0], argv[1], argv[2:]
        if opt == "--keep":
            keep = value
        elif opt == "--wrapper":
            wrapper = value
        else:
            sys.exit("sound-heard.py: unknown option " + opt)
    if not argv:
        sys.exit(__doc__)
    game, extra = argv[0], argv[1:]
    work = tempfile.mkdtemp(prefix="sc-sound-")
    try:
        raw = os.path.join(work, "out.raw")
        with open(os.path.join(work, "sound.json"), "w") as f:
            f.write('{"master":0.8,"effects":true,"score":false,"reading":true}\n')
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
        cmd = ([wrapper] if wrapper else []) + [
            game, "--window", "640x400", "--frames", str(FRAMES), "--seed", "3",
            "--input", os.path.join(ROOT, "examples", "fact_panel.txt"), "--data-dir", work] + extra
        with open(os.path.join(work, "run.log"), "w") as log:
            run = subprocess.run(cmd, env=env, stdout=log, stderr=subprocess.STDOUT, timeout=120)
        if run.returncode != 0:
            print("sound-heard: the game ended with status %d" % run.returncode)
            print(open(os.path.join(work, "run.log")).read())
            return 1
        samples = array.array("h")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
        if sys.byteorder != "little":
            samples.byteswap()
        print("sound-heard: %.2f s of output for %.2f s of frames"
              % (len(samples) / RATE, FRAMES / FPS))
        bins = []
        n = int(BIN * RATE)
        for i in range(0, len(samples) - n + 1, n):
            bins.append(db(max(abs(v) for v in samples[i:i + n])))
        bursts = []  # [start s, end s] of each run of sound
        for i, level in enumerate(bins):
            if level < SOUND_DB:
                continue
            t = i * BIN
            if bursts and t - bursts[-1][1] < GAP:
                bursts[-1][1] = t + BIN
            else:
                bursts.append([t, t + BIN])
        problems = []
        # A sound's quiet tail is neither; anywhere else it is noise that should not be there.
        def near_sound(t):
            return any(b[0] - GAP <= t <= b[1] + GAP for b in bursts)
        between = [level for i, level in enumerate(bins)
                   if SILENCE_DB <= level < SOUND_DB and not near_sound(i * BIN)]
        if between:
            problems.append("%d measures neither sound nor silence (loudest %.1f dBFS)"
                            % (len(between), max(between)))
        if len(bursts) != len(EVENTS):
            problems.append("%d sounds heard, %d due" % (len(bursts), len(EVENTS)))
        for k, (what, frame, shortest, longest, loads) in enumerate(EVENTS):
            if k >= len(bursts):
                break
            b = bursts[k]
            print("  %-30s frame %3d  heard %5.2f to %5.2f s" % (what, frame, b[0], b[1]))
            if not shortest <= b[1] - b[0] <= longest:
                problems.append("%s lasts %.2f s, not %.2f to %.1f s"
                                % (what, b[1] - b[0], shortest, longest))
            if k == 0 and b[0] < frame / FPS - SLIP:
                problems.append("%s heard at %.2f s, before its frame" % (what, b[0]))
            if k > 0:
                due = (frame - EVENTS[k - 1][1]) / FPS
                after = b[0] - bursts[k - 1][0]
                if after < due - SLIP or (after > due + SLIP and not loads):
                    problems.append("%s heard %.2f s after the sound before, due %.2f s after"
                                    % (what, after, due))
        for p in problems:
            print("sound-heard: " + p)
        if keep:
            os.makedirs(keep, exist_ok=True)
            for name in ("out.raw", "run.log"):
                shutil.copy(os.path.join(work, name), keep)
        return 1 if problems else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
