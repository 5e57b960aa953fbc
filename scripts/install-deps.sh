#!/usr/bin/env bash
# Installs what building and running Pixalon needs on Debian, when it is missing; with
# --tests also what its tests, benchmarks and their independent checkers need.
# Usage: scripts/install-deps.sh [--tests]
set -euo pipefail
# Building the program, and what it loads at run time without linking it (librsvg for
# drawings, Qt's SVG plugin for scalable file-type icons, the icon theme those fall back to).
program=(build-essential cmake ninja-build qt6-base-dev qt6-base-dev-tools
         libpng-dev libxcursor-dev libzstd-dev libopenjp2-7-dev librsvg2-dev libxml2-dev zlib1g-dev pkg-config
         librsvg2-2 libqt6svg6 adwaita-icon-theme)
# The test and benchmark libraries, and the tools the tests check written files with.
tests=(libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils mandoc libgdk-pixbuf2.0-bin)
packages=("${program[@]}")
case "${1:-}" in
  --tests) packages+=("${tests[@]}") ;;
  "") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
