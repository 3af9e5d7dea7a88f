#!/usr/bin/env bash
# Browser figures beside the native ones, in one run: the download before the start screen, the
# time to its first frame, and frame times in chromium on SwiftShader at 1280x800, then the
# native renderer's ordinary and heaviest frames on llvmpipe (two raster threads).
# Usage: scripts/bench-web.sh        (after scripts/web.sh --build-only)
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web && { [ -d node_modules ] || PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error; } &&
  node bench.js "$PWD/../../build/web/site")
cmake --build build/default --target render_bench >/dev/null
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"
echo "native, ordinary moment:"
build/default/bench/render/render_bench --ordinary | sed -n '2,5p'
echo "native, heaviest frame:"
build/default/bench/render/render_bench | sed -n '2,5p'
