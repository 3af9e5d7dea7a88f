#!/usr/bin/env bash
# CI for the Windows build, under wine on a private Xvfb display: the tests built for Windows,
# the exe's headless trace and screenshot against the Linux build's, a windowed run clicked
# into the solar system, a windowed visit's sound heard through SDL's disk driver, and the
# portable zip and the installer (silent install, the installed game from its own folder,
# silent uninstall). Third-party libraries and the wine prefix are
# cached under /var/cache/solar-cockpit and reused.
# Usage: scripts/ci-windows.sh   (after the Linux build in build/default, as .ci/run does)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"
t0=$SECONDS
say() { echo "== windows: $* ($((SECONDS - t0)) s)"; }
fail() {
  echo "ci-windows: $*" >&2
  exit 1
}

scripts/install-deps.sh
scripts/install-deps.sh scripts/packages-windows.txt
out="$(mktemp -d)"
xvfb_pid=""
game_pid=""
own_server=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$own_server" ] && wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT

# A display of our own: wine needs one even for hidden windows, and clicks must reach our game.
Xvfb -displayfd 3 -screen 0 1280x800x24 +extension GLX -nolisten tcp 3>"$out/display" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
[ -s "$out/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$out/display")"
export WINEDEBUG=-all
wine_version="$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' '_')"
export WINEPREFIX="${SC_WINEPREFIX:-${SC_CACHE:-/var/cache/solar-cockpit}/wine-$wine_version}"
export SC_WINEPREFIX="$WINEPREFIX"
wine_run() { "$root/scripts/wine-run.sh" "$@"; }
# One wine server for the whole run: hundreds of short test processes would otherwise start
# and stop it over and over, and a process that meets a server on its way out fails.
wine_run cmd /c exit 0 </dev/null >/dev/null 2>&1 # makes the prefix when it is missing
wineserver -w || true # until the server of that call is gone
# Another run's server may be up already: then it is theirs to stop.
wineserver -p && own_server=1
# Wine's system services start here, holding no pipe: they live as long as the server, and ninja
# and ctest, which run tools and tests under wine, wait until every writer of their pipes is gone.
wine_run cmd /c exit 0 </dev/null >/dev/null 2>&1

say "build (cross-compiled, third-party libraries from the cache)"
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" >"$out/build.log" || { tail -40 "$out/build.log"; exit 1; }
cmake --build --preset default --target solar-cockpit >/dev/null
exe=build/windows/solar-cockpit.exe
linux=build/default/src/app/solar-cockpit

say "tests under wine"
if ! ctest --preset windows -j "$jobs" >"$out/ctest.log" 2>&1; then
  # Under wine a test program now and then dies at start-up before printing anything (seen as
  # a failure of 0.01 s with no output). The tests that failed are run once more, alone, and
  # must pass then; if they do not, both logs are printed and the run fails.
  grep -A3 'The following tests FAILED' "$out/ctest.log"
  echo "ci-windows: running the failed tests once more"
  ctest --preset windows --rerun-failed -j 1 >"$out/ctest-rerun.log" 2>&1 ||
    { cat "$out/ctest.log" "$out/ctest-rerun.log"; exit 1; }
  tail -3 "$out/ctest-rerun.log"
fi
tail -4 "$out/ctest.log"
# The GL tests must really draw here; only the direct-EGL variant has nothing to run on.
if grep -E '\(Skipped\)' "$out/ctest.log" | grep -v 'direct_egl_context' | grep -q .; then
  grep -E '\(Skipped\)' "$out/ctest.log"
  fail "tests skipped under wine"
fi

say "headless trace and screenshot against the Linux build"
script=tests/reliability/scripts/five_minutes.txt
for sys in linux windows; do mkdir -p "$out/$sys"; done
"$linux" --headless --frames 1800 --seed 3 --input "$script" --data-dir "$out/linux" \
  --trace "$out/linux.jsonl"
wine_run "$exe" --headless --frames 1800 --seed 3 --input "$script" --data-dir "$out/windows" \
  --trace "$out/windows.jsonl"
scripts/compare-traces.py "$out/linux.jsonl" "$out/windows.jsonl"
# First runs (no settings yet), as the installed game's below is.
mkdir -p "$out/linux-shot" "$out/windows-shot"
"$linux" --headless --frames 120 --seed 7 --input examples/explore.txt \
  --data-dir "$out/linux-shot" --screenshot "$out/linux.png"
wine_run "$exe" --headless --frames 120 --seed 7 --input examples/explore.txt \
  --data-dir "$out/windows-shot" --screenshot "$out/windows.png"
differing="$(compare -metric AE "$out/linux.png" "$out/windows.png" null: 2>&1 || true)"
echo "screenshots: $differing differing pixels"
[ "$differing" = "0" ] || fail "the Windows screenshot differs from the Linux one"

say "settings in a folder named beyond ASCII, replaced on the second run"
data="$out/Zoë Łukasz 学生"
mkdir -p "$data"
for run in 1 2; do
  wine_run "$exe" --headless --frames 20 --seed 1 --input examples/explore.txt --data-dir "$data"
done
grep -q '"starfield":1' "$data/planet.txt" || fail "no settings written in $data"
# The lock file that two copies saving at once take turns on stays; no temporary may.
stray="$(ls -A "$data" | grep -vx -e planet.txt -e .solar-cockpit.lock || true)"
[ -z "$stray" ] || fail "stray files beside planet.txt: $stray"

say "the Windows branch: ENABLE UFOs enables them at once"
printf '10 pointer_down 0 640 628\n12 pointer_up 0\n' >"$out/ufos.txt"
mkdir -p "$out/ufos"
wine_run "$exe" --headless --frames 20 --seed 1 --input "$out/ufos.txt" --data-dir "$out/ufos" \
  --trace "$out/ufos.jsonl"
tail -1 "$out/ufos.jsonl" | grep -q '"enable_ufos":1' || fail "ENABLE UFOs did not enable them"

say "a window, a click on EXPLORE"
# Fifteen seconds of frames, then the game ends by itself.
wine_run "$exe" --window 1280x800 --frames 450 --data-dir "$out/windowed" \
  --trace "$out/windowed.jsonl" >"$out/windowed.log" 2>&1 &
game_pid=$!
wid=""
for _ in $(seq 100); do
  wid="$(xdotool search --onlyvisible --name '^Solar Cockpit$' 2>/dev/null | head -1 || true)"
  [ -n "$wid" ] && grep -q '"screen":"rm_start"' "$out/windowed.jsonl" 2>/dev/null && break
  sleep 0.2
done
[ -n "$wid" ] || fail "no game window appeared"
sleep 1
import -window root "$out/window-start.png"
# EXPLORE sits at (640, 250) of the 1280x800 screen, which the window shows one to one.
xdotool mousemove --window "$wid" 640 250 mousedown 1
sleep 0.2
xdotool mouseup 1
for _ in $(seq 50); do
  grep -q '"screen":"rm_solar_system"' "$out/windowed.jsonl" && break
  sleep 0.2
done
sleep 1
import -window root "$out/window-solar-system.png"
grep -q '"screen":"rm_solar_system"' "$out/windowed.jsonl" ||
  fail "the click on EXPLORE did not reach the solar system"
changed="$(compare -metric AE -fuzz 10% "$out/window-start.png" "$out/window-solar-system.png" \
  null: 2>&1 || true)"
[ "${changed%%.*}" -gt 100000 ] || fail "the window still shows the start screen"
wait "$game_pid" || fail "the windowed game ended with status $?"
game_pid=""
mkdir -p build/windows/ci
cp "$out/window-start.png" "$out/window-solar-system.png" build/windows/ci/

say "sound: a visit in a window, heard through SDL's disk audio driver"
# The mixed output must sound at the button, the shot and the fact read aloud, and be silent
# between them (scripts/sound-heard.py says which event was missed). Kept for listening.
python3 scripts/sound-heard.py --wrapper "$root/scripts/wine-run.sh" --keep build/windows/ci/sound \
  "$exe" || fail "the Windows build's sound is not heard where it is due"

say "zip and installer"
mapfile -t packages < <(scripts/package-windows.sh | tail -2)
zip="${packages[0]}"
setup="${packages[1]}"
unzip -l "$zip" >"$out/zip.txt"
for f in solar-cockpit.exe README.txt CREDITS.md OFL.txt content/images/ content/fonts/; do
  grep -q "/$f" "$out/zip.txt" || fail "no $f in $zip"
done
user_dir="$(winepath -u 'C:\users' 2>/dev/null)/$(whoami)"
installed="$user_dir/AppData/Local/Programs/Solar Cockpit"
menu="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Solar Cockpit"
appdata="$user_dir/AppData/Roaming/Solar Cockpit/solar-cockpit"
rm -rf "$appdata"
wine_run "$setup" /S
[ -f "$installed/solar-cockpit.exe" ] || fail "nothing installed in $installed"
[ -f "$menu/Solar Cockpit.lnk" ] || fail "no Start-menu shortcut"
# From its own folder, with no hint where the content is, and the settings in %APPDATA%.
(cd "$out" && wine_run "$(winepath -w "$installed/solar-cockpit.exe")" --headless --frames 120 --seed 7 \
  --input "$root/examples/explore.txt" --screenshot "$out/installed.png" >"$out/installed.log" 2>&1)
differing="$(compare -metric AE "$out/linux.png" "$out/installed.png" null: 2>&1 || true)"
[ "$differing" = "0" ] || { cat "$out/installed.log"; fail "the installed game draws differently ($differing)"; }
[ -f "$appdata/planet.txt" ] || fail "the installed game kept no settings in %APPDATA%"
wine_run "$(winepath -w "$installed/uninstall.exe")" /S
# The uninstaller runs on from a copy of itself, so its end shows only in what it removes.
for _ in $(seq 100); do [ -e "$installed" ] || break; sleep 0.2; done
[ ! -e "$installed" ] || fail "the uninstaller left $installed"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder"
! wine_run reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\SolarCockpit' \
  >/dev/null 2>&1 || fail "the uninstaller left its registry entry"
say "done: $(du -h "$zip" | cut -f1) zip, $(du -h "$setup" | cut -f1) installer"
