#!/usr/bin/env bash
# Runs one fuzz target from its corpus in fuzz/corpus/NAME: new inputs go to a scratch folder, so
# the corpus in the repository changes only by hand (crashes found become entries there, and a
# regression test where the fault was).
#   fuzz/run_fuzz.sh TARGET_BINARY NAME [libFuzzer flags...]
# The test command runs each with -runs=N -seed=1; for a longer run: -max_total_time=600.
set -euo pipefail
binary=$1
name=$2
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
"$binary" -max_len=65536 -timeout=10 -rss_limit_mb=2048 "$@" "$scratch" "$here/corpus/$name"
