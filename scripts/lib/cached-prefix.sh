# Sourced by the deps-*.sh scripts. A third-party build lives in the cache under one prefix;
# `claim_prefix PREFIX NAME` prints PREFIX and ends the script when that build is there
# already. Otherwise it takes the prefix's lock (two builds at once, as parallel CI jobs make,
# would write the same prefix: the second waits, then finds the first's result), clears any
# half-made prefix and leaves an empty work folder in $work, removed when the script ends.
# The script marks its finished build with `touch "$prefix/.built"`.
claim_prefix() {
  prefix="$1"
  if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
  fi
  exec 9>"$prefix.lock"
  flock 9
  if [ -f "$prefix/.built" ]; then
    echo "$prefix"
    exit 0
  fi
  rm -rf "$prefix"
  work="$(mktemp -d "$(dirname "$prefix")/.$2-build.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
}
