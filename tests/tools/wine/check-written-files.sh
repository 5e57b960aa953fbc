#!/bin/bash
# Checks the icons, cursors and animated cursors Pixalon writes in the Windows loader
# itself, under Wine. A manual tool: not part of ./test.sh or CI, since it needs Wine and a
# cross compiler (apt-get install wine gcc-mingw-w64-x86-64).
#
#   tests/tools/wine/check-written-files.sh [PIXALON]   (default build/release/bin/pixalon)
#
# Every fixture is made here: the pictures by Python, the files by Pixalon's --convert and
# --make-ani (where a file needs images of different depths or hot spots, Pixalon's own
# entries are put under one directory and the result converted once more by Pixalon, which
# writes the file checked). iconcheck.exe reads each file through the loader; its entries'
# sizes, bit counts and hot spots are compared with --info, and the centre pixel of each
# quarter with the PNG --convert IN OUT.png --image N gives (colour ignored where both are
# fully transparent) and with the colours the fixture was made of; each step of the
# animated cursor is drawn by the loader over white and compared with its frame's colours. Prints a table and exits 1 on any difference or refusal.
# WINEPREFIX is used when set (a fresh one takes a while to make); WORK=DIR keeps the files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
pixalon=$(realpath "${1:-$root/build/release/bin/pixalon}")
work=${WORK:-$(mktemp -d)}
mkdir -p "$work"
export WINEPREFIX=${WINEPREFIX:-$work/prefix} WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="

for tool in wine x86_64-w64-mingw32-gcc python3; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install wine gcc-mingw-w64-x86-64)" >&2; exit 2; }
done
[ -x "$pixalon" ] || { echo "no pixalon at $pixalon" >&2; exit 2; }

x86_64-w64-mingw32-gcc -municode -O2 -Wall -Wextra -o "$work/iconcheck.exe" "$here/iconcheck.c" -lgdi32 -luser32
[ -d "$WINEPREFIX" ] || wine wineboot -i >/dev/null 2>&1

cd "$work"
exec python3 - "$pixalon" <<'PYTHON'
import os, re, struct, subprocess, sys, zlib

pixalon = sys.argv[1]


def run(*args):
    return subprocess.run([pixalon, *args], check=True, capture_output=True, text=True).stdout


def png(width, height, rgba):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def read_png(path):
    """RGBA rows of an 8-bit, non-interlaced PNG (what Pixalon writes)."""
    data, pos, idat = open(path, "rb").read(), 8, b""
    while pos < len(data):
        (length,) = struct.unpack_from(">I", data, pos)
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if tag == b"IHDR":
            width, height, bits, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert bits == 8 and interlace == 0, path
        elif tag == b"IDAT":
            idat += body
    channels = {6: 4, 2: 3}[colour]
    raw, stride, rows, prev, p = zlib.decompress(idat), width * channels, [], bytearray(width * channels), 0
    for _ in range(height):
        kind, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            c = prev[i - channels] if i >= channels else 0
            b = prev[i]
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 3:
            line = b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3))
        rows.append(bytes(line))
    return width, height, rows


def quarters(colours):
    """A 256-pixel picture whose quarters are the four RGBA colours given."""
    pixels = bytearray()
    for y in range(256):
        for x in range(256):
            pixels += bytes(colours[(y >= 128) * 2 + (x >= 128)])
    return png(256, 256, bytes(pixels))


def directory(kind, entries):
    """An icon or cursor file of (directory entry fields, bytes) from other files."""
    out, offset = struct.pack("<HHH", 0, kind, len(entries)), 6 + 16 * len(entries)
    for fields, data in entries:
        out += fields[:8] + struct.pack("<II", len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, data in entries)


def entries_of(path):
    data = open(path, "rb").read()
    found = []
    for i in range(struct.unpack_from("<H", data, 4)[0]):
        fields = data[6 + 16 * i:22 + 16 * i]
        length, offset = struct.unpack_from("<II", fields, 8)
        found.append((fields, data[offset:offset + length]))
    return found


# Red, half-transparent green, transparent, blue: the picture path (a picture's alpha) and
# the icon path (an icon's PNG image, read with its alpha) from the same pixels.
soft = [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 0, 0), (0, 0, 255, 255)]
open("soft.png", "wb").write(quarters(soft))
picture = open("soft.png", "rb").read()
open("soft-source.ico", "wb").write(directory(1, [(struct.pack("<BBBBHH", 0, 0, 0, 0, 1, 32), picture)]))
other = [(255, 255, 0, 255), (0, 0, 0, 0), (0, 255, 255, 255), (128, 0, 128, 255)]
open("other.png", "wb").write(quarters(other))

# What the loader must show at the centres of the quarters, by the image's bit count: the
# source's colours, the green half-transparent at 32 bits and opaque below (alpha 128 is
# not masked); 1-bit images are black where not masked. The 32-bit images made from a
# picture are compared with --convert's PNG only: a picture's alpha is read as a mask today.
def argb(colours):
    return [f"{a:02X}{r:02X}{g:02X}{b:02X}" for r, g, b, a in colours]


kept = argb(soft)
opaque_soft = [(r, g, b, 255 if a else 0) for r, g, b, a in soft]
opaque = argb(opaque_soft)
expected = {32: kept, 24: opaque, 8: opaque, 4: opaque, 1: argb([(0, 0, 0, 255 if a else 0) for *_, a in soft])}
files = []  # (file, what it shows)

run("--convert", "soft-source.ico", "alpha32.ico", "--sizes", "16,24,32,48,256")
files.append(("alpha32.ico", "32-bit images with alpha from an icon, 256 as PNG"))
run("--convert", "soft.png", "picture32.ico", "--sizes", "16,24,32,48,256")
files.append(("picture32.ico", "the same sizes from a PNG picture"))
from_picture = {"picture32.ico", "cursor8.cur"} | {f"depth{d}.ico" for d in (1, 4, 8, 24)}
for depth in (1, 4, 8, 24):
    run("--convert", "soft.png", f"depth{depth}.ico", "--sizes", "16,32,48,256", "--depth", str(depth))
    files.append((f"depth{depth}.ico", f"{depth}-bit images and a 256 PNG"))

# One icon as real ones mix them: 16 at 4 bits, 24 at 32, 32 at 8, 48 at 24, 256 as PNG.
pick = {16: ("depth4.ico", 0), 24: ("alpha32.ico", 1), 32: ("depth8.ico", 1), 48: ("depth24.ico", 2),
        256: ("alpha32.ico", 4)}
open("mixed-source.ico", "wb").write(directory(1, [entries_of(f)[i] for f, i in pick.values()]))
run("--convert", "mixed-source.ico", "mixed.ico")
files.append(("mixed.ico", "4, 32, 8, 24 bits and a PNG in one icon"))
run("--convert", "mixed.ico", "mixed.cur", "--hotspot", "3,5")
files.append(("mixed.cur", "that icon as a cursor, hot spot 3,5"))

# A cursor with a hot spot of its own per image.
spots = {16: "1,2", 32: "17,9", 48: "40,30"}
for side, spot in spots.items():
    run("--convert", "soft-source.ico", f"spot{side}.cur", "--sizes", str(side), "--hotspot", spot)
open("spots-source.cur", "wb").write(directory(2, [entries_of(f"spot{s}.cur")[0] for s in spots]))
run("--convert", "spots-source.cur", "spots.cur")
files.append(("spots.cur", "32-bit cursor, hot spots 1,2 / 17,9 / 40,30"))
run("--convert", "soft.png", "cursor8.cur", "--sizes", "32", "--depth", "8", "--hotspot", "31,0")
files.append(("cursor8.cur", "8-bit cursor, hot spot 31,0"))
hotspots = {"mixed.cur": ["3,5"] * 5, "spots.cur": list(spots.values()), "spot32.cur": ["17,9"],
            "cursor8.cur": ["31,0"]}

run("--convert", "other.png", "frame2.cur", "--sizes", "32", "--hotspot", "4,6")
# Each animation: its first frame's file and the colours of each frame as the loader draws it.
animations = {"anim.ani": ("spot32.cur", {"1": soft, "2": other}),
              "lower.ani": ("cursor8.cur", {"1": opaque_soft, "2": opaque_soft})}
run("--make-ani", "anim.ani", "--interval", "30", "spot32.cur", "frame2.cur")
files.append(("anim.ani", "--make-ani of two 32-bit frames"))
run("--make-ani", "lower.ani", "cursor8.cur", "mixed.cur")
files.append(("lower.ani", "--make-ani of an 8-bit frame and a frame of five images"))

line_re = re.compile(r"entry (\d+) (\d+)x(\d+) bpp=(\d+)(?: lookup=(-?\d+))? res=(\w+) load=(\w+)"
                     r"(?: bitmap=(\d+)x(\d+) color=(\d+) hot=(\d+),(\d+)((?: px\[\d+,\d+\]=\w+/\d)*))?")
info_re = re.compile(r"(?:entry|frame) \d+: (\d+) x (\d+), (\d+) bits( \(PNG\))?(?:, hot spot (\d+),(\d+))?")
px_re = re.compile(r"px\[(\d+),(\d+)\]=(\w{8})/(\d)")


def expected_at(path, bits, png_entry):
    if png_entry or bits == 32:
        return None if path in from_picture else kept
    return expected[bits]


def same_pixel(loader, ours):
    return loader == ours or (loader[:2] == "00" and ours[:2] == "00")


def ours_at(path, image, points):
    run("--convert", path, "pixels.png", "--image", str(image))
    _, _, rows = read_png("pixels.png")
    out = []
    for x, y in points:
        r, g, b, a = rows[y][x * 4:x * 4 + 4]
        out.append(f"{a:02X}{r:02X}{g:02X}{b:02X}")
    return out


failed = False
for path, what in files:
    checked = subprocess.run(["wine", "iconcheck.exe", path], capture_output=True, text=True)
    lines = checked.stdout.replace("\r", "").splitlines()
    info = [info_re.search(l).groups() for l in run("--info", path).splitlines() if info_re.search(l)]
    problems = [] if checked.returncode == 0 else ["the loader refused or could not read it"]
    if path.endswith(".ani") and sum(l.startswith("step") for l in lines) != len(re.findall(r"step \d+:", run("--info", path))):
        problems.append("the loader drew another number of steps than --info lists")
    print(f"{path}: {what}")
    if path.endswith(".ani"):
        first = info[0]
        steps = re.findall(r"step \d+: frame (\d+)", run("--info", path))
        first_file, frames = animations[path]
        for l in lines:
            print("   ", l)
            step = re.match(r"step (\d+) drawn=OK((?: over-white\[\d+,\d+\]=\w+)*)", l)
            if step:
                colours = frames[steps[int(step.group(1))]]
                for (x, y, shown), (r, g, b, a) in zip(re.findall(r"\[(\d+),(\d+)\]=(\w{6})", step.group(2)), colours):
                    want = [round(c * a / 255 + 255 * (255 - a) / 255) for c in (r, g, b)]
                    got = [int(shown[k:k + 2], 16) for k in (0, 2, 4)]
                    if any(abs(u - v) > 1 for u, v in zip(got, want)):
                        problems.append(f"step {step.group(1)} pixel {x},{y} over white: {shown}, not {want}")
                continue
            m = re.search(r"bitmap=(\d+)x(\d+) color=\d+ hot=(\d+),(\d+)", l)
            if not m:
                continue
            if m.group(1, 2) != first[:2] or m.group(3, 4) != first[4:6] or \
                    ",".join(m.group(3, 4)) != hotspots[first_file][0]:
                problems.append(f"first frame {m.group(0)}, --info says {first}")
            got = px_re.findall(l)
            for x, y, loader, mask in got:
                if (mask == "1") != (loader[:2] == "00"):
                    problems.append(f"first frame pixel {x},{y}: alpha {loader[:2]} with mask bit {mask}")
            got = [g[:3] for g in got]
            want = ours_at(first_file, 1, [(int(x), int(y)) for x, y, _ in got])
            for (x, y, loader), ours, source in zip(got, want, argb(frames["1"])):
                if not same_pixel(loader, ours) or not same_pixel(loader, source):
                    problems.append(f"first frame pixel {x},{y}: loader {loader}, ours {ours}, source {source}")
    else:
        entries = [line_re.match(l) for l in lines if l.startswith("entry")]
        if len(entries) != len(info):
            problems.append(f"{len(entries)} entries in the loader, {len(info)} in --info")
        for n, (m, i) in enumerate(zip(entries, info)):
            if not m:
                problems.append(f"unreadable line for entry {n}")
                continue
            (_, w, h, bpp, lookup, res, load, bw, bh, _, hx, hy, pixels) = m.groups()
            cursor = path.endswith(".cur")
            note = f"{w}x{h} {i[2]} bits{' PNG' if i[3] else ''}" + (f" hot {hx},{hy}" if cursor else "")
            print(f"    entry {n + 1}: {note}: res={res} load={load}{' lookup=' + lookup if lookup else ''} {pixels or ''}")
            if (w, h) != i[:2] or (not cursor and bpp != i[2]):
                problems.append(f"entry {n + 1}: directory {w}x{h} {bpp} bits, --info {i}")
            if lookup:
                problems.append(f"entry {n + 1}: the directory lookup picks entry {lookup}")
            if res != "OK" or load != "OK":
                continue
            if (bw, bh) != (w, h):
                problems.append(f"entry {n + 1}: loaded at {w}x{h} gives a {bw}x{bh} image")
            if cursor and ((hx, hy) != i[4:6] or f"{hx},{hy}" != hotspots[path][n]):
                problems.append(f"entry {n + 1}: hot spot {hx},{hy}, --info says {i[4]},{i[5]}, "
                                f"made with {hotspots[path][n]}")
            got = px_re.findall(pixels)
            # A bitmap's AND mask is ours, set where alpha is 0; a PNG image's is the loader's.
            for x, y, loader, mask in got:
                if not i[3] and (mask == "1") != (loader[:2] == "00"):
                    problems.append(f"entry {n + 1} pixel {x},{y}: alpha {loader[:2]} with mask bit {mask}")
            got = [g[:3] for g in got]
            want = ours_at(path, n + 1, [(int(x), int(y)) for x, y, _ in got])
            sources = expected_at(path, int(i[2]), bool(i[3])) or want
            for (x, y, loader), ours, source in zip(got, want, sources):
                if not same_pixel(loader, ours) or not same_pixel(loader, source):
                    problems.append(f"entry {n + 1} pixel {x},{y}: loader {loader}, ours {ours}, source {source}")
    for problem in problems:
        print("    PROBLEM:", problem)
    failed |= bool(problems)

print("all files read by the loader as Pixalon wrote them" if not failed else "differences found", "(files in", os.getcwd() + ")")
sys.exit(1 if failed else 0)
PYTHON
