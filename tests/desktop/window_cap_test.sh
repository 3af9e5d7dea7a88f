#!/usr/bin/env bash
# A window grown far past any display (here 9000x9000 by xdotool on an X server with no window
# manager, the way a 32767x32767 one aborted the X present path) is held at the game's largest
# window, says so once, and the game plays on.
# Usage: window_cap_test.sh BUILD_DIR      (exit 77: Xvfb or xdotool missing, skipped)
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

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir "$work/data"
trace="$work/trace.jsonl"
"$game" --window 1280x800 --windowed --data-dir "$work/data" --trace "$trace" \
  --frames 100000000 >"$work/out" 2>&1 &
game_pid=$!
pids+=("$game_pid")
frames() { if [ -f "$trace" ]; then wc -l <"$trace"; else echo 0; fi; }
for _ in $(seq 600); do [ "$(frames)" -gt 30 ] && break; sleep 0.1; done
wid="$(xdotool search --name "Solar Cockpit" | head -n 1)"
[ -n "$wid" ] || { echo "no game window"; cat "$work/out"; exit 1; }

xdotool windowsize "$wid" 9000 9000
for _ in $(seq 100); do grep -q "kept at 8192x8192" "$work/out" && break; sleep 0.1; done
grep -q "window: 9000x9000 is larger than the game's largest window (8192x8192); kept at 8192x8192" \
  "$work/out" || { echo "no line about the cap:"; cat "$work/out"; exit 1; }
geometry="$(xdotool getwindowgeometry "$wid" | grep -o 'Geometry: [0-9x]*')"
[ "$geometry" = "Geometry: 8192x8192" ] || { echo "window after the cap: $geometry"; exit 1; }
# The game goes on drawing frames at the cap.
before="$(frames)"
for _ in $(seq 100); do [ "$(frames)" -gt $((before + 30)) ] && break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended:"; cat "$work/out"; exit 1; }
[ "$(frames)" -gt $((before + 30)) ] || { echo "no frames after the cap"; exit 1; }
[ "$(grep -c "larger than the game's largest window" "$work/out")" -eq 1 ] ||
  { echo "said more than once:"; cat "$work/out"; exit 1; }
echo "a 9000x9000 window is held at 8192x8192 and the game plays on"
