#!/usr/bin/env bash
# Builds the Ogg Opus decoder (libogg, libopus, opusfile) for the browser (emscripten) or
# Windows (MinGW-w64) from Debian's sources, once, into a prefix of its own outside the clone,
# keyed by the source versions, the compiler and this script. Each library is compiled straight
# from its source lists (no configure step, which cross builds would need set up): libopus in
# floating point with C99 arrays for its scratch, opusfile without its http part.
# Usage: scripts/deps-opus.sh web|windows      Prints the prefix folder on its last line.
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
target="${1:-}"
case "$target" in
  web)
    cc=emcc ar=emar
    cc_version="emcc-$(emcc -dumpversion 2>/dev/null || emcc --version | head -1 | awk '{print $NF}')"
    ;;
  windows)
    cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar
    cc_version="mingw-$($cc -dumpfullversion)"
    ;;
  *)
    echo "usage: scripts/deps-opus.sh web|windows" >&2
    exit 2
    ;;
esac

mapfile -t srcs < <("$here/fetch-sources.sh" libogg opus opusfile)
ogg_src="${srcs[0]}" opus_src="${srcs[1]}" of_src="${srcs[2]}"
key="$(printf '%s\n' "$(basename "$ogg_src")" "$(basename "$opus_src")" "$(basename "$of_src")" \
  "$target" "$cc_version" "$(sha256sum "$0" | cut -c1-64)" | sha256sum | cut -c1-12)"
prefix="$cache/opus-$target-$key"
claim_prefix "$prefix" opus
mkdir -p "$prefix/include/ogg" "$prefix/include/opus" "$prefix/lib"

# A source list of one of libopus's make fragments, e.g. "CELT_SOURCES" from celt_sources.mk.
mk_list() {
  sed -n "/^$2 = /,/^\$/p" "$opus_src/$1" | sed '1s/^[A-Z_0-9]* = //; s/\\$//' | tr -s ' \n' '\n' |
    grep '\.c$'
}

compile_all() { # LIBRARY SOURCE-DIR FLAGS... -- FILES...
  local lib="$1" dir="$2" flags=() objs=() f o
  shift 2
  while [ "$1" != "--" ]; do flags+=("$1") && shift; done
  shift
  for f in "$@"; do
    o="$work/$lib-$(echo "$f" | tr / _).o"
    "$cc" -O2 -w "${flags[@]}" -c "$dir/$f" -o "$o" >&2 &
    objs+=("$o")
    # Two at a time: CI has two cores.
    if [ $(( ${#objs[@]} % 2 )) -eq 0 ]; then wait; fi
  done
  wait
  "$ar" rcs "$prefix/lib/$lib.a" "${objs[@]}"
}

echo "deps-opus: building libogg for $target" >&2
sed -e 's/@INCLUDE_INTTYPES_H@/0/; s/@INCLUDE_STDINT_H@/1/; s/@INCLUDE_SYS_TYPES_H@/0/' \
  -e 's/@SIZE16@/int16_t/; s/@USIZE16@/uint16_t/; s/@SIZE32@/int32_t/; s/@USIZE32@/uint32_t/' \
  -e 's/@SIZE64@/int64_t/; s/@USIZE64@/uint64_t/' \
  "$ogg_src/include/ogg/config_types.h.in" >"$prefix/include/ogg/config_types.h"
cp "$ogg_src"/include/ogg/ogg.h "$ogg_src"/include/ogg/os_types.h "$prefix/include/ogg/"
compile_all libogg "$ogg_src" -I"$prefix/include" -- src/bitwise.c src/framing.c

echo "deps-opus: building libopus for $target" >&2
opus_version="$(basename "$opus_src" | sed 's/^opus-//; s/-.*//')"
mapfile -t opus_files < <(mk_list celt_sources.mk CELT_SOURCES; mk_list silk_sources.mk SILK_SOURCES
  mk_list silk_sources.mk SILK_SOURCES_FLOAT; mk_list opus_sources.mk OPUS_SOURCES
  mk_list opus_sources.mk OPUS_SOURCES_FLOAT)
compile_all libopus "$opus_src" -DOPUS_BUILD -DVAR_ARRAYS -DHAVE_LRINTF -DHAVE_LRINT \
  -DPACKAGE_VERSION="\"$opus_version\"" -I"$opus_src/include" -I"$opus_src/celt" \
  -I"$opus_src/silk" -I"$opus_src/silk/float" -- "${opus_files[@]}"
cp "$opus_src"/include/*.h "$prefix/include/opus/"

echo "deps-opus: building opusfile for $target" >&2
compile_all libopusfile "$of_src" -DOP_DISABLE_HTTP -I"$prefix/include" -I"$prefix/include/opus" \
  -I"$of_src/include" -- src/info.c src/internal.c src/opusfile.c src/stream.c
cp "$of_src/include/opusfile.h" "$prefix/include/opus/"
for lib in libogg:"$ogg_src" libopus:"$opus_src" opusfile:"$of_src"; do
  cp "${lib#*:}/COPYING" "$prefix/COPYING.${lib%%:*}"
done

# Written last: a prefix without it is a broken build and is made again.
touch "$prefix/.built"
echo "$prefix"
