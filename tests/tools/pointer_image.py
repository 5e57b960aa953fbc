#!/usr/bin/env python3
"""Saves the X server's current pointer image as a PNG, read through the X fixes
extension (screen captures leave the pointer out). Prints the pointer position and hot
spot, so the image can be laid over a capture of the screen:

    pointer_image.py OUT.png   ->   "x y xhot yhot width height"
"""
import ctypes
import struct
import sys
import zlib


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong),
                ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def png(width, height, rgba):
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def live_pointer():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    xfixes = ctypes.cdll.LoadLibrary("libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return xfixes.XFixesGetCursorImage(display).contents


def main():
    image = live_pointer()
    rgba = bytearray()
    for i in range(image.width * image.height):
        argb = image.pixels[i] & 0xFFFFFFFF
        rgba += bytes(((argb >> 16) & 255, (argb >> 8) & 255, argb & 255, argb >> 24))
    with open(sys.argv[1], "wb") as out:
        out.write(png(image.width, image.height, bytes(rgba)))
    print(image.x, image.y, image.xhot, image.yhot, image.width, image.height)


if __name__ == "__main__":
    main()
