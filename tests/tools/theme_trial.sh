#!/bin/sh
# Makes a cursor theme with pixalon from pointers drawn by draw_pointers.py and tries it as
# the live pointer on a virtual X screen: an xterm asks for "xterm", the root window (through libXcursor) for
# "left_ptr", "hand2" and "watch", all old names that the theme answers through its links.
#   theme_trial.sh PIXALON OUT_DIR
# Needs Xvfb, xterm, xdotool and xwd. OUT_DIR gets the theme, the live pointer
# images and a picture of each trial.
set -eu
pixalon=$(realpath "$1")
out=$(realpath -m "$2")
tools=$(dirname "$(realpath "$0")")
mkdir -p "$out" && cd "$out"

python3 "$tools/draw_pointers.py" pictures
"$pixalon" --convert pictures/arrow.png arrow.cur --hotspot 1,1
"$pixalon" --convert pictures/hand.png hand.cur --hotspot 12,1
"$pixalon" --convert pictures/beam.png beam.cur --hotspot 15,15
for step in 0 1 2 3 4 5 6 7; do
    "$pixalon" --convert "pictures/busy-$step.png" "busy-$step.cur" --hotspot 15,15
done
"$pixalon" --make-ani busy.ani --interval 120 busy-0.cur busy-1.cur busy-2.cur busy-3.cur \
    busy-4.cur busy-5.cur busy-6.cur busy-7.cur
rm -rf themes
"$pixalon" --make-cursor-theme themes/PixalonTrial --name "Pixalon Trial" \
    default=arrow.cur pointer=hand.cur text=beam.cur wait=busy.ani

exec 3>display
Xvfb -displayfd 3 -nolisten tcp -noreset -wr -screen 0 400x200x24 &
server=$!
trap 'kill $server' EXIT
while [ ! -s display ]; do sleep 0.1; done
export DISPLAY=":$(cat display)" XCURSOR_PATH="$out/themes" XCURSOR_THEME=PixalonTrial XCURSOR_SIZE=32

xterm -geometry 30x8+20+20 -e sleep 60 &
terminal=$!
sleep 2
xdotool mousemove 110 60
sleep 0.5
xwd -root -silent > screen.xwd
python3 "$tools/pointer_image.py" xterm.png
python3 "$tools/screen_with_pointer.py" screen.xwd trial-xterm.png 50 20 120 80 2

kill $terminal
for name in left_ptr hand2 watch; do
    python3 "$tools/set_root_pointer.py" "$name"
    xdotool mousemove 300 100
    sleep 0.5
    xwd -root -silent > screen.xwd
    python3 "$tools/pointer_image.py" "$name.png"
    python3 "$tools/screen_with_pointer.py" screen.xwd "trial-$name.png" 250 60 120 80 2
done
# The wait pointer is animated: the server steps through its frames on its own.
for shot in 1 2 3 4; do
    sleep 0.1
    python3 "$tools/pointer_image.py" "watch-$shot.png"
done


# The four trials side by side, as docs/cursor-theme-live.png shows them.
python3 "$tools/join_pictures.py" trial.png trial-xterm.png trial-left_ptr.png trial-hand2.png trial-watch.png
