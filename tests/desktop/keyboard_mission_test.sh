#!/usr/bin/env bash
# A child without a mouse plays the first mission in a real window: the example's Tab and Space
# presses, delivered as the window's keys, win it and answer its question right, as the two
# stars the game keeps show.
# Usage: keyboard_mission_test.sh BUILD_DIR SOURCE_DIR   (exit 77: Xvfb missing, skipped)
set -euo pipefail
game="$1/src/app/solar-cockpit"
script="$2/examples/keyboard_mission.txt"
command -v xvfb-run >/dev/null || exit 77
work="$(mktemp -d)"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/system_leaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
if grep -v '^#' "$script" | grep -q pointer; then
  echo "the keyboard example uses a pointer"
  exit 1
fi
echo '{"hints_seen":1}' >"$work/guide.txt"
echo '{"width":1280,"height":800,"world_resolution":1}' >"$work/window.json"
LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1600x1000x24" "$game" --window 1280x800 --windowed \
  --input "$script" --frames 400 --seed 1 --data-dir "$work" >"$work/out" 2>&1 ||
  { echo "the window run failed:"; cat "$work/out"; exit 1; }
stars="$(cat "$work/stars.txt" 2>/dev/null || echo none)"
[ "$stars" = '{"red_spot":2.0}' ] ||
  { echo "the keyboard alone should win the mission and its question, stars: $stars"; exit 1; }
