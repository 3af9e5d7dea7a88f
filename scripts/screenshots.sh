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
shot() {  # NAME SEED FRAMES [SCRIPT [WINDOW]]; $guide, when set, is the run's guide.txt, $date the day
  rm -f "$data/planet.txt" "$data/guide.txt" "$data/stars.txt" "$data/sound.json"
  [ -n "${guide:-}" ] && printf '%s\n' "$guide" >"$data/guide.txt"
  local script=() window=()
  [ -n "${4:-}" ] && script=(--input "examples/$4")
  [ -n "${5:-}" ] && window=(--window "$5")
  local day=()
  [ -n "${date:-}" ] && day=(--date "$date")
  "$game" --headless --seed "$2" --frames "$3" "${script[@]}" "${window[@]}" "${day[@]}" \
    --data-dir "$data" --screenshot "$out/$1.png"
}
shot start 1 5
shot solar-system 2 60 explore.txt
shot starfield-off 2 60 starfield_off.txt
shot fact-panel 2 100 fact_panel.txt
shot autopilot-earth 1 160 autopilot_earth.txt
shot saturn 9 300 autopilot_saturn.txt
shot ufo 22 540 ufo_close.txt
# The helpers, at 1280x800 and in a phone-sized window.
shot helpers-first-steps 1 50 explore.txt
shot helpers-body-row 1 60 helpers_body_row.txt
shot helpers-body-row-phone 1 60 helpers_body_row.txt 854x480
guide='{"hints_seen":1}' shot helpers-pluto-arrival 1 1010 helpers_pluto_arrival.txt
guide='{"hints_seen":1}' shot helpers-pluto-arrival-phone 1 1010 helpers_pluto_arrival.txt 854x480
shot helpers-help-card 1 50 helpers_help_card.txt
shot helpers-help-card-phone 1 50 helpers_help_card.txt 854x480
shot helpers-start-help 1 30 helpers_start_help.txt
shot helpers-start-help-phone 1 30 helpers_start_help.txt 854x480
shot helpers-halt-time 1 50 helpers_halt_time.txt
shot helpers-sun-arrow 1 160 helpers_sun_arrow.txt
shot helpers-time-words 1 101 helpers_time_words.txt
shot helpers-fact-card 1 1020 helpers_new_player.txt
shot helpers-fact-figures 9 360 helpers_fact_card.txt
shot helpers-fact-figures-phone 9 360 helpers_fact_card.txt 854x480
guide='{"names":1,"hints_seen":1}' shot helpers-names 1 75 helpers_names.txt
guide='{"names":1,"hints_seen":1}' shot helpers-names-phone 1 75 helpers_names.txt 854x480
# The missions: the board, a mission under way, its question answered, a certificate; then
# the same in a phone-sized window.
shot missions-board 1 60 missions_board.txt
shot missions-in-progress 1 120 missions_red_spot.txt
shot missions-question 1 320 missions_red_spot.txt
shot missions-certificate 1 280 missions_certificate.txt
guide='{"easy_reading":1,"hints_seen":1}' shot missions-easy-board 1 25 missions_easy_reading.txt
guide='{"easy_reading":1,"hints_seen":1}' shot missions-easy-goal 1 120 missions_easy_reading.txt
guide='{"easy_reading":1,"hints_seen":1}' shot missions-easy-answered 1 320 missions_easy_reading.txt
guide='{"easy_reading":1,"hints_seen":1}' shot missions-easy-board-phone 1 25 missions_easy_reading.txt 854x480
shot settings-card 1 40 settings_card.txt
shot settings-card-phone 1 40 settings_card.txt 854x480
guide='{"hints_seen":1}' shot helpers-shuttle-gauge 1 140 helpers_shuttle_gauge.txt
guide='{"hints_seen":1}' shot helpers-stealth-gauge 1 160 helpers_stealth_gauge.txt
# The gamepad's highlight on the second row (D-pad), then Pluto held with Y.
# Venus with the real motions, a few days apart: it turns backwards as it goes round.
real='{"hints_seen":1,"real_motions":1}'
date=2027-01-03 guide="$real" shot real-motions-venus-1 1 540 real_motions_venus.txt
date=2027-01-03 guide="$real" shot real-motions-venus-2 1 570 real_motions_venus.txt
date=2027-01-03 guide="$real" shot real-motions-venus-3 1 600 real_motions_venus.txt
date=2027-01-03 guide="$real" shot real-motions-date 1 60 explore.txt
date=2027-01-03 guide="$real" shot real-motions-date-phone 1 60 explore.txt 844x390
guide='{"hints_seen":1}' shot scale-card 9 40 scale_card.txt
guide='{"hints_seen":1}' shot scale-card-phone 9 40 scale_card.txt 844x390
guide='{"hints_seen":1}' shot scale-card-from-fact 9 375 scale_card_from_fact.txt
padshot="${1:-build/default}/tools/padshot/solar-padshot"
pad() {  # NAME STEPS [WINDOW]
  rm -f "$data/planet.txt"
  printf '%s\n' '{"helpers":1,"hints_seen":1}' >"$data/guide.txt"
  "$padshot" "$data" "$2" "$out/$1.png" ${3:+"$3"}
}
pad helpers-pad-highlight "rrrrrrrry.ulll"
pad helpers-pad-pluto "rrrrrrrry.ulllll$(printf 'y%.0s' $(seq 40))"
pad helpers-pad-pluto-phone "rrrrrrrry.ulllll$(printf 'y%.0s' $(seq 40))" 854x480
shot missions-board-phone 1 60 missions_board.txt 854x480
shot missions-in-progress-phone 1 120 missions_red_spot.txt 854x480
shot missions-well-done-phone 1 215 missions_red_spot.txt 854x480
shot missions-question-phone 1 250 missions_red_spot.txt 854x480
shot missions-answered-phone 1 320 missions_red_spot.txt 854x480
shot missions-certificate-phone 1 280 missions_certificate.txt 854x480
echo "screenshots written to $out"
