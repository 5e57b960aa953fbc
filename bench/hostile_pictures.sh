#!/usr/bin/env bash
# Small files that promise huge pictures, through pixalon --convert: the time and peak
# memory of each, refused (no --size, or over the limit: 64 megapixels, 32 for a GIF, whose
# reader holds a copy of its own) and fitted (--size), and a batch of large ones, which are
# decoded one at a time.
# Goal: every input under 1 MB converted or refused in under 2 s and 300 MB.
#   bench/hostile_pictures.sh [PIXALON_BINARY]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pixalon="${1:-$here/../build/bin/pixalon}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# At and over the limit, of one colour: a PNG, a run-length bitmap and a grey JPEG of 8000 x
# 8000 and 9000 x 9000, a GIF of 5600 x 5600 and 5700 x 5700, each a few hundred kilobytes
# at most.
python3 - "$work" <<'PY'
import struct, sys, zlib
work = sys.argv[1]
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
def png(path, w, h):
    row = b'\0' + b'\x40\x80\xc0' * w
    c = zlib.compressobj(9)
    data = b''.join(c.compress(row) for _ in range(h)) + c.flush()
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
                           + chunk(b'IDAT', data) + chunk(b'IEND', b''))
def rle8(path, w, h):
    line, left = b'', w
    while left:
        n = min(255, left); line += bytes([n, 1]); left -= n
    data = (line + b'\0\0') * h + b'\0\1'
    palette = b''.join(bytes([i, i, i, 0]) for i in range(256))
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 1, len(data), 2835, 2835, 256, 0)
    at = 14 + 40 + len(palette)
    open(path, 'wb').write(b'BM' + struct.pack('<IHHI', at + len(data), 0, 0, at) + info + palette + data)
def gif(path, w, h):
    # LZW of one colour: each code one pixel longer than the last, the table cleared when full.
    out, acc, nacc = bytearray(), 0, 0
    clear, eoi, bits, code, top, longest = 4, 5, 3, 6, 8, 1
    def emit(value):
        nonlocal acc, nacc, bits, top
        acc |= value << nacc; nacc += bits
        while nacc >= 8: out.append(acc & 255); acc >>= 8; nacc -= 8
        if code >= top and value <= 4095: bits += 1; top = 1 << bits
    emit(clear)
    left = w * h
    while left:
        n = min(longest, left); left -= n
        emit(0 if n == 1 else eoi - 1 + n)
        if not left: break
        if code >= 4095: emit(clear); code, bits, top, longest = eoi + 1, 3, 8, 1
        else: code += 1; longest = n + 1
    emit(eoi)
    if nacc: out.append(acc & 255)
    blocks = b''.join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    open(path, 'wb').write(b'GIF89a' + struct.pack('<HHBBB', w, h, 0x81, 0, 0) + bytes([200, 40, 40, 40, 200, 40, 40, 40, 200, 0, 0, 0])
                           + b',' + struct.pack('<HHHHB', 0, 0, w, h, 0) + b'\2' + blocks + b'\0;')
def jpeg(path, w, h):
    # Baseline grey, every block mid-grey: one 1-bit code for a DC difference of 0, one for
    # the end of block.
    def seg(marker, body): return b'\xff' + bytes([marker]) + struct.pack('>H', len(body) + 2) + body
    one_code = bytes([1] + [0] * 15) + b'\0'
    blocks = ((w + 7) // 8) * ((h + 7) // 8)
    data = bytearray((2 * blocks + 7) // 8)
    if blocks % 4: data[-1] = (1 << (8 - 2 * (blocks % 4))) - 1
    open(path, 'wb').write(b'\xff\xd8' + seg(0xdb, b'\0' + b'\1' * 64)
                           + seg(0xc0, struct.pack('>BHHB', 8, h, w, 1) + b'\1\x11\0')
                           + seg(0xc4, b'\x00' + one_code) + seg(0xc4, b'\x10' + one_code)
                           + seg(0xda, b'\1\1\0\0\x3f\0') + bytes(data) + b'\xff\xd9')
for side in (8000, 9000):
    png(f'{work}/p{side}.png', side, side); rle8(f'{work}/r{side}.bmp', side, side); jpeg(f'{work}/j{side}.jpg', side, side)
for side in (5600, 5700):
    gif(f'{work}/g{side}.gif', side, side)
PY

measure() {  # label, then the command
    local label="$1"; shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" || true
    read -r seconds kilobytes < <(tail -n 1 "$work/time")
    printf "%-44s %6.2f s %7.0f MB  %s\n" "$label" "$seconds" "$((kilobytes / 1024))" "$(head -c 60 "$work/err" | tr '\n' ' ')"
}
for f in p8000.png r8000.bmp j8000.jpg g5600.gif p9000.png r9000.bmp j9000.jpg g5700.gif; do
    size=$(stat -c %s "$work/$f")
    measure "$f ($((size / 1024)) KB), no --size" "$pixalon" --convert "$work/$f" "$work/out.ico"
    measure "$f ($((size / 1024)) KB), --size 32x32" "$pixalon" --convert "$work/$f" "$work/out.ico" --size 32x32
done
measure "batch of p8000.png and r8000.bmp, --size" "$pixalon" --convert --out-dir "$work/out" --format ico \
    --size 32x32 "$work/p8000.png" "$work/r8000.bmp"
measure "batch of the four at the limit, --size" "$pixalon" --convert --out-dir "$work/out" --format ico \
    --size 32x32 "$work/p8000.png" "$work/r8000.bmp" "$work/j8000.jpg" "$work/g5600.gif"
