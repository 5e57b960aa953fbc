#!/bin/bash
# Makes real .icns files with png2icns (icnsutils) from the PNG sizes of icons in the
# installed themes (/usr/share/icons), and has icns_readers_trial.py check that Pixalon
# reads every image of each as Pillow and icns2png do. A manual tool: not part of ./test.sh.
#
#   tests/tools/icns_real_files_trial.sh [PIXALON] [COUNT]   (default build/test/bin/pixalon, 12 icons)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
pixalon=$(realpath "${1:-$root/build/test/bin/pixalon}")
count=${2:-12}
for tool in png2icns icns2png /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install icnsutils python3-pil)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Icons of a theme that come in several of the sizes an .icns holds.
made=()
for theme in /usr/share/icons/*/; do
    [ -d "$theme/512x512" ] || continue
    for big in "$theme"512x512/*/*.png; do
        name=$(basename "$big" .png)
        files=()
        for size in 16x16 32x32 48x48 128x128 256x256 512x512; do
            found=$(ls "$theme$size"/*/"$name.png" 2>/dev/null | head -1 || true)
            [ -n "$found" ] && files+=("$found")
        done
        [ ${#files[@]} -ge 3 ] || continue
        out="$work/$(basename "$theme")-$name.icns"
        png2icns "$out" "${files[@]}" >/dev/null 2>&1 || continue
        made+=("$out")
        [ ${#made[@]} -ge "$count" ] && break 2
    done
done
[ ${#made[@]} -gt 0 ] || { echo "no theme has PNG icons of enough sizes" >&2; exit 2; }
echo "${#made[@]} .icns files made by png2icns"
exec /usr/bin/python3 "$here/icns_readers_trial.py" "$pixalon" "${made[@]}"
