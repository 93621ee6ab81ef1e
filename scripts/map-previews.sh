#!/usr/bin/env bash
# Draws the previews of the shipped maps that docs/MAPS.md shows: docs/maps/stage-N.png for each
# map N, with liftshot-map preview. Run it again after changing a map.
#
#   scripts/map-previews.sh [--maps "0 1 2"]
#
# Builds liftshot-map in the release build first.
set -euo pipefail
cd "$(dirname "$0")/.."

maps="0 1 2 3 4 5 6 7 8 9 10"
while [ $# -gt 0 ]; do
  case "$1" in
    --maps) maps="$2"; shift 2 ;;
    *) echo "map-previews: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target liftshot-map >/dev/null
mkdir -p docs/maps
for n in $maps; do
  build/release/apps/tools/liftshot-map/liftshot-map preview "content/Level/Stage $n.map" \
    --content content --out "docs/maps/stage-$n.png"
  echo "docs/maps/stage-$n.png"
done
