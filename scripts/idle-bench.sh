#!/usr/bin/env bash
# CPU seconds a second that the game and the X server spend on a start screen left alone, and
# in paced play (bench/frames/visit.txt from its sixth second on), in a real window under Xvfb
# with llvmpipe: with still frames skipped as shipped, and drawn every frame (SC_DRAW_STILL=1),
# interleaved round by round. A benchmark, not a timed test; CI does not run it.
# Usage: scripts/idle-bench.sh [BUILD_DIR]   (SIZES, THREADS, ROUNDS, CORES override)
set -euo pipefail
build=${1:-build/default}
sizes=${SIZES:-1280x800 1920x1200}
threads=${THREADS:-2}
rounds=${ROUNDS:-2}
cores=${CORES:-2-5}
game="$build/src/app/solar-cockpit"
out=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$out"' EXIT

display=:$((90 + RANDOM % 100))
taskset -c "$cores" Xvfb "$display" -screen 0 2600x1700x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1

ticks() {  # user + system clock ticks of a process, threads included
  awk '{print $14 + $15}' "/proc/$1/stat"
}
hz=$(getconf CLK_TCK)

# One run: MODE still|every, WHAT idle|play; prints CPU seconds a second of the game and of X.
measure() {
  local size=$1 t=$2 mode=$3 what=$4
  local env_still=() input=() from=4 span=8
  [ "$mode" = every ] && env_still=(SC_DRAW_STILL=1)
  if [ "$what" = play ]; then input=(--input bench/frames/visit.txt); from=6; fi
  rm -rf "$out/dd" && mkdir "$out/dd"
  env DISPLAY="$display" SDL_AUDIODRIVER=dummy LP_NUM_THREADS="$t" "${env_still[@]}" taskset -c "$cores" \
    "$game" --window "$size" --seed 1 --data-dir "$out/dd" --frames $(((from + span + 2) * 30)) \
    "${input[@]}" &
  local pid=$!
  sleep "$from"
  local g0 x0 g1 x1
  g0=$(ticks "$pid"); x0=$(ticks "$xpid")
  sleep "$span"
  g1=$(ticks "$pid"); x1=$(ticks "$xpid")
  wait "$pid"
  awk -v g=$((g1 - g0)) -v x=$((x1 - x0)) -v s="$span" -v hz="$hz" \
    -v label="$size/$t $what $mode" \
    'BEGIN { printf "%s: game %.3f, X %.3f CPU s/s\n", label, g / hz / s, x / hz / s }'
}

for round in $(seq "$rounds"); do
  for t in $threads; do
    for size in $sizes; do
      for what in idle play; do
        for mode in still every; do
          measure "$size" "$t" "$mode" "$what"
        done
      done
    done
  done
done
