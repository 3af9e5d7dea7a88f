#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format 14 makes of it with the repo's
# .clang-format; prints each such file. Fix with: clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format)"
bad=0
while IFS= read -r -d '' f; do
  if ! "$format" --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "check-format: $f is not as clang-format makes it" >&2
    bad=1
  fi
done < <(git ls-files -z -- '*.cpp' '*.hpp' '*.h' '*.c')
[ "$bad" -eq 0 ] && echo "check-format: every C++ file is formatted"
exit "$bad"
