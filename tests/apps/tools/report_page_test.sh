#!/usr/bin/env bash
# The simulator's report page in a real browser: headless Chromium opens the page that
# `liftshot-ads simulate --html` writes for the bundled policy, the test checks that the four
# charts were drawn (Chart.js attached to each canvas), that the page saw no script error and
# the browser logged no console message, and keeps a screenshot in build/screenshots.
#
#   report_page_test.sh LIFTSHOT_ADS SOURCE_DIR
set -euo pipefail
tool=$1
source=$2
shots=${LIFTSHOT_SCREENSHOT_DIR:-$source/build/screenshots}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "report page: $*" >&2; exit 1; }

browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || fail "chromium is missing (scripts/install-deps.sh installs it)"

"$tool" simulate "$source/content/remote/ads_remote_defaults.json" --country us --players 50 --days 7 \
  --html "$work/report.html" >"$work/summary.json" 2>"$work/simulate.txt" || fail "simulate failed: $(cat "$work/simulate.txt")"

# A fresh profile each run, nothing fetched or synced; the sandbox needs a user other than root.
flags=(--headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update
       --disable-sync --hide-scrollbars --virtual-time-budget=10000)
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)

timeout 120 "$browser" "${flags[@]}" --user-data-dir="$work/profile-dom" --enable-logging=stderr --v=0 \
  --dump-dom "file://$work/report.html" >"$work/dom.html" 2>"$work/browser.txt" || fail "chromium failed: $(tail -5 "$work/browser.txt")"
body=$(grep -o '<body[^>]*>' "$work/dom.html" || true)
[[ "$body" == *'data-charts-rendered="4"'* ]] || fail "expected 4 charts drawn, the page says: ${body:-no body}"
[[ "$body" == *'data-errors=""'* ]] || fail "script errors on the page: $body"
for id in chart-per-day chart-per-session chart-spacing chart-caps; do
  grep -q "<canvas id=\"$id\"" "$work/dom.html" || fail "no canvas $id"
done
if grep -Eq ':CONSOLE[:(]' "$work/browser.txt"; then
  fail "console messages: $(grep -E ':CONSOLE[:(]' "$work/browser.txt" | head -5)"
fi

mkdir -p "$shots"
timeout 120 "$browser" "${flags[@]}" --user-data-dir="$work/profile-shot" --window-size=1200,1700 \
  --screenshot="$shots/ads-report.png" "file://$work/report.html" >/dev/null 2>"$work/shot.txt" ||
  fail "chromium screenshot failed: $(tail -5 "$work/shot.txt")"
size=$(stat -c %s "$shots/ads-report.png" 2>/dev/null || echo 0)
[ "$size" -gt 20000 ] || fail "the screenshot $shots/ads-report.png is missing or blank ($size bytes)"
echo "report page: 4 charts, no errors; screenshot $shots/ads-report.png"
