#!/usr/bin/env python3
"""Gives the root window the pointer NAME from the current cursor theme, loaded through
libXcursor as toolkits load theirs (XCURSOR_THEME, XCURSOR_PATH and XCURSOR_SIZE apply).
Unlike a core font cursor, it keeps its colours and its animation.

    set_root_pointer.py NAME
"""
import ctypes
import sys


def main():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    xcursor = ctypes.cdll.LoadLibrary("libXcursor.so.1")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDefineCursor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xcursor.XcursorLibraryLoadCursor.restype = ctypes.c_ulong
    xcursor.XcursorLibraryLoadCursor.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    cursor = xcursor.XcursorLibraryLoadCursor(display, sys.argv[1].encode())
    if not cursor:
        sys.exit("the theme has no pointer named " + sys.argv[1])
    x11.XDefineCursor(display, x11.XDefaultRootWindow(display), cursor)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
