#!/usr/bin/env bash
# A longer campaign of the forms' differential oracle (tests/forms/tst_forms_oracle.cpp): round
# after round of texts made from each form's grammar, each round with a new seed, read by our
# readers and by the real parsers. Every disagreement is added to FINDINGS as a line in the form of
# tests/forms/oracle/kept-cases.jsonl, ready to be kept once it is mended.
#   scripts/oracle.sh [ROUNDS] [INPUTS_PER_FORM] [FINDINGS]
# ROUNDS 0 runs until stopped; the defaults are 0 rounds of 5,000 texts per form into
# build/default/oracle-findings.jsonl. It uses the default build (./test.sh makes it).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-0}
inputs=${2:-5000}
findings=${3:-$here/build/default/oracle-findings.jsonl}
round=0
while [ "$rounds" -eq 0 ] || [ "$round" -lt "$rounds" ]; do
  round=$((round + 1))
  seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
  before=$( [ -f "$findings" ] && wc -l < "$findings" || echo 0)
  QUORLIN_ORACLE_SEED=$seed QUORLIN_ORACLE_INPUTS=$inputs QUORLIN_ORACLE_SECONDS=3600 \
    QUORLIN_ORACLE_FINDINGS=$findings \
    ctest --test-dir "$here/build/default" -R '^tst_forms_oracle$' --output-on-failure >/dev/null || true
  after=$( [ -f "$findings" ] && wc -l < "$findings" || echo 0)
  echo "round $round, seed $seed, $inputs texts per form: $((after - before)) disagreements"
done
