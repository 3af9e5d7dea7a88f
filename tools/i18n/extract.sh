#!/bin/sh
# Writes po/solar-cockpit.pot: every text the code hands to tr(), tr_n() and tx(), with its id
# as msgctxt, then the fun facts and the missions of content/text/ (tools/i18n/content_pot.py).
# Run from anywhere; the catalogue tests fail while the template in the repository is stale.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/po/solar-cockpit.pot}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$root"
find src -name '*.cpp' -o -name '*.hpp' | LC_ALL=C sort > "$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=tr:1c,2 --keyword=tx:1c,2 \
  --keyword=tr_n:1c,2,3 --add-comments=TRANSLATORS: --sort-by-file --no-location \
  --omit-header --files-from="$tmp/files" --output="$tmp/code.pot"
python3 tools/i18n/content_pot.py content/text/facts.txt content/text/missions.txt > "$tmp/content.pot"
{
  printf '# Solar Cockpit: the texts to translate. Made by tools/i18n/extract.sh; edit the code\n'
  printf '# or content/text/ and run it again, never this file by hand.\n'
  printf 'msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n'
  cat "$tmp/code.pot" "$tmp/content.pot"
} > "$out"
