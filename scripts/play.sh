#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -DLIFTSHOT_TESTS=OFF -DLIFTSHOT_BENCH=OFF >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here: running the game headless (liftshot-sim) for 10 seconds instead."
  exec build/release/apps/liftshot-sim/liftshot-sim --max-seconds 10 "$@"
fi
exec build/release/apps/liftshot/liftshot "$@"
