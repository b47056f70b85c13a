#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test suite: unit, widget, system and integration;
# then the sanitizer build's unit and widget suites, and the fuzz targets.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
"$here/scripts/setup.sh" default
ctest --preset default -j2
# The unit and widget suites again under AddressSanitizer and UndefinedBehaviorSanitizer.
"$here/scripts/sanitize.sh"
# Each fuzz target over its seeds and regression cases, then fuzzed for a bounded time.
"$here/scripts/fuzz.sh"
