#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one: first over every seed of its corpus
# (fuzz/corpus/<target>/, and the 1 MB seeds that fuzz/make_corpus.py makes in the build folder)
# and every regression case (fuzz/regressions/<target>/), at full size, then fuzzing for a
# bounded time. Any crash, sanitizer report, leak, time-out or violated
# invariant fails the run and leaves the input in build/fuzz/artifacts/.
#
#   QUORLIN_FUZZ_SECONDS  fuzzing time per target (default 60; 0 runs the seeds and cases only)
#   QUORLIN_FUZZ_BUILD    build folder (default build/fuzz)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${QUORLIN_FUZZ_SECONDS:-60}
build=${QUORLIN_FUZZ_BUILD:-$here/build/fuzz}
targets=(fuzz_connectionstring fuzz_datalinkfile fuzz_conneditrules fuzz_forms)

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DQUORLIN_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "${targets[@]}"
# The 1 MB seeds are made here rather than kept in the repository.
python3 "$here/fuzz/make_corpus.py" --large "$build/large-seeds"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p "$build/artifacts"
failed=0
for target in "${targets[@]}"; do
  program="$build/bin/$target"
  shopt -s nullglob
  seeds=("$here/fuzz/corpus/$target"/* "$build/large-seeds/$target"/*)
  cases=("$here/fuzz/regressions/$target"/*)
  shopt -u nullglob
  echo "== $target: ${#seeds[@]} seeds, ${#cases[@]} regression cases"
  # Given files, libFuzzer runs each once, whatever its size (the 1 MB seeds included).
  if ! "$program" -rss_limit_mb=4096 -timeout=60 "${seeds[@]}" "${cases[@]}" >"$build/artifacts/$target.seeds.log" 2>&1; then
    tail -n 40 "$build/artifacts/$target.seeds.log"
    echo "FAIL: $target fails on a seed or regression case (log: $build/artifacts/$target.seeds.log)"
    failed=$((failed + 1))
    continue
  fi
  [ "$seconds" -gt 0 ] || continue
  # New inputs go to a scratch corpus in the build folder; the repository's corpus is only read.
  mkdir -p "$build/corpus/$target"
  if ! "$program" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 \
      "$build/corpus/$target" "$here/fuzz/corpus/$target" >"$build/artifacts/$target.log" 2>&1; then
    tail -n 60 "$build/artifacts/$target.log"
    echo "FAIL: $target found a fault; the input is in $build/artifacts/ (after the fix, add it to fuzz/regressions/$target/)"
    failed=$((failed + 1))
    continue
  fi
  grep -E '^stat::number_of_executed_units' "$build/artifacts/$target.log" | sed "s/^/   $target /" || true
done
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
