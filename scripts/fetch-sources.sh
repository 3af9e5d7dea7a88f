#!/usr/bin/env bash
# Fetches Debian's source packages of the libraries the web and Windows builds compile themselves
# (Debian has no wasm or MinGW builds of them), once, into a cache outside the clone.
# Usage: scripts/fetch-sources.sh SOURCE-PACKAGE...   (e.g. libsdl2 freetype libepoxy)
# Prints the unpacked folders, one a line, in the order asked: "$SC_CACHE/src/NAME-VERSION".
set -euo pipefail
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
mkdir -p "$cache/src"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

fetched() { ls -d "$cache/src/$1"-*/.fetched 2>/dev/null | head -1; }

need=()
for pkg in "$@"; do
  [ -n "$(fetched "$pkg")" ] || need+=("$pkg")
done

if [ ${#need[@]} -gt 0 ]; then
  # Source entries are added only for the fetch, so the machine's apt set-up is left as it was.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    list=/etc/apt/sources.list.d/zz-solar-cockpit-src.sources
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$list" >/dev/null
  else
    list=/etc/apt/sources.list.d/zz-solar-cockpit-src.list
    grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee "$list" >/dev/null
  fi
  trap '$sudo rm -f "$list"; $sudo apt-get update -qq >/dev/null 2>&1 || true' EXIT
  $sudo apt-get update -qq >/dev/null
  for pkg in "${need[@]}"; do
    work="$(mktemp -d "$cache/src/.fetch.XXXXXX")"
    chmod 755 "$work" # apt's download user writes there
    # A missing Debian part (libepoxy's) fails the fetch; the release tarball is what counts.
    (cd "$work" && apt-get source -qq --download-only "$pkg" >/dev/null 2>&1) || true
    dsc="$(ls "$work"/*.dsc 2>/dev/null | head -1)"
    if [ -z "$dsc" ] || ! ls "$work"/*.orig.tar.* >/dev/null 2>&1; then
      echo "fetch-sources: could not download the source of $pkg" >&2
      exit 1
    fi
    version="$(awk '/^Version:/ {print $2; exit}' "$dsc")"
    # Debian's patches are build fixes; a package whose Debian part did not arrive is used as
    # released.
    if ! (cd "$work" && dpkg-source -x "$dsc" unpacked >/dev/null 2>&1); then
      rm -rf "$work/unpacked" && mkdir -p "$work/unpacked"
      for t in "$work"/*.orig.tar.*; do
        case "$t" in *.asc) continue ;; esac
        tar -xf "$t" -C "$work/unpacked" --strip-components=1
      done
    fi
    dest="$cache/src/$pkg-${version//[:~]/_}"
    rm -rf "$dest"
    mv "$work/unpacked" "$dest"
    rm -rf "$work"
    touch "$dest/.fetched"
  done
fi

for pkg in "$@"; do
  dirname "$(fetched "$pkg")"
done
