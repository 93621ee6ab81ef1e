#!/usr/bin/env bash
# The frame budget on real maps: the window app plays each map with the autoplayer at 540 x 960
# under Xvfb (llvmpipe, two threads) and prints its exit line (frame time median and 95th
# percentile of the frames that drew the map, the most map and HUD draw calls in one of them).
# It runs uncapped, so a frame's time is what the machine needs to make one, the rasteriser's
# share included: at 60 Hz the app shows a frame while making the next, and the wait for the
# tick would hide that share.
# Usage: scripts/frame_budget.sh [BUILD_DIR] [MAP...]
# LIFTSHOT_APP names another build of the window app to time (an older one, to compare);
# FRAME_BUDGET_CONTENT the content it plays (content); FRAME_BUDGET_SECONDS how long each map
# plays (25, of which the splash takes about 6).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift || true
maps=("$@")
[ ${#maps[@]} -gt 0 ] || maps=(3 12 27 45)
seconds=${FRAME_BUDGET_SECONDS:-25}
app=${LIFTSHOT_APP:-$build/apps/liftshot/liftshot}
content=${FRAME_BUDGET_CONTENT:-content}
for map in "${maps[@]}"; do
  dir=$(mktemp -d)
  stage=1 level=0
  if [ "$map" -gt 0 ]; then stage=$(((map - 1) / 5 + 1)); level=$(((map - 1) % 5 + 1)); fi
  "$build/apps/tools/liftshot-prefs/liftshot-prefs" "$dir" set STAGE_DATA_ int "$map" >/dev/null
  "$build/apps/tools/liftshot-prefs/liftshot-prefs" "$dir" set stageData string "{\"stage\":$stage,\"level\":$level}" >/dev/null
  LP_NUM_THREADS=2 taskset -c 0,1 tests/apps/liftshot/with_xvfb.sh "$app" \
    --data-dir "$dir" --content "$content" --bot --uncapped --width 540 --height 960 --quit-after "$seconds" >"$dir/out.txt" 2>&1 || true
  echo "map $map: $(grep -o 'liftshot: .*draw calls.*' "$dir/log.txt" | tail -1)"
  rm -rf "$dir"
done
