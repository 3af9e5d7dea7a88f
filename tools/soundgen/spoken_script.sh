#!/bin/sh
# Rewrites a reading list ("FILE<tab>TEXT" lines, stdin to stdout) into the script a language's
# espeak-ng voice can read: Japanese kanji into hiragana with kakasi (the voice reads kana only),
# Chinese characters into pinyin with tone numbers (tools/soundgen/pinyin.js; the
# cmn-latn-pinyin voice reads pinyin only). Every other language passes through unchanged.
# pinyin-pro is installed once, by its version, outside the clone (SC_CACHE_DIR, by default
# /var/cache/solar-cockpit, as the other third-party builds are).
# Usage: spoken_script.sh CODE < LIST > LIST
set -eu
pinyin_pro=3.29.4
case $1 in
  ja) exec kakasi -i utf8 -o utf8 -JH ;;
  zh*)
    modules=${SC_CACHE_DIR:-/var/cache/solar-cockpit}/npm-pinyin-pro-$pinyin_pro
    if [ ! -f "$modules/node_modules/pinyin-pro/package.json" ]; then
      mkdir -p "$modules"
      npm install --prefix "$modules" --no-audit --no-fund --no-save --loglevel=error \
        "pinyin-pro@$pinyin_pro" >&2
    fi
    NODE_PATH="$modules/node_modules" exec node "$(dirname "$0")/pinyin.js"
    ;;
  *) exec cat ;;
esac
