#!/usr/bin/env python3
"""Lays PNG pictures of one height side by side with a grey gap, as written by
pointer_image.png (8-bit RGBA, unfiltered rows).

    join_pictures.py OUT.png IN.png...
"""
import struct
import sys
import zlib

from pointer_image import png

GAP = 6


def read(path):
    data = open(path, "rb").read()
    pos, pixels = 8, b""
    while pos < len(data):
        length = struct.unpack(">I", data[pos:pos + 4])[0]
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif tag == b"IDAT":
            pixels += body
        pos += 12 + length
    raw = zlib.decompress(pixels)
    stride = width * 4 + 1
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


def main():
    pictures = [read(path) for path in sys.argv[2:]]
    height = pictures[0][1]
    gap = b"\x80\x80\x80\xff" * GAP
    rows = [gap.join(rows[y] for _, _, rows in pictures) for y in range(height)]
    width = sum(w for w, _, _ in pictures) + GAP * (len(pictures) - 1)
    with open(sys.argv[1], "wb") as out:
        out.write(png(width, height, b"".join(rows)))


if __name__ == "__main__":
    main()
