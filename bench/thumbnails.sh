#!/usr/bin/env bash
# pixalon --thumbnail as a file manager runs it, without a display: the time and peak memory
# of real icons and pointers, and of small hostile files, each run as its own process.
# Goal: a real icon or cursor in at most 50 ms and 50 MB, anything hostile refused (or
# previewed) in under 1 s.
#   bench/thumbnails.sh [PIXALON_BINARY]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pixalon="${1:-$here/../build/bin/pixalon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# Real files: an icon of five sizes up to a 256 PNG, made by the program itself, and the
# longest animated pointer and a still one of the installed cursor themes.
python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
def png(side):
    raw = b''.join(b'\0' + b''.join(bytes((x & 255, y & 255, 128, 255)) for x in range(side)) for y in range(side))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
def bitmap(side):
    info = struct.pack('<IiiHHIIiiII', 40, side, 2 * side, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytes((128, 64, 32, 255)) * side * side
    mask = b'\0' * (((side + 31) // 32) * 4 * side)
    return info + colour + mask
def icon(path, images, kind=1, hotspots=None):
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for i, (side, data) in enumerate(images):
        x, y = hotspots[i] if hotspots else (1, 32)
        out += struct.pack('<BBBBHHII', side & 255, side & 255, 0, 0, x, y, len(data), offset)
        offset += len(data)
    open(path, 'wb').write(out + b''.join(d for _, d in images))
icon(f'{work}/real.ico', [(16, bitmap(16)), (24, bitmap(24)), (32, bitmap(32)), (48, bitmap(48)), (256, png(256))])

# Hostile: headers that promise much, within a megabyte.
# An icon directory of 65535 entries, and one of 256 entries all naming one 256 x 256 bitmap.
open(f'{work}/entries.ico', 'wb').write(struct.pack('<HHH', 0, 1, 65535) + b'\0' * 1000)
big = bitmap(256)
out = struct.pack('<HHH', 0, 1, 256) + b''.join(struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, len(big), 6 + 16 * 256)
                                                 for _ in range(256))
open(f'{work}/shared.ico', 'wb').write(out + big)
# A PNG entry whose header says 256 x 256 and whose data goes on to a gigabyte of zeros.
deflate = zlib.compressobj(9)
zeros = b'\0' * (1 << 20)
stream = b''.join(deflate.compress(zeros) for _ in range(1024)) + deflate.flush()
bomb = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 256, 256, 8, 6, 0, 0, 0))
        + chunk(b'IDAT', stream) + chunk(b'IEND', b''))
icon(f'{work}/bomb.ico', [(0, bomb)])
# An X cursor whose table names one image 4096 times, and one of 4096 images of 32767 pixels a side.
def xcursor(path, toc, images):
    out = struct.pack('<4sIII', b'Xcur', 16, 0x10000, len(toc))
    out += b''.join(struct.pack('<III', 0xfffd0002, nominal, at) for nominal, at in toc)
    open(path, 'wb').write(out + images)
header = 16 + 12 * 4096
image = struct.pack('<IIIIIIIII', 36, 0xfffd0002, 256, 1, 256, 256, 0, 0, 50) + b'\xff' * (4 * 256 * 256)
xcursor(f'{work}/repeated-xcursor', [(256, header)] * 4096, image)
huge = struct.pack('<IIIIIIIII', 36, 0xfffd0002, 32767, 1, 32767, 32767, 0, 0, 50)
xcursor(f'{work}/huge-xcursor', [(32767, header)] * 4096, huge)
# An animated cursor of 1024 frames, each the 256-entry icon directory above.
frame = struct.pack('<HHH', 0, 2, 256) + b''.join(struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 1, 40, 6 + 16 * 256)
                                                   for _ in range(256)) + struct.pack('<IiiHHIIiiII', 40, 256, 512, 1, 32, 0, 0, 0, 0, 0, 0)
frames = b''.join(b'icon' + struct.pack('<I', len(frame)) + frame for _ in range(1024))
anih = struct.pack('<IIIIIIIII', 36, 1024, 1024, 0, 0, 0, 0, 10, 1)
body = b'ACON' + b'anih' + struct.pack('<I', 36) + anih + b'LIST' + struct.pack('<I', 4 + len(frames)) + b'fram' + frames
open(f'{work}/frames.ani', 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
# A megabyte of noise after an icon's first bytes.
import random
random.seed(7)
open(f'{work}/noise.ico', 'wb').write(struct.pack('<HHH', 0, 1, 40) + bytes(random.getrandbits(8) for _ in range(1 << 20)))
PY

longest=""
for theme in /usr/share/icons/*/cursors; do
    for name in watch left_ptr_watch progress wait; do
        [ -f "$theme/$name" ] || continue
        if [ -z "$longest" ] || [ "$(stat -Lc %s "$theme/$name")" -gt "$(stat -Lc %s "$longest")" ]; then
            longest="$theme/$name"
        fi
    done
done
still=""
for theme in /usr/share/icons/*/cursors; do [ -f "$theme/left_ptr" ] && still="$theme/left_ptr" && break; done

printf '%-28s %5s %9s %9s  %s\n' file size time memory result
measure() {
    local file="$1" size="$2" label="$3"
    local out="$work/out.png" status=0
    rm -f "$out"
    /usr/bin/time -f '%e %M' -o "$work/time" "$pixalon" --thumbnail "$file" "$out" --size "$size" 2>"$work/err" || status=$?
    read -r seconds kilobytes < <(tail -1 "$work/time")
    local result
    if [ $status -eq 0 ]; then
        result="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$out")"
    else
        result="refused: $(sed "s/^pixalon: [^:]*: //" "$work/err" | head -c 60)"
    fi
    printf '%-28s %5s %7.0fms %7.1fMB  %s\n' "$label" "$size" "$(awk "BEGIN { print $seconds * 1000 }")" \
        "$(awk "BEGIN { print $kilobytes / 1024 }")" "$result"
}
for size in 48 128 256; do measure "$work/real.ico" "$size" real.ico; done
[ -n "$longest" ] && for size in 48 128 256; do measure "$longest" "$size" "$(basename "$(dirname "$(dirname "$longest")")")/$(basename "$longest")"; done
[ -n "$still" ] && measure "$still" 128 "$(basename "$(dirname "$(dirname "$still")")")/left_ptr"
for hostile in entries.ico shared.ico bomb.ico repeated-xcursor huge-xcursor frames.ani noise.ico; do
    measure "$work/$hostile" 256 "$hostile"
done
