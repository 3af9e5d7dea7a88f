#!/usr/bin/env bash
# Smoothness in a real window: plays bench/frames/visit.txt (UFOs on, turning, info shots, the
# Saturn autopilot) under Xvfb with llvmpipe, paced as shipped, at three window sizes with one
# and two raster threads, and summarises every run (presents per second, median and p95 frame,
# the longest frame after the first start-screen frame and where it went). Between the runs the
# limit program from /work/shared/perf-limit (variant A) and our renderer benchmark are run on
# the same minutes, for the heaviest-frame ratio. A benchmark, not a test: figures move with the
# machine's load.
# Usage: scripts/frame-bench.sh [BUILD_DIR]   (default build/default)
# Env: SIZES ("1280x800 1920x1200 2560x1600"), THREADS ("1 2"), FRAMES (900), LIMIT_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/default}"
sizes="${SIZES:-1280x800 1920x1200 2560x1600}"
threads="${THREADS:-1 2}"
frames="${FRAMES:-900}"
limit_src="${LIMIT_DIR:-/work/shared/perf-limit}"
[ -d "$build" ] || cmake --preset default >/dev/null
cmake --build "$build" --target solar-cockpit render_bench content >/dev/null
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

limit=""
if [ -f "$limit_src/perf_limit.cpp" ]; then
  # Its folder may be read-only: built from a copy inside the build folder.
  mkdir -p "$build/perf-limit"
  cp "$limit_src/perf_limit.cpp" "$limit_src/build.sh" "$build/perf-limit/"
  bash "$build/perf-limit/build.sh" >/dev/null
  limit="$build/perf-limit/perf_limit"
fi

for t in $threads; do
  for size in $sizes; do
    rm -f "$out/planet.txt" "$out/window.txt"
    xvfb-run -a -s "-screen 0 2600x1700x24" env LP_NUM_THREADS="$t" \
      SC_FRAME_LOG="$out/log.tsv" "$build/src/app/solar-cockpit" --window "$size" \
      --input bench/frames/visit.txt --frames "$frames" --seed 1 --data-dir "$out"
    python3 bench/frames/summary.py "$out/log.tsv" "$size/$t"
    if [ -n "$limit" ]; then
      SDL_VIDEODRIVER=offscreen LP_NUM_THREADS="$t" "$limit" --malloc-tune --size "$size" \
        --frames 100 --warmup 20 --rounds 1 --variants A | grep "^RESULT.*variant=A" |
        sed "s|^|$size/$t limit: |"
    fi
  done
done
# The heaviest frame against the limit, interleaved, at the shipped size with two threads.
for round in 1 2; do
  LP_NUM_THREADS=2 "$build/bench/render/render_bench" --frames 100 | grep "^ours: frame" |
    sed "s|^|render_bench $round: |"
  [ -n "$limit" ] && SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "$limit" --malloc-tune \
    --frames 100 --warmup 20 --rounds 1 --variants A | grep "^RESULT.*variant=A" |
    sed "s|^|limit $round: |"
done
