#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Liftshot need.
set -euo pipefail
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libimgui-dev libstb-dev libtweeny-dev libcli11-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils fonts-dejavu-core
  jq python3
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
