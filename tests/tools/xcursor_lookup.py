"""What libXcursor's own theme lookup answers for a cursor name: its images at a size, through
XcursorLibraryLoadImages, as tuples that compare equal when two themes show the same pointer.
XCURSOR_PATH must be set before the first lookup: libXcursor reads it once."""
import ctypes
import ctypes.util


class XcursorImage(ctypes.Structure):
    _fields_ = [("version", ctypes.c_uint), ("size", ctypes.c_uint), ("width", ctypes.c_uint),
                ("height", ctypes.c_uint), ("xhot", ctypes.c_uint), ("yhot", ctypes.c_uint),
                ("delay", ctypes.c_uint), ("pixels", ctypes.POINTER(ctypes.c_uint32))]


class XcursorImages(ctypes.Structure):
    _fields_ = [("nimage", ctypes.c_int), ("images", ctypes.POINTER(ctypes.POINTER(XcursorImage))),
                ("name", ctypes.c_char_p)]


_lib = ctypes.CDLL(ctypes.util.find_library("Xcursor") or "libXcursor.so.1")
_lib.XcursorLibraryLoadImages.restype = ctypes.POINTER(XcursorImages)
_lib.XcursorLibraryLoadImages.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_int]
_lib.XcursorImagesDestroy.argtypes = [ctypes.POINTER(XcursorImages)]


def lookup(name, theme, size):
    """The images the theme shows for `name` at `size`, or None when it has no such name."""
    found = _lib.XcursorLibraryLoadImages(name.encode(), theme.encode(), size)
    if not found:
        return None
    images = []
    for i in range(found.contents.nimage):
        image = found.contents.images[i].contents
        count = image.width * image.height
        images.append((image.size, image.width, image.height, image.xhot, image.yhot, image.delay,
                       bytes(ctypes.string_at(image.pixels, 4 * count))))
    _lib.XcursorImagesDestroy(found)
    return images
