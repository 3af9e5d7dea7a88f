#!/bin/sh
# Records the readings of every other language (sc_soundgen's lists: one for each language
# with a voice and a catalogue) with encode.sh in that language's own espeak-ng voice, into
# readings/CODE/. A list in a script the voice cannot read is rewritten first
# (spoken_script.sh), and the rewritten text is kept beside the catalogue as po/CODE.spoken.txt
# in the content folder, so a reader can check what the voice was given. The folders of
# languages no longer read are removed.
# Usage: tools/soundgen/speak_languages.sh CONTENT_DIR LANGUAGES_INDEX JOBS
set -eu
dir=$1 index=$2 jobs=$3
here=$(cd "$(dirname "$0")" && pwd)
start=$(date +%s.%N)
keep=" "
while IFS='	' read -r code voice list; do
  keep="$keep$code "
  spoken="${list%.list}.spoken.list"
  sh "$here/spoken_script.sh" "$code" < "$list" > "$spoken"
  if ! cmp -s "$list" "$spoken"; then
    mkdir -p "$dir/po"
    cp "$spoken" "$dir/po/$code.spoken.txt"
  fi
  sh "$here/encode.sh" "$dir" "$spoken" "$jobs" "$voice"
done < "$index"
for folder in "$dir"/readings/*/; do
  [ -d "$folder" ] || continue
  code=${folder%/}
  code=${code##*/}
  case $keep in *" $code "*) ;; *) rm -rf "$folder" "$dir/po/$code.spoken.txt" ;; esac
done
end=$(date +%s.%N)
echo "speak_languages.sh: every language's readings in $(awk "BEGIN{printf \"%.1f\", $end-$start}") s"
