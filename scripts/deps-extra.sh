#!/usr/bin/env bash
# Builds zlib and Nayuki's qrcodegen (C++) for the browser (emscripten) or Windows (MinGW-w64)
# from Debian's sources, once, into a prefix of their own outside the clone (the other
# libraries' prefixes stay as they are). The prefix's name holds their versions, the compiler's
# and this script's hash, so any change gives a fresh one. Its symbols carry zlib's own z_ prefix (Z_PREFIX, set in the installed
# zconf.h): FreeType, built without zlib, still holds its own copy of zlib's inflate.
# Usage: scripts/deps-extra.sh web|windows      Prints the prefix folder on its last line.
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
target="${1:-}"
case "$target" in
  web)
    cc=emcc cxx=em++ ar=emar
    cc_version="emcc-$(emcc -dumpversion 2>/dev/null || emcc --version | head -1 | awk '{print $NF}')"
    ;;
  windows)
    cc=x86_64-w64-mingw32-gcc-posix cxx=x86_64-w64-mingw32-g++-posix ar=x86_64-w64-mingw32-ar
    cc_version="mingw-$($cc -dumpfullversion)"
    ;;
  *)
    echo "usage: scripts/deps-extra.sh web|windows" >&2
    exit 2
    ;;
esac

mapfile -t srcs < <("$here/fetch-sources.sh" zlib qr-code-generator)
src="${srcs[0]}"
qr_src="${srcs[1]}"
prefix="$cache/$target-$(basename "$src")_$(basename "$qr_src")_${cc_version}_$(sha256sum "$0" | cut -c1-8)"
claim_prefix "$prefix" zlib
# The library proper, without the gz* file functions: the game inflates links, never files.
objs=()
for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
  # z_errmsg has no prefix of its own to take: renamed, as only zlib uses it.
  "$cc" -O2 -DZ_PREFIX -Dz_errmsg=sc_zlib_errmsg -I"$src" -c "$src/$f.c" -o "$work/$f.o" >&2
  objs+=("$work/$f.o")
done
mkdir -p "$prefix/include" "$prefix/lib"
"$ar" rcs "$prefix/lib/libz.a" "${objs[@]}"
cp "$src/zlib.h" "$prefix/include/"
{ printf '#ifndef Z_PREFIX\n#define Z_PREFIX\n#endif\n'; cat "$src/zconf.h"; } >"$prefix/include/zconf.h"
cp "$src/LICENSE" "$prefix/LICENSE" 2>/dev/null || true
# qrcodegen: one file of C++, as Debian's libqrcodegencpp is built.
"$cxx" -O2 -std=c++17 -c "$qr_src/cpp/qrcodegen.cpp" -o "$work/qrcodegen.o" >&2
"$ar" rcs "$prefix/lib/libqrcodegencpp.a" "$work/qrcodegen.o"
cp "$qr_src/cpp/qrcodegen.hpp" "$prefix/include/"
# Written last: a prefix without it is a broken build and is made again.
touch "$prefix/.built"
echo "$prefix"
