#!/bin/bash
# Reads a Windows cursor scheme Pixalon wrote (--make-cursor-theme --windows) through the
# Windows loader under Wine: every role install.inf names must be a file beside it, every
# entry of every .cur, and of every frame of every .ani, must load at its size with the hot
# spot --info gives, and each .ani must load whole. A manual tool, as check-written-files.sh.
#
#   tests/tools/wine/check-cursor-scheme.sh PIXALON THEMEDIR/windows
#
# Prints a line per role and exits 1 on any difference or refusal.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
pixalon=$(realpath "$1")
scheme=$(realpath "$2")
work=${WORK:-$(mktemp -d)}
mkdir -p "$work"
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

for tool in wine x86_64-w64-mingw32-gcc python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install wine gcc-mingw-w64-x86-64)" >&2; exit 2; }
done
x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra -o "$work/iconcheck.exe" "$here/iconcheck.c" -lgdi32 -luser32
[ -d "$WINEPREFIX" ] || wine wineboot -i >/dev/null 2>&1

cd "$work"
exec python3 - "$pixalon" "$scheme" <<'PYTHON'
import os, re, struct, subprocess, sys

pixalon, scheme = sys.argv[1], sys.argv[2]
roles = ["Arrow", "Help", "AppStarting", "Wait", "Crosshair", "IBeam", "NWPen", "No", "SizeNS", "SizeWE",
         "SizeNWSE", "SizeNESW", "SizeAll", "UpArrow", "Hand", "Pin", "Person"]
failed = False


def loader(path):
    run = subprocess.run(["wine", "iconcheck.exe", "Z:" + path.replace("/", "\\")], capture_output=True, text=True)
    return run.returncode, run.stdout


def info_entries(path):
    """(width, height, hot x, hot y) of each entry, as --info lists them."""
    text = subprocess.run([pixalon, "--info", path], check=True, capture_output=True, text=True).stdout
    return [tuple(int(v) for v in m) for m in re.findall(r"entry \d+: (\d+) x (\d+), .*?hot spot (\d+),(\d+)", text)]


def loaded_entries(out):
    return [tuple(int(v) for v in m) for m in re.findall(r"load=OK bitmap=(\d+)x(\d+) color=\d+ hot=(\d+),(\d+)", out)]


def check_cursor(path):
    status, out = loader(path)
    expected, got = info_entries(path), loaded_entries(out)
    return status == 0 and expected == got and expected, "%d sizes %s" % (
        len(expected), " ".join("%dx%d@%d,%d" % e for e in expected)), out


def ani_frames(path):
    """The 'icon' chunks of an animated cursor, each a cursor file of its own."""
    data, frames, at = open(path, "rb").read(), [], 12
    while at + 8 <= len(data):
        tag, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if tag == b"LIST":
            at += 12
            continue
        if tag == b"icon":
            frames.append(data[at + 8:at + 8 + size])
        at += 8 + size + (size & 1)
    return frames


inf = open(os.path.join(scheme, "install.inf"), encoding="latin-1", newline="").read()
strings = dict(re.findall(r'^(\w+) = "(.*)"\r$', inf, re.M))
schemes = re.search(r'Schemes","%SCHEME_NAME%",0x00020000,"(.*)"\r$', inf, re.M).group(1).split(",")
if len(schemes) != len(roles):
    print("install.inf: the scheme lists %d pointers, not %d" % (len(schemes), len(roles)))
    failed = True
for role, slot in zip(roles, schemes):
    if not slot:
        print("%-12s (none: Windows keeps its own)" % role)
        continue
    file = strings.get(role)
    path = os.path.join(scheme, file or "")
    if slot != "%10%\\%CUR_DIR%\\%" + role + "%" or not file or not os.path.isfile(path):
        print("%-12s install.inf names no file of the scheme" % role)
        failed = True
        continue
    if file.endswith(".ani"):
        status, out = loader(path)
        whole = status == 0 and "LoadCursorFromFileW=OK" in out
        parts = []
        ok = whole
        for n, frame in enumerate(ani_frames(path)):
            frame_path = os.path.join(os.getcwd(), "%s-frame%d.cur" % (role, n))
            open(frame_path, "wb").write(frame)
            good, what, _ = check_cursor(frame_path)
            ok = ok and bool(good)
            parts.append("frame %d: %s" % (n + 1, what))
        print("%-12s %-16s %s; %s" % (role, file, "OK" if ok else "FAILED", "; ".join(parts)))
    else:
        good, what, out = check_cursor(path)
        ok = bool(good)
        print("%-12s %-16s %s; %s" % (role, file, "OK" if ok else "FAILED", what))
        if not ok:
            print(out)
    failed = failed or not ok
sys.exit(1 if failed else 0)
PYTHON
