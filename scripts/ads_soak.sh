#!/usr/bin/env bash
# The long ad soak: every fault switch of the desktop test network, one run each and one with all,
# through the orchestrator and both adapters (the test command runs 150 requests a run).
# Usage: scripts/ads_soak.sh [requests per run, default 10000]. Prints the figures per switch.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset release -j "${JOBS:-6}" --target test_ads_adapters >/dev/null
LIFTSHOT_SOAK_REQUESTS="${1:-10000}" build/release/tests/sdk/ads/adapters/test_ads_adapters \
  --gtest_filter='AdsSoak.*' | grep -E '^soak|FAILED|PASSED'
