#!/usr/bin/env bash
# Installs what is missing, builds Release with warnings as errors and runs every test;
# then builds the thread tests under ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset release -DLIFTSHOT_WERROR=ON
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs" --timeout 600
# Tests labelled "threads" are built again under ThreadSanitizer and run there.
cmake --preset tsan -DLIFTSHOT_WERROR=ON >/dev/null
cmake --build --preset tsan -j "$jobs" --target thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j "$jobs" --timeout 600 --no-tests=ignore
