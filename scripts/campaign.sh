#!/usr/bin/env bash
# Plays the whole campaign as a new player would: the autoplayer, one run of liftshot-sim per
# visit (each visit plays the level in front of it until it is won or lost, and a lost level
# sends the player back to the stage's first map, as in the game), from map 0 through map 60 and
# the restart at map 1. At the end it checks what is saved: the level record (stage 13, level 2:
# map 1 of the second pass was won), the map number 2, and the enemy growth added once, by the
# percentages of the scene "Game".
#
#   scripts/campaign.sh [--content DIR] [--max-visits N]
#
# Prints one line per won level (map, visits so far, game seconds of the winning visit) and the
# totals. Needs a release build, jq and python3 (to read the saved values).
set -euo pipefail
cd "$(dirname "$0")/.."

content=content
max_visits=400
while [ $# -gt 0 ]; do
  case "$1" in
    --content) content="$2"; shift 2 ;;
    --max-visits) max_visits="$2"; shift 2 ;;
    *) echo "campaign: unknown option $1" >&2; exit 2 ;;
  esac
done
sim=build/release/apps/liftshot-sim/liftshot-sim
[ -x "$sim" ] || { echo "campaign: $sim is not built (cmake --build --preset release)" >&2; exit 2; }
command -v jq >/dev/null || { echo "campaign: jq is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# A saved value of the data folder, read while no program has it open.
saved() {
  python3 -c 'import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select value from prefs where key = ?", (sys.argv[2],)).fetchone()
print("" if row is None else row[0])' "$data/prefs.sqlite" "$1"
}

visits=0 wins=0 losses=0 stuck=0 total_seconds=0 passed_last=false
while [ "$visits" -lt "$max_visits" ]; do
  visits=$((visits + 1))
  out=$("$sim" --data-dir "$data" --content "$content" --bot --until any --max-seconds 300 --seed "$visits")
  stage=$(jq -r .gameStage <<<"$out")
  map=$(jq -r .map <<<"$out")
  seconds=$(jq -r .seconds <<<"$out")
  total_seconds=$(awk -v a="$total_seconds" -v b="$seconds" 'BEGIN { printf "%.1f", a + b }')
  case "$stage" in
    GameCompleted)
      wins=$((wins + 1))
      printf 'won map %-3s visit %-4s %6.1f s\n' "$((map - 1))" "$visits" "$seconds"
      [ "$map" -eq 61 ] && passed_last=true
      # The first win after the last map is map 1 of the second pass: the record says stage 13.
      if $passed_last && [ "$map" -eq 2 ]; then break; fi ;;
    GameOver|WaitContinue) losses=$((losses + 1)); echo "lost map $map (visit $visits): the stage starts again" ;;
    # Still playing at the time limit (the autoplayer stuck on the way): the player leaves and
    # comes back to the same level, as after closing the game.
    Start|Ready) stuck=$((stuck + 1)); echo "left map $map unfinished after $seconds s (visit $visits)" ;;
    *) echo "campaign: visit $visits ended in $stage after $seconds s on map $map" >&2; exit 1 ;;
  esac
done

record=$(saved stageData)
map=$(saved STAGE_DATA_)
growth="$(saved UpgradeDamage) $(saved ValueHealthEnemy) $(saved SpeedEnemy) $(saved SpeedBulletEnemy)"
echo "visits $visits, wins $wins, losses $losses, left unfinished $stuck, game time $total_seconds s"
echo "level record $record, map number $map, enemy growth (damage, health, speed, bullet speed) $growth"
ok=true
$passed_last || { echo "campaign: map 60 was not passed in $visits visits" >&2; ok=false; }
[ "$record" = '{"stage":13,"level":2}' ] || { echo "campaign: level record $record, expected stage 13 level 2" >&2; ok=false; }
[ "$map" = 2 ] || { echo "campaign: map number $map, expected 2" >&2; ok=false; }
read -r d h s b <<<"$growth"
scene_growth=$(jq -r '[.. | objects | select(.type? == "GameManager")][0] |
  "\(.percentUpgradeDamageEnemyWhenResetLevel) \(.percentUpgradeHealthEnemyWhenResetLevel) \(.percentUpgradeSpeedEnemyWhenResetLevel) \(.percentUpgradeSpeedBulletEnemyWhenResetLevel)"' \
  "$content/Scenes/Game.json")
read -r ed eh es eb <<<"$scene_growth"
for pair in "$d:$ed" "$h:$eh" "$s:$es" "$b:$eb"; do
  awk -v p="$pair" 'BEGIN { split(p, v, ":"); exit !(v[1] + 0 == v[2] + 0) }' ||
    { echo "campaign: enemy growth $growth, expected once $scene_growth" >&2; ok=false; break; }
done
$ok && echo "campaign: passed"
$ok
