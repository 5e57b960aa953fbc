#!/usr/bin/env bash
# Drawings made to leak or to cost, and a PNG of compressed text, through pixalon --convert
# and a batch: the time and peak memory of each and what the program said.
# Goal: every input under 1 MB converted or refused in under 2 s and 300 MB, and nothing
# read but the drawing itself.
#   bench/hostile_drawings.sh [PIXALON_BINARY] [KEEP_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pixalon="${1:-$here/../build/bin/pixalon}"
if [ -n "${2:-}" ]; then work="$2"; mkdir -p "$work"; else work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT; fi
rm -f "$work/pipe"
mkfifo "$work/pipe"

python3 - "$work" <<'PY'
import base64, struct, sys, zlib
work = sys.argv[1]
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
def png(w, h, text_chunks=0, text_bytes=0):
    row = b'\0' + b'\x40\x80\xc0' * w
    c = zlib.compressobj(9)
    data = b''.join(c.compress(row) for _ in range(h)) + c.flush()
    text = b''
    if text_chunks:
        z = b'Comment\0\0' + zlib.compress(b'a' * text_bytes, 9)
        text = chunk(b'zTXt', z) * text_chunks
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + text
            + chunk(b'IDAT', data) + chunk(b'IEND', b''))
def svg(body, side=64, prologue=''):
    return (prologue + f"<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
            f"width='{side}' height='{side}'>{body}<rect width='8' height='8' fill='#00f'/></svg>")
def image(href): return f"<image xlink:href='{href}' width='64' height='64'/>"
def gz(path, head, filler, count, tail):
    c = zlib.compressobj(9, zlib.DEFLATED, 31)
    out = [c.compress(head)]
    block = filler * (1 << 20)
    out += [c.compress(block) for _ in range(count)]
    out += [c.compress(tail), c.flush()]
    open(path, 'wb').write(b''.join(out))
open(f'{work}/local-file.svg', 'w').write(svg(image('/usr/share/pixmaps/debian-logo.png') + image('/etc/passwd')
                                             + image('/dev/zero') + image('secret.png')))
open(f'{work}/fifo.svg', 'w').write(svg(image(f'{work}/pipe')))
open(f'{work}/stdin.svg', 'w').write(svg(image('/dev/stdin')))
head = svg('<!--', 64).split('<!--')[0].encode() + b'<!--'
tail = b'--><rect width="8" height="8"/></svg>'
gz(f'{work}/bomb-917k.svgz', head, b' ', 940, tail)
for i in range(4): gz(f'{work}/bomb-204k-{i}.svgz', head, b' ', 208, tail)
uri = 'data:image/png;base64,' + base64.b64encode(png(4000, 4000)).decode()
open(f'{work}/data-pngs.svg', 'w').write(svg(''.join(image(uri) for _ in range(14))))
open(f'{work}/png-text.png', 'wb').write(png(32, 32, 127, 8 * 1000 * 1000))
lol = "<!ENTITY l0 'lollollollollollollollollollol'>" + ''.join(
    f"<!ENTITY l{i} '{('&l%d;' % (i - 1)) * 10}'>" for i in range(1, 10))
open(f'{work}/laughs.svg', 'w').write(svg('<text>&l9;</text>', 64, f"<?xml version='1.0'?><!DOCTYPE svg [{lol}]>"))
open(f'{work}/deep.svg', 'w').write(svg('<g>' * 20000 + '</g>' * 20000))
flt = ("<defs><filter id='f' x='-1' y='-1' width='3' height='3'><feGaussianBlur stdDeviation='40'/>"
       "<feTurbulence baseFrequency='0.9' numOctaves='10'/></filter></defs>")
open(f'{work}/filters.svg', 'w').write(svg(flt + "<rect width='64' height='64' filter='url(#f)'/>" * 19000))
PY

measure() {  # label, then the command
    local label="$1"; shift
    /usr/bin/time -f "%e %M" -o "$work/time" timeout 60 "$@" >/dev/null 2>"$work/err" </dev/null || true
    read -r seconds kilobytes < <(tail -n 1 "$work/time")
    printf "%-34s %6.2f s %6.0f MB  %s\n" "$label" "$seconds" "$((kilobytes / 1024))" \
        "$(grep -v '^Command' "$work/err" | head -c 150 | tr '\n' ' ')"
}
for f in local-file.svg fifo.svg stdin.svg bomb-917k.svgz data-pngs.svg laughs.svg deep.svg filters.svg png-text.png; do
    size=$(stat -c %s "$work/$f")
    measure "$f ($((size / 1024)) KB)" "$pixalon" --convert "$work/$f" "$work/out.ico" --sizes 16,32,48,256
done
measure "batch of the four 204 KB .svgz" "$pixalon" --convert --out-dir "$work/out" --format ico --sizes 16,32,48,256 \
    "$work"/bomb-204k-*.svgz
measure "batch of the drawings above" "$pixalon" --convert --out-dir "$work/out" --format ico --sizes 16,32,48,256 \
    "$work"/local-file.svg "$work"/fifo.svg "$work"/stdin.svg "$work"/data-pngs.svg "$work"/laughs.svg "$work"/deep.svg
