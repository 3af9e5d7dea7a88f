#!/usr/bin/env bash
# Builds the third-party libraries of the Windows build (SDL2, FreeType, GoogleTest, a generated
# OpenGL 3.3 loader) with the MinGW-w64 posix toolchain, as static libraries, into a prefix
# outside the clone. The prefix is keyed by the source versions, the compiler and this script,
# and reused when its stamp (written last) is there. Prints the prefix.
# Usage: scripts/deps-windows.sh [-j N]
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
jobs=4
[ "${1:-}" = "-j" ] && jobs="$2"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"

mapfile -t srcs < <("$here/fetch-sources.sh" libsdl2 freetype)
sdl_src="${srcs[0]}"
ft_src="${srcs[1]}"
gtest_src=/usr/src/googletest
gtest_version="$(dpkg-query -W -f='${Version}' googletest)"
glad_version="$(dpkg-query -W -f='${Version}' python3-glad)"
cc_version="$(x86_64-w64-mingw32-gcc-posix -dumpfullversion)-$(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix)"
key="$(printf '%s\n' "$(basename "$sdl_src")" "$(basename "$ft_src")" "gtest-$gtest_version" \
  "glad-$glad_version" "gcc-$cc_version" "$(sha256sum "$0" "$root/cmake/toolchain-mingw-w64.cmake" | cut -c1-64)" |
  sha256sum | cut -c1-12)"
prefix="$cache/windows-$key"
claim_prefix "$prefix" windows
toolchain="$root/cmake/toolchain-mingw-w64.cmake"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSC_WINDOWS_DEPS_BUILDING=ON
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix")

build() { # NAME SOURCE CMAKE-ARGS...
  local name="$1" src="$2"
  shift 2
  echo "deps-windows: building $name" >&2
  cmake -S "$src" -B "$work/$name" "${cross[@]}" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
}

build sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_STATIC_PIC=OFF
build freetype "$ft_src" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build googletest "$gtest_src" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF

# The GL loader: generated from the Khronos registry Debian ships (no download), loaded through
# SDL once a context exists. A static libepoxy cannot be used: its per-thread tables are set up
# in DllMain, which a static library never runs, and it crashes on a second wglMakeCurrent.
echo "deps-windows: generating the OpenGL 3.3 core loader" >&2
glad --quiet --reproducible --api gl:core=3.3 --out-path "$work/glad" c >"$work/glad.log" 2>&1 ||
  { cat "$work/glad.log" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
cp -r "$work/glad/include/." "$prefix/include/"
x86_64-w64-mingw32-gcc-posix -O2 -c "$work/glad/src/gl.c" -I"$prefix/include" -o "$work/glad/gl.o"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libglad.a" "$work/glad/gl.o"

# stb's image reader and writer, compiled once as Debian's libstb is; UTF-8 paths are opened by
# their wide form.
for part in image image_write; do
  upper="$(echo "$part" | tr a-z A-Z)"
  printf '#define STB_%s_IMPLEMENTATION\n#include "stb_%s.h"\n' "$upper" "$part" >"$work/stb_$part.c"
  x86_64-w64-mingw32-gcc-posix -O2 -DSTBI_WINDOWS_UTF8 -DSTBIW_WINDOWS_UTF8 -I/usr/include/stb \
    -c "$work/stb_$part.c" -o "$work/stb_$part.o"
done
x86_64-w64-mingw32-ar rcs "$prefix/lib/libstb.a" "$work/stb_image.o" "$work/stb_image_write.o"

# Header-only libraries come from Debian's own packages; they hold no system-specific code.
for h in glm nlohmann stb; do cp -r "/usr/include/$h" "$prefix/include/"; done

touch "$prefix/.built"
echo "$prefix"
