#!/usr/bin/env bash
# F11 on an X server with no window manager: nobody else resizes the window, so the game must
# fill the screen itself, and the controls along the top must answer where they are drawn.
# Usage: fullscreen_bare_x_test.sh BUILD_DIR      (exit 77: Xvfb or xdotool missing, skipped)
set -euo pipefail
game="$1/src/app/solar-cockpit"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77
work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of the window's own shape, so the picture fills it without bars.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir "$work/data"
trace="$work/trace.jsonl"
"$game" --window 1280x800 --windowed --data-dir "$work/data" --trace "$trace" \
  --frames 100000000 >"$work/out" 2>&1 &
pids+=($!)

# Waits until the last traced frame is on SCREEN; fails after 60 s.
last_screen() { tail -n 1 "$trace" 2>/dev/null | grep -o '"screen":"[a-z_]*"' || true; }
wait_for_screen() {
  for _ in $(seq 600); do
    [ "$(last_screen)" = "\"screen\":\"$1\"" ] && return 0
    sleep 0.1
  done
  echo "never reached $1; game said:"; cat "$work/out"; return 1
}
wait_for_screen rm_start
wid="$(xdotool search --name "Solar Cockpit" | head -n 1)"
[ -n "$wid" ] || { echo "no game window"; exit 1; }

# Without a window manager the keyboard follows the pointer.
xdotool mousemove --window "$wid" 100 100
xdotool key F11
for _ in $(seq 100); do
  geometry="$(xdotool getwindowgeometry "$wid" | grep -o 'Geometry: [0-9x]*')"
  [ "$geometry" = "Geometry: 1600x1000" ] && break
  sleep 0.1
done
[ "$geometry" = "Geometry: 1600x1000" ] || { echo "after F11: $geometry"; exit 1; }

# EXPLORE, then home at the top centre, at their places on the full screen (x 1.25).
click() {
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.3
  xdotool mouseup 1
}
click 800 312
wait_for_screen rm_solar_system
click 800 64
wait_for_screen rm_start
echo "fullscreen without a window manager: window 1600x1000, EXPLORE and home answer"
