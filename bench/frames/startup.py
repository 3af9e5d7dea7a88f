#!/usr/bin/env python3
"""When the start screen's first picture is shown after launch: runs the game in a window (a
display must be open, e.g. under xvfb-run) with its frame log on, for each binary given,
interleaved round by round, and prints the ends of the first two presents (the blank first
picture, then the start screen's) measured from the moment the process was started. The log's
times come from SDL's performance counter, which is CLOCK_MONOTONIC_RAW on Linux.
Usage: startup.py [--rounds N] LABEL=GAME_BINARY ..."""
import argparse
import os
import subprocess
import tempfile
import time

PHASES = ["events", "hidden_steps", "shown_step", "present"]


def presents(log):
    with open(log) as f:
        head = f.readline().split()
        rows = [dict(zip(head, map(float, line.split()))) for line in f]
    return [r["start"] + sum(r[p] for p in PHASES) for r in rows if r["presented"]]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("games", nargs="+")
    a = ap.parse_args()
    for rnd in range(1, a.rounds + 1):
        for spec in a.games:
            label, game = spec.split("=", 1)
            with tempfile.TemporaryDirectory() as d:
                log = os.path.join(d, "log.tsv")
                env = dict(os.environ, SC_FRAME_LOG=log, SDL_AUDIODRIVER="dummy")
                t0 = time.clock_gettime(time.CLOCK_MONOTONIC_RAW)
                subprocess.run([game, "--frames", "40", "--seed", "1", "--data-dir", d],
                               env=env, check=True, stderr=subprocess.DEVNULL)
                p = presents(log)
                print(f"round {rnd}, {label}: blank picture at {(p[0] - t0) * 1000:.0f} ms,"
                      f" start screen at {(p[1] - t0) * 1000:.0f} ms")


if __name__ == "__main__":
    main()
