#!/usr/bin/env python3
"""Compares two --trace files (JSON Lines) of the same script and seed run on different systems:
the same frames, screens, entities, kinds, texts and whole numbers, and reals that agree within
a relative tolerance (the systems' maths libraries differ in the last digits). Exit 0 when
they agree; otherwise the first differences are printed and the exit status is 1.
Usage: compare-traces.py A.jsonl B.jsonl [--tolerance 1e-9]"""
import argparse
import json
import sys


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("a")
    ap.add_argument("b")
    ap.add_argument("--tolerance", type=float, default=1e-9)
    args = ap.parse_args()
    diffs, reals, largest = [], 0, 0.0

    def walk(x, y, where):
        nonlocal reals, largest
        if isinstance(x, float) or isinstance(y, float):
            if isinstance(x, bool) or isinstance(y, bool) or not all(
                    isinstance(v, (int, float)) for v in (x, y)):
                diffs.append((where, x, y))
                return
            scale = max(abs(x), abs(y), 1.0)
            err = abs(x - y) / scale
            if x != y:
                reals += 1
                largest = max(largest, err)
            if err > args.tolerance:
                diffs.append((where, x, y))
        elif isinstance(x, dict) and isinstance(y, dict):
            if list(x) != list(y):
                diffs.append((where + " keys", list(x), list(y)))
                return
            for k in x:
                walk(x[k], y[k], f"{where}.{k}")
        elif isinstance(x, list) and isinstance(y, list):
            if len(x) != len(y):
                diffs.append((where + " length", len(x), len(y)))
                return
            for i, (p, q) in enumerate(zip(x, y)):
                walk(p, q, f"{where}[{i}]")
        elif x != y or type(x) is not type(y):
            diffs.append((where, x, y))

    with open(args.a, encoding="utf-8") as fa, open(args.b, encoding="utf-8") as fb:
        lines_a, lines_b = fa.read().splitlines(), fb.read().splitlines()
    if not lines_a:
        print(f"compare-traces: {args.a} is empty")
        return 1
    if len(lines_a) != len(lines_b):
        diffs.append(("frames", len(lines_a), len(lines_b)))
    for n, (la, lb) in enumerate(zip(lines_a, lines_b)):
        walk(json.loads(la), json.loads(lb), f"frame {n}")
    if diffs:
        for d in diffs[:10]:
            print("compare-traces: %s: %r != %r" % d)
        print(f"compare-traces: {len(diffs)} differences beyond {args.tolerance}")
        return 1
    print(f"compare-traces: {len(lines_a)} frames agree; {reals} reals differ in the last "
          f"digits, by at most {largest:.1e} relative")
    return 0


sys.exit(main())
