#!/usr/bin/env bash
# Runs every fuzz target for longer than the test command does (default 300 s each, JOBS of them
# side by side, default 1), from the sanitizer build (cmake --preset asan -DLIFTSHOT_FUZZ=ON
# -DLIFTSHOT_BENCH=OFF), and prints per target the inputs run and whether it crashed. A crash
# leaves its input as crash-* in build/fuzz-findings/NAME: add it to fuzz/corpus/NAME and a
# regression test where the fault was.
#   fuzz/fuzz_all.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-300}
jobs=${2:-1}
cmake --preset asan -DLIFTSHOT_FUZZ=ON -DLIFTSHOT_BENCH=OFF >/dev/null
cmake --build --preset asan -j "$(nproc)" --target sanitizer_tests >/dev/null
findings="$PWD/build/fuzz-findings"
mkdir -p "$findings"
run_one() {
  local target=$1 seconds=$2 findings=$3
  local name=${target##*/fuzz_}
  mkdir -p "$findings/$name"
  local log="$findings/$name/fuzz.log" status=ok
  fuzz/run_fuzz.sh "$target" "$name" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/$name/" >"$log" 2>&1 || status=CRASHED
  local runs
  runs=$(grep -oE "stat::number_of_executed_units: *[0-9]+" "$log" | grep -oE "[0-9]+$" || echo "?")
  echo "fuzz $name: $runs inputs in $seconds s, $status (log: $log)"
}
export -f run_one
root=$PWD
ls build/asan/fuzz/fuzz_* | xargs -P "$jobs" -I{} bash -c "cd '$root' && run_one '$root/{}' '$seconds' '$findings'"
