#!/usr/bin/env bash
# Installs what building and testing Pixalon needs on Debian, when it is missing.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools
          libpng-dev libxcursor-dev libzstd-dev libopenjp2-7-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev adwaita-icon-theme libqt6svg6
          desktop-file-utils mandoc)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
