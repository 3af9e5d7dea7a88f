#!/usr/bin/env bash
# Browser figures beside the native ones, in one run: the download before the start screen, the
# time to its first frame, and frame times in chromium on SwiftShader at 1280x800, then the
# native renderer's ordinary and heaviest frames on llvmpipe (two raster threads); then the
# scripted visit paced as shipped at 1280x800 and a phone's size (presents per second, median
# and p95 frame, the longest frame after the first start-screen frame).
# Usage: scripts/bench-web.sh        (after scripts/web.sh --build-only)
# Env: OTHER_SITE=DIR also plays the visit on another build's site, interleaved (an older one,
# for before and after); FRAMES (900) and ROUNDS (1) for the visit.
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web && { [ -d node_modules ] || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error; } &&
  node bench.js "$PWD/../../build/web/site")
(cd tests/web && node bench_visit.js "this=$PWD/../../build/web/site" ${OTHER_SITE:+"other=$OTHER_SITE"})
cmake --build build/default --target render_bench >/dev/null
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
echo "native, ordinary moment:"
build/default/bench/render/render_bench --ordinary | sed -n '2,5p'
echo "native, heaviest frame:"
build/default/bench/render/render_bench | sed -n '2,5p'
