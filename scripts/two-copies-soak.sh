#!/usr/bin/env bash
# Two copies of the game on one data folder, each winning a star of its own at the same moment,
# RUNS times: after every run stars.txt must hold both stars, and planet.txt the larger UFO
# score of the two. A run that loses either fails the script with its folder kept.
# Usage: scripts/two-copies-soak.sh [RUNS] [GAME]   (defaults: 300, build/default's game)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-300}"
game="${2:-build/default/src/app/solar-cockpit}"
[ -x "$game" ] || { echo "two-copies-soak: no game at $game (build it first)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A teacher's level of two missions met by halting time; each copy picks its own from the
# board on the start screen (the fourth level's tab, then the first or second row) and halts.
mission() {
  printf 'mission %s\nname %s\ngoal Halt time\ncheck time_stopped\n' "$1" "$2"
  printf 'done Time stops in the game, never in space.\nquestion Can time stop in space?\n'
  printf 'right No\nwrong Yes\nwrong At night\nwhy Time runs on everywhere in space.\n'
}
{
  echo "level Two copies"
  mission copy_a "Copy A halts time"
  mission copy_b "Copy B halts time"
} >"$work/my_missions.txt"
script() {
  printf '3 pointer_down 0 90 60\n4 pointer_up 0\n8 pointer_down 0 316 170\n9 pointer_up 0\n'
  printf '13 pointer_down 0 194 %s\n14 pointer_up 0\n%s key_down 0\n%s key_up 0\n' "$1" "$2" "$(($2 + 1))"
}

lost=0
for ((run = 1; run <= runs; run++)); do
  d="$work/run"
  rm -rf "$d" && mkdir -p "$d"
  cp "$work/my_missions.txt" "$d/"
  echo '{"hints_seen":1}' >"$d/guide.txt"
  # Each copy also carries a UFO score of its own into the folder, the larger one last.
  printf '{"enable_ufos":1.0,"starfield":1.0,"cockpit":0.0,"ufo_count":%s}' $((run % 7)) >"$d/planet.txt"
  # The copies halt time a frame or two apart, so their saves cross in every order.
  script 245 $((30 + run % 3)) >"$work/a.txt"
  script 289 30 >"$work/b.txt"
  "$game" --headless --seed "$run" --frames 60 --input "$work/a.txt" --data-dir "$d" >"$work/a.log" 2>&1 &
  a=$!
  "$game" --headless --seed "$run" --frames 60 --input "$work/b.txt" --data-dir "$d" >"$work/b.log" 2>&1 &
  b=$!
  wait "$a" && wait "$b" || { echo "run $run: a copy failed"; cat "$work/a.log" "$work/b.log"; exit 1; }
  stars="$(cat "$d/stars.txt" 2>/dev/null || true)"
  if [[ "$stars" != *'"copy_a":1'* || "$stars" != *'"copy_b":1'* ]]; then
    lost=$((lost + 1))
    keep="$(mktemp -d)"
    cp -r "$d/." "$keep/"
    echo "run $run: stars.txt holds $stars (folder kept in $keep)"
  fi
  grep -q "\"ufo_count\":$((run % 7))" "$d/planet.txt" ||
    { echo "run $run: planet.txt lost the UFO score: $(cat "$d/planet.txt")"; lost=$((lost + 1)); }
done
echo "two-copies-soak: $runs runs, $lost lost"
[ "$lost" -eq 0 ]
