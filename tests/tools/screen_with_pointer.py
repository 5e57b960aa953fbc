#!/usr/bin/env python3
"""Saves a region of the X screen with the live pointer drawn in, enlarged: the screen
comes from an xwd capture (which leaves the pointer out), the pointer from the X fixes
extension, laid at its hot spot.

    xwd -root -silent > screen.xwd
    screen_with_pointer.py screen.xwd OUT.png X Y WIDTH HEIGHT [SCALE]
"""
import struct
import sys

from pointer_image import live_pointer, png


def read_xwd(path):
    """Reads a 24/32-bit ZPixmap capture as rows of (r, g, b)."""
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    byte_order = fields[7]
    if bits_per_pixel != 32:
        sys.exit("only 32-bit captures are read")
    start = header_size + ncolors * 12
    fmt = "<I" if byte_order == 0 else ">I"
    rows = []
    for y in range(height):
        line = start + y * bytes_per_line
        row = []
        for x in range(width):
            value = struct.unpack_from(fmt, data, line + x * 4)[0]
            row.append(((value >> 16) & 255, (value >> 8) & 255, value & 255))
        rows.append(row)
    return rows


def main():
    capture, out = sys.argv[1], sys.argv[2]
    left, top, width, height = (int(v) for v in sys.argv[3:7])
    scale = int(sys.argv[7]) if len(sys.argv) > 7 else 1
    screen = read_xwd(capture)
    pointer = live_pointer()
    origin_x, origin_y = pointer.x - pointer.xhot, pointer.y - pointer.yhot
    for py in range(pointer.height):
        for px in range(pointer.width):
            sx, sy = origin_x + px, origin_y + py
            if not (0 <= sy < len(screen) and 0 <= sx < len(screen[0])):
                continue
            # The server hands premultiplied ARGB.
            argb = pointer.pixels[py * pointer.width + px] & 0xFFFFFFFF
            alpha = argb >> 24
            under = screen[sy][sx]
            screen[sy][sx] = tuple(min(255, ((argb >> shift) & 255) + under[i] * (255 - alpha) // 255)
                                   for i, shift in enumerate((16, 8, 0)))
    rgba = bytearray()
    for y in range(height * scale):
        for x in range(width * scale):
            rgba += bytes(screen[top + y // scale][left + x // scale]) + b"\xff"
    with open(out, "wb") as f:
        f.write(png(width * scale, height * scale, bytes(rgba)))
    print(pointer.x, pointer.y, pointer.xhot, pointer.yhot, pointer.width, pointer.height)


if __name__ == "__main__":
    main()
