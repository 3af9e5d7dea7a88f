#!/usr/bin/env bash
# Builds the Windows game and packs it twice: a portable zip and a per-user NSIS installer,
# both in build/windows/dist/. Installs what is missing first.
# Usage: scripts/package-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh scripts/packages-windows.txt
cmake --preset windows >/dev/null
cmake --build --preset windows --target solar-cockpit
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)"
dist=build/windows/dist
name="solar-cockpit-$version-windows"
stage="$dist/$name"
rm -rf "$stage" "$dist/$name.zip" "$dist/$name-setup.exe"
mkdir -p "$stage/content"
cp build/windows/solar-cockpit.exe build/windows/solar-cockpit.ico packaging/windows/README.txt \
  "$stage/"
# The content folder is also CMake's build folder of content/; its own files stay behind.
tar -C build/windows/content --exclude=CMakeFiles --exclude='*.cmake' --exclude=.generated \
  --exclude=Makefile -cf - . | tar -C "$stage/content" -xf -
cp build/windows/content/CREDITS.md build/windows/content/fonts/OFL.txt "$stage/"
x86_64-w64-mingw32-strip "$stage/solar-cockpit.exe"
(cd "$dist" && zip -qr -X "$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DSTAGE="$(pwd)/$stage" -DOUTFILE="$(pwd)/$dist/$name-setup.exe" \
  packaging/windows/installer.nsi
echo "$dist/$name.zip"
echo "$dist/$name-setup.exe"
