#!/usr/bin/env bash
# Builds SDL2 and FreeType for the browser (emscripten) from Debian's sources, once, into a
# prefix outside the clone; later runs reuse it. The prefix's key holds the source versions and
# the emcc version, so a new compiler or library gets a fresh prefix instead of a mixed one.
# Usage: scripts/deps-web.sh      Prints the prefix folder on its last line.
set -euo pipefail
. "$(dirname "$0")/lib/cached-prefix.sh"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${SC_CACHE:-/var/cache/solar-cockpit}"
jobs="${SC_JOBS:-6}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

mapfile -t srcs < <("$here/fetch-sources.sh" libsdl2 freetype)
sdl_src="${srcs[0]}"
ft_src="${srcs[1]}"
emcc_version="$(emcc -dumpversion 2>/dev/null || emcc --version | head -1 | awk '{print $NF}')"
# FreeType keeps only what the game's fonts (OpenType and TrueType) need, compiled for size: the
# page downloads the game's code before the start screen. "-sfnt2" names that set in the key.
key="$(basename "$sdl_src")_$(basename "$ft_src")_emcc-${emcc_version}-sfnt2"
prefix="$cache/web-$key"
claim_prefix "$prefix" web

# The ports of emscripten itself would download at build time; the build is offline.
emcmake cmake -S "$sdl_src" -B "$work/sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
cmake --build "$work/sdl" -j"$jobs" >&2
cmake --install "$work/sdl" >&2

# The drivers of the font formats the game ships, their helpers and the anti-aliasing renderer;
# the other drivers (Type 1, CID, PFR, Type 42, Windows FNT, PCF, BDF), the monochrome and SDF
# renderers and SVG glyphs are left out. Fonts of these formats are drawn by the same modules
# as before, so they draw the same.
cp -r "$ft_src" "$work/ft-src"
cat >"$work/ft-src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
emcmake cmake -S "$work/ft-src" -B "$work/ft" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >&2
cmake --build "$work/ft" -j"$jobs" >&2
cmake --install "$work/ft" >&2

# Written last: a prefix without it is a broken build and is made again.
touch "$prefix/.built"
echo "$prefix"
