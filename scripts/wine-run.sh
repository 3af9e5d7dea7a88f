#!/usr/bin/env bash
# Runs a Windows program under wine in the project's own wine prefix (outside the clone, made
# on first use). CMake uses this as the emulator of the Windows build: tests and the content
# generators run through it.
# Usage: scripts/wine-run.sh PROGRAM.exe ARGS...
set -euo pipefail
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
wine_version="$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' '_')"
export WINEPREFIX="${SC_WINEPREFIX:-$cache/wine-$wine_version}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/.ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  # Parallel test runs share one prefix: the first one makes it, the others wait.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.ready" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.ready"
  fi
  flock -u 9
  exec 9>&-
fi
exec wine "$@"
