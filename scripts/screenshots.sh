#!/usr/bin/env bash
# Renders the README's screenshots headless from the example input scripts.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/default}/src/app/solar-cockpit"
out=docs/screenshots
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
shot() {  # NAME SEED FRAMES [SCRIPT]
  rm -f "$data/planet.txt"
  local script=()
  [ -n "${4:-}" ] && script=(--input "examples/$4")
  "$game" --headless --seed "$2" --frames "$3" "${script[@]}" --data-dir "$data" \
    --screenshot "$out/$1.png"
}
shot start 1 5
shot solar-system 2 60 explore.txt
shot starfield-off 2 60 starfield_off.txt
shot fact-panel 2 100 fact_panel.txt
shot autopilot-earth 1 160 autopilot_earth.txt
shot saturn 9 300 autopilot_saturn.txt
shot ufo 22 540 ufo_close.txt
echo "screenshots written to $out"
