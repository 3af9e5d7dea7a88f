#!/usr/bin/env bash
# CI, browser build: SDL2 and FreeType for emscripten (built once, then reused from
# /var/cache/solar-cockpit), the web build, the platform-neutral unit tests under node, and the
# page driven in Debian's chromium by puppeteer-core (npm; its own browser is not downloaded).
set -euo pipefail
cd "$(dirname "$0")/.."
t0=$(date +%s)
echo "== web: browser build, unit tests under node, the page in chromium"
jobs="${SC_JOBS:-6}"
scripts/install-deps.sh scripts/packages-web.txt
if ! command -v npm >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends npm
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# The native build makes the content and icons the page ships, and the native traces and
# pictures the browser's are compared with.
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target content icons solar-cockpit
# The teacher's page's QR libraries, copied into the site by the build.
(cd web/vendor && npm ci --no-audit --no-fund --loglevel=error)
SC_WEB_PREFIX="$(scripts/deps-web.sh | tail -1)"
export SC_WEB_PREFIX
echo "== web: build (libraries from $SC_WEB_PREFIX)"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs"
echo "== web: layers: no include runs back up (from the web build's own include lists)"
scripts/check-layers.py build/web
echo "== web: unit tests under node (without the GL, window and desktop tests: app, content, desktop, render, reliability, scene, session)"
ctest --preset web -j"$jobs" | tail -3

echo "== web: the page in chromium (puppeteer-core)"
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
(cd tests/web && SC_WEB_SITE="$PWD/../../build/web/site" \
  SC_NATIVE_GAME="$PWD/../../build/default/src/app/solar-cockpit" node --test page.test.js tabs.test.js gamepad.test.js storage.test.js sound.test.js picture.test.js weak_device.test.js teacher.test.js)
# These count the game's steps and key presses against the clock: beside eight other browsers
# at once the pacing test fell to 23 steps a second and the keyboard mission waited out its
# time, so they run after the others, one file at a time.
for t in smooth.test.js access.test.js; do
  (cd tests/web && SC_WEB_SITE="$PWD/../../build/web/site" \
    SC_NATIVE_GAME="$PWD/../../build/default/src/app/solar-cockpit" node --test "$t")
done
echo "== web: done in $(($(date +%s) - t0)) s"
