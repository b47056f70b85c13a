#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds a preset.
# Quick when nothing changed: dpkg is asked first, and ninja rebuilds only what changed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-default}

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$here/scripts/packages.txt")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The data-link list sorts by the locale's collation; its tests run under these two locales.
# Each is generated once and left alone after that.
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
for l in de_DE fr_FR; do
  locale -a 2>/dev/null | grep -qx "$l.utf8" || "${sudo_cmd[@]}" localedef -i "$l" -c -f UTF-8 "$l.UTF-8"
done

cd "$here"
[ -f "build/$preset/CMakeCache.txt" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
