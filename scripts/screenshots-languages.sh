#!/usr/bin/env bash
# Renders the screens a translation changes, in every language that needs its own fonts and in
# a long one, at 1280x800 and at phone size, into docs/screenshots/languages/.
# Usage: scripts/screenshots-languages.sh [BUILD_DIR] [LANG...]   (default build/default; es ar hi ja de)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/default}/src/app/solar-cockpit"
shift || true
langs=("$@")
[ ${#langs[@]} -eq 0 ] && langs=(es ar hi ja de)
out=docs/screenshots/languages
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot() { # LANG NAME SEED FRAMES SCRIPT [WINDOW]
  rm -f "$data"/*.txt "$data/sound.json"
  printf '%s\n' '{"hints_seen":1}' >"$data/guide.txt"
  local script=() window=()
  [ -n "${5:-}" ] && script=(--input "examples/$5")
  [ -n "${6:-}" ] && window=(--window "$6")
  "$game" --headless --lang "$1" --seed "$3" --frames "$4" "${script[@]}" "${window[@]}" \
    --data-dir "$data" --screenshot "$out/$1-$2${6:+-phone}.png" >/dev/null
  # 256 colours keep the text sharp at a third of the size (ImageMagick, when it is there).
  if command -v convert >/dev/null; then
    convert "$out/$1-$2${6:+-phone}.png" -dither FloydSteinberg -colors 256 \
      "PNG8:$out/$1-$2${6:+-phone}.png"
  fi
}
for l in "${langs[@]}"; do
  for w in "" 854x480; do
    shot "$l" start 1 5 "" "$w"
    shot "$l" fact-card 9 360 helpers_fact_card.txt "$w"
    shot "$l" mission-question 1 250 missions_red_spot.txt "$w"
    shot "$l" settings-card 1 40 settings_card.txt "$w"
  done
done
