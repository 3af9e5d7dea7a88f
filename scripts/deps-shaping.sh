#!/usr/bin/env bash
# Builds HarfBuzz and FriBidi for the browser (emscripten) or Windows (MinGW) from Debian's
# sources, once, into a prefix outside the clone keyed by the source versions, the compiler and
# this script; later runs reuse it. Each is compiled straight from its sources (HarfBuzz's
# one-file build, FriBidi's library with its tables as released), which needs no cross set-up.
# Usage: scripts/deps-shaping.sh web|windows      Prints the prefix folder on its last line.
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
target="${1:?usage: deps-shaping.sh web|windows}"

mapfile -t srcs < <("$here/fetch-sources.sh" harfbuzz fribidi)
hb_src="${srcs[0]}"
fb_src="${srcs[1]}"
case "$target" in
  web)
    cc=emcc cxx=em++ ar=emar
    # One thread in the browser: no atomics or locks.
    flags=(-O2 -DHB_NO_MT)
    version="$(emcc -dumpversion 2>/dev/null || emcc --version | head -1 | awk '{print $NF}')"
    ;;
  windows)
    cc=x86_64-w64-mingw32-gcc-posix cxx=x86_64-w64-mingw32-g++-posix ar=x86_64-w64-mingw32-ar
    flags=(-O2)
    version="$($cc -dumpfullversion)"
    ;;
  *)
    echo "deps-shaping: the target is web or windows, not $target" >&2
    exit 2
    ;;
esac
key="$(printf '%s\n' "$(basename "$hb_src")" "$(basename "$fb_src")" "$target" "$cc-$version" \
  "$(sha256sum "$0" | cut -c1-64)" | sha256sum | cut -c1-12)"
prefix="$cache/shaping-$target-$key"
claim_prefix "$prefix" shaping
mkdir -p "$prefix/include/harfbuzz" "$prefix/include/fribidi" "$prefix/lib"

echo "deps-shaping: building HarfBuzz for $target" >&2
$cxx "${flags[@]}" -std=c++11 -fno-exceptions -fno-rtti -c "$hb_src/src/harfbuzz.cc" \
  -o "$work/harfbuzz.o"
$ar rcs "$prefix/lib/libharfbuzz.a" "$work/harfbuzz.o"
cp "$hb_src"/src/hb.h "$hb_src"/src/hb-*.h "$prefix/include/harfbuzz/"

echo "deps-shaping: building FriBidi for $target" >&2
fb_version="$(basename "$fb_src" | sed 's/^fribidi-//; s/-.*//')"
IFS=. read -r major minor micro <<<"$fb_version"
sed -e "s/@PACKAGE@/fribidi/; s/@PACKAGE_NAME@/GNU FriBidi/; s/@PACKAGE_BUGREPORT@//" \
  -e "s/@FRIBIDI_VERSION@/$fb_version/; s/@FRIBIDI_MAJOR_VERSION@/$major/" \
  -e "s/@FRIBIDI_MINOR_VERSION@/$minor/; s/@FRIBIDI_MICRO_VERSION@/$micro/" \
  -e "s/@FRIBIDI_INTERFACE_VERSION@/4/g; s/@SIZEOF_INT@/4/; s/@FRIBIDI_MSVC_BUILD_PLACEHOLDER@//" \
  "$fb_src/lib/fribidi-config.h.in" >"$prefix/include/fribidi/fribidi-config.h"
objs=()
for c in "$fb_src"/lib/*.c; do
  o="$work/$(basename "$c" .c).o"
  $cc "${flags[@]}" -DFRIBIDI_LIB_STATIC -DSTDC_HEADERS=1 -DHAVE_STRING_H=1 -DHAVE_STDLIB_H=1 \
    -DHAVE_MEMORY_H=1 -DHAVE_STRINGIZE=1 -DHAVE_MEMSET=1 -DHAVE_MEMMOVE=1 -DHAVE_STDINT_H=1 -I"$prefix/include/fribidi" -I"$fb_src/lib" -c "$c" -o "$o"
  objs+=("$o")
done
$ar rcs "$prefix/lib/libfribidi.a" "${objs[@]}"
cp "$fb_src"/lib/fribidi*.h "$prefix/include/fribidi/"

# Written last: a prefix without it is a broken build and is made again.
touch "$prefix/.built"
echo "$prefix"
