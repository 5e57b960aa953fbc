#!/bin/sh
# Tries the clipboard with another program (xclip) in both directions on a virtual X screen:
# a copy from a 32-bit image must reach xclip as image/png with the pixel's alpha, and a
# picture with alpha given by xclip must land in the image with its alpha.
#   clipboard_alpha_trial.sh PIXALON OUT_DIR
# Needs Xvfb, xdotool, xclip and ImageMagick (convert, import). Prints what it finds and
# exits non-zero when a pixel came out otherwise.
set -eu
pixalon=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out" && cd "$out"
rm -rf config cache runtime && mkdir -p config cache runtime && chmod 700 runtime
export XDG_CONFIG_HOME="$out/config" XDG_CACHE_HOME="$out/cache" XDG_RUNTIME_DIR="$out/runtime" QT_QPA_PLATFORM=xcb

# A 16 x 16 icon, see-through but for a half-transparent red pixel at (3, 3).
convert -size 16x16 xc:none -fill 'rgba(255,0,0,0.5)' -draw 'point 3,3' PNG32:soft.png
convert soft.png soft.ico
# Another program's picture: a green pixel of alpha 60 beside an opaque magenta one.
convert -size 2x1 xc:none -fill 'rgba(0,128,0,0.2353)' -draw 'point 0,0' -fill 'rgb(255,0,255)' \
    -draw 'point 1,0' PNG32:other.png

exec 3>display
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1600x1200x24 &
server=$!
sleep 1
DISPLAY=":$(cat display)"
export DISPLAY
"$pixalon" "$out/soft.ico" &
app=$!
trap 'kill $app $server 2>/dev/null' EXIT
sleep 3
window=$(xdotool search --sync --pid $app | tail -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
xdotool windowfocus --sync "$window"

xdotool key ctrl+a && sleep 1 && xdotool key ctrl+c && sleep 1
xclip -selection clipboard -t image/png -o >copied.png
copied=$(convert copied.png -format '%[pixel:p{3,3}]' info:)
echo "copied (3, 3): $copied"

xclip -selection clipboard -t image/png -i other.png
sleep 1
xdotool key ctrl+v && sleep 1
# A click on the floating paste's magenta pixel stamps it where it floats, at the top-left.
import -window root screen.png
at=$(convert screen.png txt:- | grep -m1 '#FF00FF' | cut -d: -f1)
xdotool mousemove $((${at%,*} + 2)) $((${at#*,} + 2)) && sleep 0.5 && xdotool click 1 && sleep 1
xdotool key ctrl+s && sleep 2
"$pixalon" --convert soft.ico saved.png
saved=$(convert saved.png -format '%[pixel:p{0,0}] %[pixel:p{3,3}]' info:)
echo "saved (0, 0) and (3, 3): $saved"

[ "$copied" = "srgba(255,0,0,0.498039)" ] && [ "$saved" = "srgba(0,128,0,0.235294) srgba(255,0,0,0.498039)" ]
