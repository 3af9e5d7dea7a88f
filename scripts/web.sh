#!/usr/bin/env bash
# Builds the browser version and serves it on this machine; open the address it prints.
# Usage: scripts/web.sh [--build-only] [PORT]     (default port 8080)
# The finished site is build/web/site: copy that folder to any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
[ "${1:-}" = "--build-only" ] && { build_only=1; shift; }
port="${1:-8080}"

scripts/install-deps.sh
scripts/install-deps.sh scripts/packages-web.txt
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
jobs="${SC_JOBS:-6}"

# The content and the icons are made by native tools, so the native build comes first.
cmake --preset default >/dev/null
cmake --build --preset default -j"$jobs" --target content icons
# The teacher's page's QR libraries, copied into the site by the build.
(cd web/vendor && npm ci --no-audit --no-fund --loglevel=error)
SC_WEB_PREFIX="$(scripts/deps-web.sh | tail -1)"
export SC_WEB_PREFIX
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target solar-cockpit-web web_offline

[ "$build_only" = 1 ] && exit 0
echo
echo "Solar Cockpit is served at:  http://localhost:$port/"
echo "(Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
