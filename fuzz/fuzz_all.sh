#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does (default 300 s each), from the
# sanitizer build (cmake --preset asan -DLIFTSHOT_FUZZ=ON -DLIFTSHOT_BENCH=OFF). A crash leaves
# its input as crash-* in the current folder: add it to fuzz/corpus/NAME and a regression test.
#   fuzz/fuzz_all.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
cmake --preset asan -DLIFTSHOT_FUZZ=ON -DLIFTSHOT_BENCH=OFF >/dev/null
cmake --build --preset asan -j "$(nproc)" --target sanitizer_tests
for target in build/asan/fuzz/fuzz_*; do
  name=${target##*/fuzz_}
  echo "fuzz $name: $seconds s"
  fuzz/run_fuzz.sh "$target" "$name" -max_total_time="$seconds" -print_final_stats=1 2>&1 | grep -E "stat::number_of_executed_units|crash|ERROR" || true
done
