#!/bin/sh
# A theme made as its author would make it, and tried as its user would use it. The author
# draws every pointer at 24, 32 and 48 pixels (draw_theme.py), builds each with pixalon
# --make-cursor (a hot spot per size; the busy pointers frame by frame), makes the theme
# with its Windows scheme, and installs it into ~/.icons of a scratch HOME, chosen as the
# user's pointer theme through ~/.icons/default. On a virtual X screen every name of the
# theme is then shown live at XCURSOR_SIZE 24, 32 and 48 and compared with the theme's own
# images (live_theme_check.py), and a few are caught on screen over an xterm.
#   theme_author_trial.sh PIXALON OUT_DIR
# Needs Xvfb, xterm, xdotool and xwd. OUT_DIR gets the drawings, the pointers, HOME with
# the installed theme, the theme's preview, a contact sheet of the live pointers per size
# and the screen pictures.
set -eu
pixalon=$(realpath "$1")
out=$(realpath -m "$2")
tools=$(dirname "$(realpath "$0")")
theme=PixalonRound
rm -rf "$out" && mkdir -p "$out/drawings" "$out/pointers" "$out/home/.icons/default" && cd "$out"

python3 "$tools/draw_theme.py" drawings > plan.txt
while read -r name pictures; do
    # shellcheck disable=SC2086
    "$pixalon" --make-cursor "pointers/$name" --format xcursor $pictures
done < plan.txt
set --
for pointer in pointers/*; do set -- "$@" "$(basename "$pointer")=$pointer"; done
"$pixalon" --make-cursor-theme "home/.icons/$theme" --name "Pixalon Round" \
    --comment "Round pointers drawn at three sizes" --windows "$@"
printf '[Icon Theme]\nInherits=%s\n' "$theme" > home/.icons/default/index.theme
"$pixalon" --theme-preview "home/.icons/$theme" preview.png --size 32
echo "$(ls "home/.icons/$theme/cursors" | wc -l) names, $(ls pointers | wc -l) drawn," \
    "$(ls "home/.icons/$theme/windows" | wc -l) files in the Windows scheme"

exec 3>display
Xvfb -displayfd 3 -nolisten tcp -noreset -wr -screen 0 400x200x24 &
server=$!
trap 'kill $server' EXIT
while [ ! -s display ]; do sleep 0.1; done
# The user's own environment: HOME's ~/.icons is on libXcursor's search path, the theme
# comes from ~/.icons/default, only the size is set.
export DISPLAY=":$(cat display)" HOME="$out/home"
unset XCURSOR_PATH XCURSOR_THEME
status=0
for size in 24 32 48; do
    XCURSOR_SIZE=$size python3 "$tools/live_theme_check.py" "home/.icons/$theme/cursors" "$theme" "$size" \
        "live-$size.png" || status=1
done

export XCURSOR_SIZE=32
xterm -geometry 30x8+20+20 -e sleep 60 &
terminal=$!
sleep 2
xdotool mousemove 110 60
sleep 0.5
xwd -root -silent > screen.xwd
python3 "$tools/screen_with_pointer.py" screen.xwd trial-xterm.png 50 20 120 80 2
kill $terminal
for name in left_ptr hand2 watch X_cursor pirate; do
    python3 "$tools/set_root_pointer.py" "$name"
    xdotool mousemove 300 100
    sleep 0.3
    xwd -root -silent > screen.xwd
    python3 "$tools/screen_with_pointer.py" screen.xwd "trial-$name.png" 250 60 120 80 2
done
python3 "$tools/join_pictures.py" trial.png trial-xterm.png trial-left_ptr.png trial-hand2.png trial-watch.png \
    trial-X_cursor.png
exit $status
