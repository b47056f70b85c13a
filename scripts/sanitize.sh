#!/usr/bin/env bash
# Builds every library and test with AddressSanitizer and UndefinedBehaviorSanitizer (the asan
# preset) and runs the unit and widget suites under them. Any report fails the run: the build
# uses -fno-sanitize-recover=all, and a leak, an overflow or undefined behaviour exits non-zero.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
"$here/scripts/setup.sh" asan

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset asan -j2
