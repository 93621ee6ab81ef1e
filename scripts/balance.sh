#!/usr/bin/env bash
# Plays maps with the autoplayer over several seeds, each run on a fresh data folder, and prints
# one line per map: wins, the median game time of the wins, the median damage taken (of all
# runs), how the others ended (died, or still playing at the time limit) and the median game
# time of the deaths.
#
#   scripts/balance.sh [--maps "0 1 2"] [--seeds N] [--content DIR] [--max-seconds S] [--jobs J]
#
# Needs a release build (cmake --build --preset release) and jq.
set -euo pipefail
cd "$(dirname "$0")/.."

maps="0 1 2 3 4 5 6 7 8 9 10"
seeds=10
content=content
max_seconds=180
jobs=4
while [ $# -gt 0 ]; do
  case "$1" in
    --maps) maps="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --content) content="$2"; shift 2 ;;
    --max-seconds) max_seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "balance: unknown option $1" >&2; exit 2 ;;
  esac
done
sim=build/release/apps/liftshot-sim/liftshot-sim
[ -x "$sim" ] || { echo "balance: $sim is not built (cmake --build --preset release)" >&2; exit 2; }
command -v jq >/dev/null || { echo "balance: jq is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export sim content max_seconds work

# One run: map, seed -> "<map> <seed> <gameStage> <seconds> <health>" in its own file.
run_one() {
  local map=$1 seed=$2 out="$work/run-$1-$2"
  if ! "$sim" --data-dir "$work/data-$map-$seed" --content "$content" --map "$map" --seed "$seed" --bot \
       --until any --max-seconds "$max_seconds" >"$out.json" 2>"$out.err"; then
    echo "balance: map $map seed $seed failed: $(head -c 300 "$out.err")" >&2
    echo "$map $seed Failed 0 0" >"$out.txt"
    return
  fi
  jq -r --arg m "$map" --arg s "$seed" '"\($m) \($s) \(.gameStage // "None") \(.seconds) \(.health // 0)"' \
    "$out.json" >"$out.txt"
}
export -f run_one

for map in $maps; do
  for seed in $(seq 1 "$seeds"); do echo "$map $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"'

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2
                                 if (NR) printf "%.1f\n", m }'; }

printf '%-4s %-8s %-16s %-14s %-26s %s\n' map wins "median time (s)" "median damage" "others" "median death time (s)"
for map in $maps; do
  results=$(cat "$work"/run-"$map"-*.txt)
  wins=$(awk '$3 == "GameCompleted"' <<<"$results" | wc -l)
  time=$(awk '$3 == "GameCompleted" { print $4 }' <<<"$results" | median)
  damage=$(awk '{ print 5 - $5 }' <<<"$results" | median)
  died=$(awk '$3 == "WaitContinue" || $3 == "GameOver"' <<<"$results" | wc -l)
  unfinished=$(awk '$3 != "GameCompleted" && $3 != "WaitContinue" && $3 != "GameOver"' <<<"$results" | wc -l)
  death_time=$(awk '$3 == "WaitContinue" || $3 == "GameOver" { print $4 }' <<<"$results" | median)
  printf '%-4s %-8s %-16s %-14s %-26s %s\n' "$map" "$wins/$seeds" "$time" "$damage" "died $died, unfinished $unfinished" \
    "$death_time"
done
