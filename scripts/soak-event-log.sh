#!/bin/sh
# The event-log soak: POSTS posts (10,000 unless given) through every fault of liftshot-api at
# random (SEED, 1 unless given), with restarts of the program and the server in between. Prints
# the figures; fails unless every post was delivered exactly once, in order.
# Build first: cmake --build --preset release --target sdk_api_test liftshot-api
set -eu
cd "$(dirname "$0")/.."
LIFTSHOT_SOAK_POSTS="${1:-10000}" LIFTSHOT_SOAK_SEED="${2:-1}" \
  build/release/tests/sdk/api/sdk_api_test --gtest_filter='EventLogSoak.*'
