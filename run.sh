#!/usr/bin/env bash
# Builds Pixalon and starts the editor. Arguments go to the editor (a file to open).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPIXALON_BUILD_TESTS=OFF -DPIXALON_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target pixalon -j"$(nproc)"
exec build/release/bin/pixalon "$@"
