#!/usr/bin/env bash
# A benchmark asked for JSON prints one JSON report on stdout and nothing else (its log lines go
# to stderr), so that a parser can read it. Arguments: pairs of a benchmark executable and a
# filter that picks a short run of it, one that logs where the executable has one.
set -euo pipefail
status=0
while [ $# -ge 2 ]; do
  exe=$1 filter=$2
  shift 2
  out=$(mktemp)
  "$exe" --benchmark_format=json --benchmark_filter="$filter" --benchmark_min_time=0.01 >"$out" 2>/dev/null
  if ! jq -e '.benchmarks | length > 0' "$out" >/dev/null 2>&1; then
    echo "$(basename "$exe") --benchmark_filter='$filter': stdout is not one JSON report with benchmarks:"
    head -n 5 "$out"
    status=1
  fi
  rm -f "$out"
done
exit $status
