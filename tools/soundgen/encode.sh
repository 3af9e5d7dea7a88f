#!/bin/sh
# Packs what sc_soundgen made: the effects and score loops to Ogg Vorbis, and every text of
# readings.list spoken by espeak-ng and packed as Ogg Opus (pack_speech). A recording already there is kept
# while its text is spoken the same way (its name is the shown text's hash; a list beside
# READINGS_LIST keeps the spoken form each was made from, so a lexicon change records that text
# again);
# recordings no text needs are removed.
# Usage: tools/soundgen/encode.sh CONTENT_DIR READINGS_LIST JOBS
#        (or, for one reading: encode.sh --one CONTENT_DIR "FILE<tab>TEXT")
#        encode.sh CONTENT_DIR READINGS_LIST JOBS VOICE records only the list's readings, in
#        another language's espeak-ng voice, into the folder its file names give.
# With SC_READINGS_CACHE set to a folder, a recording made before (on any clone) of the same
# spoken line in the same voice by this same script is copied from there instead of spoken
# again: it is keyed by a hash of all three.
set -eu

# Each Ogg stream's serial number comes from its file's name, not from the clock: two builds of
# the same sounds are the same bytes.
serial() {
  echo $(( $(printf '%s' "$1" | cksum | cut -d ' ' -f 1) % 2147483647 ))
}

voice() {
  # The settings here are part of every recording's name (k_reading_voice): change both.
  espeak-ng -v "${SC_VOICE:-en-gb}+robosoft" -s 150 -p 35 "$@"
}

# Speech at 24 kbit/s in Opus is clearer than Vorbis at its lowest quality and smaller. The
# voice's loudest samples are brought down to about -3 dBFS first, so the codec's overshoot
# never reaches full scale, and it fades in and out over 10 ms, so no reading starts or ends on a
# click. (The game decodes it at 48 kHz and brings it to its mixer's rate.)
pack_speech() { # WAV SERIAL OUT
  peak=$(sox "$1" -n stat 2>&1 | awk '/^Maximum amplitude/ {hi=$3} /^Minimum amplitude/ {lo=-$3}
    END {print (hi > lo ? hi : lo)}')
  gain=$(awk -v p="$peak" 'BEGIN {printf "%.4f", (p > 0.7 ? 0.7 / p : 1)}')
  # -R: sox dithers with a fixed seed, so two builds give the same bytes.
  sox -R "$1" "$1.shaped.wav" vol "$gain" fade t 0.01 -0 0.01
  opusenc --quiet --bitrate 24 --speech --padding 0 --serial "$2" "$1.shaped.wav" "$3"
  rm -f "$1.shaped.wav"
}

if [ "$1" = "--one" ]; then
  dir=$2 line=$3
  file=${line%%"	"*}
  text=${line#*"	"}
  scratch="$dir/$file.part"
  cache=${SC_READINGS_CACHE:-}
  key=$({ espeak-ng --version; printf '%s\n%s\n' "${SC_VOICE:-en-gb}" "$line"; cat "$0"; } | cksum |
    tr ' ' '-')
  if [ -n "$cache" ] && [ -f "$cache/$key.ogg" ]; then
    cp "$cache/$key.ogg" "$scratch.ogg"
    mv "$scratch.ogg" "$dir/$file"
    exit 0
  fi
  printf '%s\n' "$text" > "$scratch.txt"
  voice -f "$scratch.txt" -w "$scratch.wav"
  pack_speech "$scratch.wav" "$(serial "$file")" "$scratch.ogg"
  if [ -n "$cache" ] && mkdir -p "$cache" 2>/dev/null; then
    cp "$scratch.ogg" "$cache/$key.ogg.$$" && mv "$cache/$key.ogg.$$" "$cache/$key.ogg" || true
  fi
  mv "$scratch.ogg" "$dir/$file"
  rm -f "$scratch.txt" "$scratch.wav"
  exit 0
fi

dir=$1 list=$2 jobs=$3
start=$(date +%s.%N)
if [ $# -ge 4 ]; then
  export SC_VOICE="$4"
fi
# The folder the list's recordings go to: readings/, or readings/CODE/ for another language.
sub=$(sed -n '1{s/	.*//;p;}' "$list")
sub=${sub%/*}
[ -n "$sub" ] || sub=readings
# The effects and scores are packed once, with the English readings.
if [ $# -lt 4 ]; then
for wav in "$dir"/sounds/mus_*.wav; do
  oggenc -Q -q 1 -s "$(serial "${wav##*/}")" -o "${wav%.wav}.ogg" "$wav"
  rm -f "$wav"
done
# Effects at a higher quality than the scores: they are short, loud and heard alone, and their
# fade-ins must stay clean. A WAV left by an older build under the same name goes too.
for wav in "$dir"/sounds/*.effect.wav; do
  [ -e "$wav" ] || continue
  base=${wav%.effect.wav}
  oggenc -Q -q 6 -s "$(serial "${base##*/}")" -o "$base.ogg" "$wav"
  rm -f "$wav" "$base.wav"
done
fi

mkdir -p "$dir/$sub"
rm -f "$dir/$sub"/*.part*
# Only the texts without a recording of exactly this spoken form yet.
# (Named for the codec: recordings an older build packed as Vorbis are all made again.)
recorded="${list%.list}.opus-recorded"
missing=$(mktemp)
trap 'rm -f "$missing"' EXIT
while IFS= read -r line; do
  if [ -f "$dir/${line%%"	"*}" ] && grep -qxF -- "$line" "$recorded" 2>/dev/null; then
    continue
  fi
  printf '%s\n' "$line"
done < "$list" > "$missing"
tr '\n' '\0' < "$missing" | xargs -0 -r -n 1 -P "$jobs" "$0" --one "$dir"
cp "$list" "$recorded"

# Recordings of texts that changed or went away.
for ogg in "$dir/$sub"/*.ogg; do
  [ -e "$ogg" ] || continue
  grep -q "^$sub/${ogg##*/}	" "$list" || rm -f "$ogg"
done
end=$(date +%s.%N)
echo "encode.sh: $sub: $(wc -l < "$missing") readings recorded, $(awk "BEGIN{printf \"%.1f\", $end-$start}") s"
