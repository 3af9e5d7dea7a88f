#!/usr/bin/env bash
# Builds libespeak-ng for Windows (MinGW-w64) from Debian's source, once, into a prefix of its
# own outside the clone, keyed by the source version, the compiler and this script: the voice
# that speaks a teacher's own missions, as Debian's library does on the Linux desktop. The
# library is compiled straight from its sources (no configure step) with the Klatt and
# speechPlayer synthesizers the readings' voice uses, without MBROLA voices, audio output or the
# asynchronous mode (the game takes the samples itself). Its voice data is Debian's
# espeak-ng-data of the same version (it is the same on every system), for the languages the
# game speaks.
# Usage: scripts/deps-espeak.sh windows      Prints the prefix folder on its last line.
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
[ "${1:-}" = windows ] || {
  echo "usage: scripts/deps-espeak.sh windows" >&2
  exit 2
}
cc=x86_64-w64-mingw32-gcc-posix cxx=x86_64-w64-mingw32-g++-posix ar=x86_64-w64-mingw32-ar
data=/usr/lib/x86_64-linux-gnu/espeak-ng-data
# The dictionaries of the game's languages (src/text/languages.cpp; Chinese is cmn).
dicts="en es fr de pl tr uk ar hi ja cmn"

src="$("$here/fetch-sources.sh" espeak-ng)"
data_version="$(dpkg-query -W -f='${Version}' espeak-ng-data)"
case "$(basename "$src")" in
  "espeak-ng-${data_version//[:~]/_}") ;;
  *)
    echo "deps-espeak: the source $(basename "$src") is not the installed data's $data_version" >&2
    exit 1
    ;;
esac
key="$(printf '%s\n' "$(basename "$src")" "$($cc -dumpfullversion)" "$dicts" \
  "$(sha256sum "$0" | cut -c1-64)" | sha256sum | cut -c1-12)"
prefix="$cache/espeak-windows-$key"
claim_prefix "$prefix" espeak
mkdir -p "$prefix/include/espeak-ng" "$prefix/lib" "$prefix/espeak-ng-data"

# A static library: the headers' dllimport would make every call look for a DLL.
for h in "$src"/src/include/espeak-ng/*.h; do
  sed 's/__declspec(dll\(im\|ex\)port)//' "$h" >"$prefix/include/espeak-ng/$(basename "$h")"
done
printf '#define PACKAGE_VERSION "%s"\n' "$(basename "$src" | sed 's/^espeak-ng-//; s/[+-].*//')" \
  >"$work/config.h"
flags=(-O2 -w -DINCLUDE_KLATT -DINCLUDE_SPEECHPLAYER -I"$work" -I"$prefix/include"
  -I"$src/src/include/compat" -I"$src/src/ucd-tools/src/include" -I"$src/src/speechPlayer/include")
echo "deps-espeak: building libespeak-ng for windows" >&2
objs=()
for f in "$src"/src/libespeak-ng/*.c "$src"/src/ucd-tools/src/*.c "$src"/src/speechPlayer/src/*.cpp; do
  o="$work/$(basename "$(dirname "$f")")-$(basename "$f").o"
  case "$f" in *.cpp) c=$cxx ;; *) c=$cc ;; esac
  "$c" "${flags[@]}" -c "$f" -o "$o" >&2 &
  objs+=("$o")
  # Two at a time: CI has two cores.
  if [ $(( ${#objs[@]} % 2 )) -eq 0 ]; then wait; fi
done
wait
"$ar" rcs "$prefix/lib/libespeak-ng.a" "${objs[@]}"

cp -r "$data/phontab" "$data/phonindex" "$data/phondata" "$data/intonations" "$data/voices" \
  "$data/lang" "$prefix/espeak-ng-data/"
for d in $dicts; do cp "$data/${d}_dict" "$prefix/espeak-ng-data/"; done
# Its licence (GPL 3) goes with the data into the game's folder.
cp "$src/COPYING" "$prefix/espeak-ng-data/COPYING"

# Written last: a prefix without it is a broken build and is made again.
touch "$prefix/.built"
echo "$prefix"
