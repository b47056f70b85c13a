#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: unit, widget, system and integration;
# then the sanitizer build's unit and widget suites, and the fuzz targets.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
"$here/scripts/setup.sh" default
# CTest shows a skipped test as skipped; one that must run on this machine fails the run here.
junit="$here/build/default/ctest-junit.xml"
ctest --preset default -j2 --output-junit "$junit"
python3 "$here/scripts/check_skips.py" "$junit" "$here/tests/allowed-skips.txt"
# The unit and widget suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
"$here/scripts/sanitize.sh"
# Each fuzz target over its seeds and regression cases, then fuzzed for a bounded time.
"$here/scripts/fuzz.sh"
# The Debian package, built from the package preset (it installs under /usr), then checked: its
# Depends and contents, the validators, and (as root) apt-get install, a run, and a purge again.
[ -f build/package/CMakeCache.txt ] || cmake --preset package >/dev/null
cmake --build --preset package
rm -f build/package/quorlin_*.deb
cpack --preset package
"$here/tests/packaging/check_deb.sh" build/package/quorlin_*.deb
