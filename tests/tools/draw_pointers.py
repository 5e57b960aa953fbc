#!/usr/bin/env python3
"""Draws a small set of 32 x 32 pointer pictures as PNG files, for trying a cursor theme
made by pixalon: arrow.png, hand.png, beam.png and busy-0.png ... busy-7.png (the steps of
a spinner). Standard library only.

    draw_pointers.py OUT_DIR
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32
ORANGE = (255, 140, 0, 255)
BLUE = (30, 110, 230, 255)
GREEN = (20, 170, 70, 255)
INK = (20, 20, 20, 255)


def png(path, pixels):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + b"".join(bytes(pixels[y][x]) for x in range(SIZE)) for y in range(SIZE))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                  + chunk(b"IEND", b""))


def canvas():
    return [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]


def outlined(inside, fill):
    """Fills the pixels where inside(x, y) holds, with a one-pixel dark outline around them."""
    pixels = canvas()
    for y in range(SIZE):
        for x in range(SIZE):
            if inside(x, y):
                pixels[y][x] = fill
            elif any(inside(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                pixels[y][x] = INK
    return pixels


def polygon(points):
    """Even-odd test at pixel centres."""
    def inside(x, y):
        px, py, result = x + 0.5, y + 0.5, False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


# The classic arrow, its tip at the hot spot 1,1.
arrow = polygon([(1, 1), (1, 24), (7, 19), (11, 28), (15, 26.5), (11, 18), (18.5, 18)])


def hand(x, y):
    # A raised finger over a palm: hot spot at the fingertip, 12,1.
    finger = 10 <= x <= 14 and 1 <= y <= 16
    thumb = 3 <= x <= 8 and 15 <= y <= 21
    palm = 6 <= x <= 24 and 14 <= y <= 29 and (x - 15) ** 2 / 100 + (y - 22) ** 2 / 80 <= 1.2
    return finger or thumb or palm


def beam(x, y):
    # An I-beam: hot spot at its middle, 15,15.
    stem = 14 <= x <= 16 and 4 <= y <= 26
    caps = (3 <= y <= 5 or 25 <= y <= 27) and 9 <= x <= 21
    return stem or caps


def busy(step, steps):
    """A ring of eight dots, the bright one moving on by one each step: hot spot 15,15."""
    pixels = canvas()
    for dot in range(steps):
        angle = 2 * math.pi * dot / steps
        cx, cy = 15.5 + 10 * math.sin(angle), 15.5 - 10 * math.cos(angle)
        lit = dot == step
        colour = GREEN if lit else (170, 170, 170, 255)
        radius = 4.2 if lit else 3.0
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= radius:
                    pixels[y][x] = colour
                elif d <= radius + 1 and pixels[y][x][3] == 0:
                    pixels[y][x] = INK
    return pixels


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    png(os.path.join(out, "arrow.png"), outlined(arrow, ORANGE))
    png(os.path.join(out, "hand.png"), outlined(hand, BLUE))
    png(os.path.join(out, "beam.png"), outlined(beam, ORANGE))
    for step in range(8):
        png(os.path.join(out, "busy-%d.png" % step), busy(step, 8))


if __name__ == "__main__":
    main()
