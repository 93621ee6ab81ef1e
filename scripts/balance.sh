#!/usr/bin/env bash
# Plays maps with the autoplayer over several seeds, each run on a fresh data folder, and prints
# one line per map: wins, the median game time of the wins, the median damage taken (of all
# runs), how the others ended (died, or still playing at the time limit) and the median game
# time of the deaths. It also draws the wins, times and damage against the map number as a PNG
# chart (with gnuplot).
#
#   scripts/balance.sh [--maps "0 1 2"] [--seeds N] [--content DIR] [--max-seconds S] [--jobs J]
#                      [--chart FILE]
#
# Every map 0 to 60 and 10 seeds unless told; the chart goes to build/balance.png unless told.
# Needs a release build (cmake --build --preset release), jq and gnuplot (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

maps=$(seq -s " " 0 60)
seeds=10
content=content
max_seconds=180
jobs=4
chart=build/balance.png
while [ $# -gt 0 ]; do
  case "$1" in
    --maps) maps="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --content) content="$2"; shift 2 ;;
    --max-seconds) max_seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --chart) chart="$2"; shift 2 ;;
    *) echo "balance: unknown option $1" >&2; exit 2 ;;
  esac
done
sim=build/release/apps/liftshot-sim/liftshot-sim
[ -x "$sim" ] || { echo "balance: $sim is not built (cmake --build --preset release)" >&2; exit 2; }
for tool in jq gnuplot; do
  command -v "$tool" >/dev/null || { echo "balance: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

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
: >"$work/chart.dat"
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
  # A map with no win has no time: "-", which the chart leaves out.
  echo "$map $((100 * wins / seeds)) $time $damage" >>"$work/chart.dat"
done

mkdir -p "$(dirname "$chart")"
last=$(tr ' ' '\n' <<<"$maps" | sort -n | tail -1)
gnuplot <<EOF
set terminal pngcairo size 1200,900 font "DejaVu Sans,11"
set output "$chart"
set datafile missing "-"
set multiplot layout 3,1 title "The autoplayer on every map: $seeds seeds each, a new player every run, $max_seconds s at most"
set grid ytics
set xrange [-0.5:$last.5]
set xtics 5
set mxtics 5
set lmargin 10
set style fill solid 0.6
set boxwidth 0.8
set ylabel "wins (%)"
set yrange [0:105]
plot "$work/chart.dat" using 1:2 with boxes lc rgb "#3a7d44" notitle
set ylabel "median time of the wins (s)"
set yrange [0:*]
plot "$work/chart.dat" using 1:3 with linespoints pt 7 lc rgb "#2f5d8a" notitle
set ylabel "median damage (of 5)"
set yrange [0:5.2]
set xlabel "map"
plot "$work/chart.dat" using 1:4 with linespoints pt 7 lc rgb "#a33b2a" notitle
unset multiplot
EOF
echo "chart: $chart"
