#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Liftshot need.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libimgui-dev libstb-dev libtweeny-dev libcli11-dev libcpp-httplib-dev openssl
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils fonts-dejavu-core fonts-league-spartan
  jq python3 chromium gnuplot-nox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Any npm serves (some nodejs builds bring their own); Debian's otherwise.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# The charting library of liftshot-ads' report page, from the npm registry at the version its
# package-lock.json pins (no install scripts run); the build inlines it into the program.
report="$(cd "$(dirname "$0")/.." && pwd)/apps/tools/liftshot-ads/report"
if [ ! -f "$report/node_modules/chart.js/package.json" ] ||
   [ "$report/package-lock.json" -nt "$report/node_modules/.package-lock.json" ]; then
  (cd "$report" && npm ci --no-audit --no-fund --ignore-scripts)
fi
