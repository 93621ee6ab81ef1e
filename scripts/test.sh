#!/usr/bin/env bash
# Installs what is missing, checks the module layers, builds Release with warnings as errors and
# runs every test.
# Tests labelled "threads" run a second time, built under ThreadSanitizer; those labelled
# "sanitize" (engine, SDK, parsers, fuzz targets) under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# The module layers first, as they need no build (ctest runs the same check again).
python3 scripts/check_layers.py
jobs=$(nproc)
cmake --preset release -DLIFTSHOT_WERROR=ON
cmake --build --preset release -j "$jobs"

cmake --preset tsan -DLIFTSHOT_WERROR=ON >/dev/null
cmake --build --preset tsan -j "$jobs" --target thread_tests
if [ -n "$(ctest --preset tsan -N | grep -E '^ +Test +#')" ]; then
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --preset tsan -j "$jobs" --timeout 600
fi

# The engine's, the SDK's and the parsers' tests, and each fuzz target for a fixed, seeded number
# of inputs, under AddressSanitizer and UndefinedBehaviorSanitizer; only what they need is built.
cmake --preset asan -DLIFTSHOT_WERROR=ON -DLIFTSHOT_BENCH=OFF -DLIFTSHOT_FUZZ=ON >/dev/null
cmake --build --preset asan -j "$jobs" --target sanitizer_tests
ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
  ctest --preset asan -j "$jobs" --timeout 600

# Last, so that its summary closes the run. The window tests leave their screenshots of the game
# in build/screenshots (the README shows play-1.png from there, copied to docs/screenshot.png).
mkdir -p build/screenshots
LIFTSHOT_SCREENSHOT_DIR="$PWD/build/screenshots" ctest --preset release -j "$jobs" --timeout 600
