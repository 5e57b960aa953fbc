#!/usr/bin/env bash
# 1000 small PNG pictures converted to icons by one batch call of pixalon --convert against
# 1000 one-file calls, on the same files; prints both times and the ratio.
#   bench/convert_batch.sh [PIXALON_BINARY] [COUNT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pixalon="${1:-$here/../build/bin/pixalon}"
count="${2:-1000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/loop" "$work/batch"

# A few different 32 x 32 pictures, with and without transparency, copied to COUNT files.
convert -size 32x32 gradient:red-blue "$work/p0.png"
convert -size 32x32 xc:none -fill green -draw "circle 16,16 16,4" "$work/p1.png"
convert -size 24x24 plasma:fractal -seed 7 "$work/p2.png" 2>/dev/null || convert -size 24x24 xc:orange "$work/p2.png"
convert -size 48x48 pattern:checkerboard "$work/p3.png"
for i in $(seq 0 $((count - 1))); do cp "$work/p$((i % 4)).png" "$work/in/picture$i.png"; done

now() { date +%s.%N; }
start=$(now)
for f in "$work"/in/*.png; do
    name="$(basename "$f" .png)"
    "$pixalon" --convert "$f" "$work/loop/$name.ico"
done
loopSeconds=$(echo "$(now) - $start" | bc)

start=$(now)
"$pixalon" --convert --out-dir "$work/batch" --format ico "$work"/in/*.png
batchSeconds=$(echo "$(now) - $start" | bc)

[ "$(ls "$work/loop" | wc -l)" -eq "$count" ] && [ "$(ls "$work/batch" | wc -l)" -eq "$count" ] ||
    { echo "not every file was converted" >&2; exit 1; }
cmp -s <(cat "$work"/loop/*.ico) <(cat "$work"/batch/*.ico) || { echo "batch and loop differ" >&2; exit 1; }
awk -v l="$loopSeconds" -v b="$batchSeconds" -v n="$count" -v cores="$(nproc)" 'BEGIN {
    printf "%d PNG files to icons on %d cores\n", n, cores
    printf "one call per file  %7.2f s  (%.1f ms a file)\n", l, 1000 * l / n
    printf "one batch call     %7.2f s  (%.2f ms a file)\n", b, 1000 * b / n
    printf "batch is %.1f times faster\n", l / b
}'
