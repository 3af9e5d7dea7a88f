#!/usr/bin/env bash
# Installs the Debian packages the build needs that are not there yet.
# Usage: scripts/install-deps.sh [LIST]   (default: scripts/packages.txt)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mapfile -t wanted < <(grep -v '^#' "${1:-$here/packages.txt}" | sed '/^$/d')
missing=()
# "PACKAGE@COMMAND" is also met by COMMAND on the PATH: a machine may have Node.js and npm from
# elsewhere, and Debian's npm cannot be installed beside them.
for entry in "${wanted[@]}"; do
  p="${entry%@*}"
  if [ "$p" != "$entry" ] && command -v "${entry#*@}" >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
