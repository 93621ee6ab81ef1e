#!/usr/bin/env bash
# Plays each ranged boss in its fixture arena (tests/apps/liftshot-sim/bosses_content: maps 15
# bomber, 20 flame boss, 25 mage, 30 ninja, 35 nova boss, 40 super nova boss) with the
# autoplayer over five seeds and prints the balance table of scripts/balance.sh.
#
#   scripts/boss_arenas.sh [--seeds N] [--jobs J]
set -euo pipefail
cd "$(dirname "$0")/.."
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
cp -r content/. "$content"
cp -r tests/apps/liftshot-sim/bosses_content/. "$content"
scripts/balance.sh --maps "15 20 25 30 35 40" --seeds 5 --max-seconds 240 --content "$content" "$@"
