#!/usr/bin/env python3
"""Summarises a frame log (SC_FRAME_LOG) of a windowed run: presents per second, the median and
p95 time between presents, and the longest one after the first frame with where it went."""
import statistics
import sys

PHASES = ["events", "hidden_steps", "shown_step", "present", "prepare", "wait"]


def main(path, label):
    rows = []
    with open(path) as f:
        head = f.readline().split()
        for line in f:
            v = line.split()
            rows.append({k: float(x) for k, x in zip(head, v)})
    # When each frame was shown, and the passes that led up to it. A still frame (it drew what
    # was on screen already, so nothing was presented) is shown as soon as its step is done.
    presents, spans, pending = [], [], []
    still = 0
    for r in rows:
        pending.append(r)
        still += int(r.get("still", 0))
        if r["presented"] or r.get("still", 0):
            end = r["start"] + sum(r[p] for p in PHASES[:4])
            presents.append((end, r["in_visit"]))
            spans.append(pending)
            pending = []
    # The first frame (start-up, first start-screen picture) is left out.
    gaps = [(presents[i][0] - presents[i - 1][0], i) for i in range(2, len(presents))]
    visit = [g for g in gaps if presents[g[1]][1]]
    def stats(name, gs):
        if not gs:
            return
        ms = sorted(g * 1000 for g, _ in gs)
        span = sum(g for g, _ in gs)
        p95 = ms[min(len(ms) - 1, int(0.95 * len(ms)))]
        over = sum(1 for m in ms if m > 50)
        print(f"{label} {name}: {len(ms) / span:.1f} presents/s, median {statistics.median(ms):.1f} ms,"
              f" p95 {p95:.1f} ms, longest {ms[-1]:.1f} ms, over 50 ms: {over}")
    stats("whole run", gaps)
    stats("visit", visit)
    worst, i = max(gaps)
    # The gap runs from the end of the previous present: that pass's preparing and waiting,
    # then every pass up to this present.
    parts = {p: sum(r[p] for r in spans[i][:-1]) * 1000 for p in PHASES}
    for p in PHASES[:4]:
        parts[p] += spans[i][-1][p] * 1000
    for p in PHASES[4:]:
        parts[p] += spans[i - 1][-1][p] * 1000
    steps = sum(int(r["steps"]) for r in spans[i])
    where = ", ".join(f"{p} {t:.1f}" for p, t in parts.items() if t >= 0.5)
    print(f"{label} longest: {worst * 1000:.1f} ms at present {i} ({'visit' if presents[i][1] else 'start screen'},"
          f" {steps} steps): {where}")
    print(f"{label} lazy loads in the run: {int(rows[-1]['lazy_loads'])}")
    print(f"{label} still frames (nothing presented): {still}")
    if "world_scale" in head:
        scales = [r["world_scale"] for r in rows if r["in_visit"] and r["presented"]]
        if scales:
            changes = sum(1 for a, b in zip(scales, scales[1:]) if a != b)
            print(f"{label} 3D resolution in the visit: from {max(scales):.2f} to {min(scales):.2f},"
                  f" last {scales[-1]:.2f}, {changes} changes")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "")
