#!/usr/bin/env bash
# Start-up of Pixalon against a bare Qt 6 main window with a menu and a toolbar, measured
# in one run on the same X display: time from start to the first mapped window, and
# resident memory two seconds later (medians of RUNS alternating starts).
#   bench/startup.sh [PIXALON_BINARY] [RUNS] [FILE]
# FILE, when given, is opened on Pixalon's command line (a 256 x 256 icon shows what a large
# document and its history add).
# Uses $DISPLAY when set, otherwise starts its own Xvfb on :97.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pixalon="${1:-$here/../build/bin/pixalon}"
runs="${2:-15}"
opened=()
[ -n "${3:-}" ] && opened=("$(realpath "$3")")
work="$(mktemp -d)"
xvfb=""
runtime=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work" "$runtime"
}
trap cleanup EXIT

# The bare window is built with the same compiler flags as a release build of the program.
c++ -std=c++20 -O2 -fPIC "$here/startup/BareWindow.cpp" -o "$work/bare-window" $(pkg-config --cflags --libs Qt6Widgets)
c++ -std=c++20 -O2 "$here/startup/MapWatch.cpp" -o "$work/map-watch" -lX11

if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi
# Private settings and lock folders, so no other instance or user setting interferes. A
# desktop session keeps its runtime folder in memory; so does this one where it can, or the
# single-instance lock would wait for the disk.
runtime="$work/run"
[ -d /dev/shm ] && [ -w /dev/shm ] && runtime="$(mktemp -d /dev/shm/pixalon-startup.XXXXXX)"
export XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

: >"$work/bare.txt"
: >"$work/pixalon.txt"
# Warms the disk cache for both; the bare window then opens as large as Pixalon's.
size=$("$work/map-watch" "$pixalon" "${opened[@]}" | cut -d' ' -f3)
"$work/map-watch" "$work/bare-window" "${size%x*}" "${size#*x}" >/dev/null
for _ in $(seq "$runs"); do
    "$work/map-watch" "$work/bare-window" "${size%x*}" "${size#*x}" >>"$work/bare.txt"
    # Each run is ended by a signal, which leaves the lock behind; a closed window takes it
    # away, so every start finds none, as after a normal exit.
    rm -f "$XDG_RUNTIME_DIR/Pixalon.lock"
    "$work/map-watch" "$pixalon" "${opened[@]}" >>"$work/pixalon.txt"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
bareMs=$(cut -d' ' -f1 "$work/bare.txt" | median)
bareKiB=$(cut -d' ' -f2 "$work/bare.txt" | median)
pixMs=$(cut -d' ' -f1 "$work/pixalon.txt" | median)
pixKiB=$(cut -d' ' -f2 "$work/pixalon.txt" | median)
awk -v bm="$bareMs" -v bk="$bareKiB" -v pm="$pixMs" -v pk="$pixKiB" -v n="$runs" -v sz="$size" 'BEGIN {
    printf "start-up, median of %d runs     first window   resident 2 s later   (windows %s)\n", n, sz
    printf "bare Qt window (menu+toolbar)  %8.1f ms    %8.1f MiB\n", bm, bk / 1024
    printf "Pixalon                        %8.1f ms    %8.1f MiB\n", pm, pk / 1024
    printf "Pixalon - bare                 %+8.1f ms    %+8.2f MiB   (time x%.2f)\n", pm - bm, (pk - bk) / 1024, pm / bm
}'
