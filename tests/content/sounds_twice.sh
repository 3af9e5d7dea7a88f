#!/bin/sh
# Two builds of the game's sounds (every effect, both scores, a few readings) are the same
# bytes: nothing of the clock or the folder gets into a file.
# Usage: sounds_twice.sh SC_SOUNDGEN SOURCE_DIR
set -eu
# Recorded twice for real, never copied from a cache of earlier recordings.
unset SC_READINGS_CACHE
gen=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for k in 1 2; do
  mkdir -p "$work/$k"
  "$gen" --out "$work/$k" --facts "$src/content/text/facts.txt" \
    --missions "$src/content/text/missions.txt" --lexicon "$src/content/text/lexicon_en.txt" --list "$work/$k/all.list" >/dev/null
  head -n 3 "$work/$k/all.list" > "$work/$k/few.list"
  sh "$src/tools/soundgen/encode.sh" "$work/$k" "$work/$k/few.list" 2 >/dev/null
done
n=$(find "$work/1" -name '*.ogg' | wc -l)
[ "$n" -ge 20 ] || { echo "only $n Ogg files were made"; exit 1; }
diff -r "$work/1" "$work/2"
echo "$n Ogg files, byte for byte the same in two builds"
