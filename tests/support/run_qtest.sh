#!/usr/bin/env bash
# Runs a QTest program for CTest and says a skip as one. QTest exits 0 when every function passed
# or skipped, so CTest would count a QSKIP as a pass: this exits with QUORLIN_SKIP_CODE (77, the
# tests' SKIP_RETURN_CODE) when the program passed and its totals count a skip. A failure keeps
# its code, and a program that failed exactly 77 times fails with 1, never reads as a skip.
#
# Usage: run_qtest.sh PROGRAM [ARGUMENTS...]
set -u
skip_code=77
log=$(mktemp "${TMPDIR:-/tmp}/quorlin-qtest.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT
# The output goes on to CTest as it comes, and into the log for the totals.
"$@" 2>&1 | tee "$log"
code=${PIPESTATUS[0]}
if [ "$code" -eq 0 ]; then
  if grep -Eq '^Totals: [0-9]+ passed, 0 failed, [1-9][0-9]* skipped' "$log"; then
    exit "$skip_code"
  fi
  exit 0
fi
[ "$code" -eq "$skip_code" ] && exit 1
# A program killed by a signal ends this one by the same signal, so that CTest names the crash.
if [ "$code" -gt 128 ] && [ "$code" -lt 160 ]; then
  rm -f "$log"
  trap - EXIT
  kill -s "$((code - 128))" $$
fi
exit "$code"
