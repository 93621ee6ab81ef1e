#!/usr/bin/env bash
# Installs what is missing, builds Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release -DLIFTSHOT_TESTS=OFF -DLIFTSHOT_BENCH=OFF >/dev/null
cmake --build --preset release
if [ -x build/release/apps/liftshot/liftshot ]; then
  exec build/release/apps/liftshot/liftshot "$@"
fi
echo "The window app is not built yet; running the headless game (liftshot-sim) on the demo scene."
exec build/release/apps/liftshot-sim/liftshot-sim --max-seconds 10 "$@"
