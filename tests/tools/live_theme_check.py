#!/usr/bin/env python3
"""Shows every pointer of a theme live on the X display, one after another, as the root
window's pointer loaded by name through libXcursor (the theme the desktop chose, at
XCURSOR_SIZE), reads back what the X server shows through the X fixes extension, and
compares it with the theme's own images at that size. Writes a contact sheet of what the
server showed, in name order.

    live_theme_check.py THEME_CURSORS_DIR THEME SIZE SHEET.png
Prints one line per name that differs and a summary; exit status 1 when any differs.
"""
import ctypes
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from pointer_image import CursorImage, png  # noqa: E402
import xcursor_lookup  # noqa: E402

COLUMNS = 16


def main():
    cursors, theme, size, sheet_path = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    xfixes = ctypes.cdll.LoadLibrary("libXfixes.so.3")
    xcursor = ctypes.cdll.LoadLibrary("libXcursor.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefineCursor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    x11.XFreeCursor.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 6
    x11.XFree.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    xcursor.XcursorLibraryLoadCursor.restype = ctypes.c_ulong
    xcursor.XcursorLibraryLoadCursor.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    root = x11.XDefaultRootWindow(display)
    x11.XWarpPointer(display, 0, root, 0, 0, 0, 0, 100, 100)

    names = sorted(os.listdir(cursors))
    cell = size + size // 2
    rows = (len(names) + COLUMNS - 1) // COLUMNS
    sheet = bytearray(b"\xc8\xc8\xc8\xff" * (COLUMNS * cell * rows * cell))
    wrong = []
    for number, name in enumerate(names):
        cursor = xcursor.XcursorLibraryLoadCursor(display, name.encode())
        if not cursor:
            wrong.append(name + " (not found)")
            continue
        x11.XDefineCursor(display, root, cursor)
        x11.XSync(display, 0)
        # An animated pointer may show any of its frames, and only once the server has
        # started playing it: look a few times.
        expected = [(w, h, x, y, data) for (_, w, h, x, y, _, data) in xcursor_lookup.lookup(name, theme, size) or []]
        for _ in range(20):
            time.sleep(0.02)
            shown = xfixes.XFixesGetCursorImage(display).contents
            pixels = [shown.pixels[i] & 0xFFFFFFFF for i in range(shown.width * shown.height)]
            live = (shown.width, shown.height, shown.xhot, shown.yhot,
                    b"".join(p.to_bytes(4, "little") for p in pixels))
            if live in expected:
                break
        else:
            wrong.append(name)
        left, top = (number % COLUMNS) * cell, (number // COLUMNS) * cell
        for y in range(min(shown.height, cell)):
            for x in range(min(shown.width, cell)):
                p = pixels[y * shown.width + x]
                a = p >> 24
                if a == 0:
                    continue
                at = 4 * ((top + y + (cell - shown.height) // 2) * COLUMNS * cell + left + x + (cell - shown.width) // 2)
                under = sheet[at]
                # premultiplied over the grey
                sheet[at:at + 4] = bytes([((p >> 16) & 255) + under * (255 - a) // 255,
                                          ((p >> 8) & 255) + under * (255 - a) // 255,
                                          (p & 255) + under * (255 - a) // 255, 255])
        x11.XFreeCursor(display, cursor)
    with open(sheet_path, "wb") as out:
        out.write(png(COLUMNS * cell, rows * cell, bytes(sheet)))
    for name in wrong:
        print("differs: " + name)
    print("XCURSOR_SIZE=%d: %d of %d names shown live as the theme draws them" %
          (size, len(names) - len(wrong), len(names)))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
