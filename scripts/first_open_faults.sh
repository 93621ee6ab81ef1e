#!/usr/bin/env bash
# Plays two launches of a new player (the first, then a return) under the test network's fault
# switches and checks that no run ends with game time stopped. The open-ad values are set so that
# the first-open wait takes an interstitial (types 1, 3 and 2 by turns): the wait, its overlay
# second and the first-open try all run while ads fail, vanish, answer late or twice. Each launch
# also goes to the background and comes back to the front twice during play (at 12 s and 25 s of
# the run), so the app-open moments of a return (an interstitial under "OpenAds", the plug-in's
# own ad for type 2) and the banner the game asks for run under the same faults.
#
#   scripts/first_open_faults.sh [--runs-all N] [--runs-each N] [--seconds S] [--content DIR] [--sim PATH]
#
# One row per switch on its own (probability 1, --runs-each seeds) and one with every switch on
# (probability 0.5, --runs-all seeds). Prints per row: runs (of two launches each), launches that
# tried the first-open ad, launches that showed one (the game paused behind it), launches whose
# wait showed its overlay before an interstitial (the stored open-ad values reach the return
# launch), returns to the front the SDK took, interstitials shown under "OpenAds", the plug-in's
# own ad asked at a return, launches that asked for a banner, launches whose banner loaded (a paid
# banner impression), launches ended with game time stopped (held still through the last second
# of the run: a hit-stop's few frames do not count). Exits 1 when any did.
# Needs a release build, jq and python3.
set -euo pipefail
cd "$(dirname "$0")/.."

content=content runs_all=100 runs_each=10 seconds=40 sim=build/release/apps/liftshot-sim/liftshot-sim
while [ $# -gt 0 ]; do
  case "$1" in
    --runs-all) runs_all="$2"; shift 2 ;;
    --runs-each) runs_each="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --content) content="$2"; shift 2 ;;
    --sim) sim="$2"; shift 2 ;;
    *) echo "first_open_faults: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$sim" ] || { echo "first_open_faults: $sim is not built (cmake --build --preset release)" >&2; exit 2; }
command -v jq >/dev/null || { echo "first_open_faults: jq is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
content=$(cd "$content" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The bundled remote values with the default region's open-ad values replaced.
remote_with_open_type() {
  python3 - "$content/remote/ads_remote_defaults.json" "$1" <<'PY'
import json, sys
values = json.load(open(sys.argv[1]))
regions = json.loads(values["ads_region_android"])
regions["default"].update({"cf_open_ad_typen": int(sys.argv[2]), "cf_open_ad_show_firstopen": 2,
                           "cf_open_ad_wait_first": 20, "cf_open_ad_showat": 1})
values["ads_region_android"] = json.dumps(regions)
print(json.dumps(values))
PY
}
for t in 1 2 3; do remote_with_open_type "$t" >"$work/remote$t.json"; done

# The bundled profile with the fault switches of $2 (a jq object) and seed $1.
profile() {
  jq --argjson seed "$1" --argjson faults "$2" '.seed = $seed | .faults += $faults' \
    "$content/settings/test_ad_network.json"
}

switches=(loadFailure showFailure missingHidden rewardAfterHidden duplicateEvents showRefused loadNoAnswer
          lateAnswer expireBeforeShow staleEvents clockJump)

failed=0
printf '%-18s %5s %6s %6s %8s %6s %8s %4s %6s %6s %8s\n' "switches" "runs" "tried" "shown" "overlay" "tosdk" \
  "openfull" "own" "bnask" "bnload" "stopped"
row() {
  local name="$1" faults="$2" runs="$3" tried=0 shown=0 overlays=0 tosdk=0 openfull=0 own=0 bnask=0 bnload=0 stopped=0
  for seed in $(seq 1 "$runs"); do
    local data="$work/data-$name-$seed"
    mkdir -p "$data"
    profile "$seed" "$faults" >"$data/profile.json"
    printf '{"adTestProfile": "%s", "remoteConfig": "%s", "country": "US"}\n' "$data/profile.json" \
      "$work/remote$((seed % 3 + 1)).json" >"$data/settings.json"
    for launch in first return; do
      out=$("$sim" --data-dir "$data" --content "$content" --bot --max-seconds "$seconds" --seed "$seed" \
              --return-to-front 12 --return-to-front 25)
      # A hit-stop holds the game for a few frames; stopped is a hold of more than a second at the end.
      if jq -e '.stoppedSeconds > 1' <<<"$out" >/dev/null; then
        stopped=$((stopped + 1))
        echo "  $name seed $seed, $launch launch: ended with game time stopped" >&2
      fi
      jq -e '.log | any(startswith("mysdk: doShowFirst isSetAllowShowFirst="))' <<<"$out" >/dev/null && tried=$((tried + 1))
      jq -e '.log | any(. == "mysdk: doShowFirst show")' <<<"$out" >/dev/null && shown=$((shown + 1))
      jq -e '.log | any(. == "mysdk: sdkmanager wait show first ok")' <<<"$out" >/dev/null && overlays=$((overlays + 1))
      # Returns the SDK took ("showOpenAd", or "showOpenAdsRe" for type 2, which logs the same
      # line), interstitials shown under "OpenAds", and the plug-in's own ad asked at a return (by
      # the plug-in itself, or by the SDK for type 3).
      tosdk=$((tosdk + $(jq '[.log[] | select(. == "mysdk: call _showOpenAds=return")] | length' <<<"$out")))
      openfull=$((openfull + $(jq '[.log[] | select(. == "mysdk: fir log1 event=show_ads_full_open")] | length' <<<"$out")))
      own=$((own + $(jq '[.log[] | select(. == "desktop plugin: showAppOpenAd first=0")] | length' <<<"$out")))
      jq -e '.log | any(startswith("mysdk: ads helper showbanner"))' <<<"$out" >/dev/null && bnask=$((bnask + 1))
      jq -e '.log | any(contains("adformat=BANNER"))' <<<"$out" >/dev/null && bnload=$((bnload + 1))
    done
    rm -rf "$data"
  done
  printf '%-18s %5s %6s %6s %8s %6s %8s %4s %6s %6s %8s\n' "$name" "$runs" "$tried" "$shown" "$overlays" "$tosdk" \
    "$openfull" "$own" "$bnask" "$bnload" "$stopped"
  [ "$stopped" -eq 0 ] || failed=1
}

if [ "$runs_each" -gt 0 ]; then
  for s in "${switches[@]}"; do row "$s" "{\"$s\": 1}" "$runs_each"; done
fi
all=$(printf '%s\n' "${switches[@]}" | jq -R . | jq -s 'map({(.): 0.5}) | add')
row all "$all" "$runs_all"
exit "$failed"
