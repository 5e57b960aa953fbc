#pragma once
#include <optional>
#include <string>

namespace pix {

enum class SaveFormat { Icon, Bitmap, Cursor, Xcursor, Icns, Ani };

struct SaveAsTarget {
    std::string path;
    SaveFormat format;
    // A cursor whose images of kPngCursorFrom pixels and more go in as PNG.
    bool largeImagesAsPng = false;
};

inline constexpr int kPngCursorFrom = 64;

// The file a Save As writes and its format. A name ending in ".ico", ".bmp", ".cur" or
// ".icns" or ".ani" (any case) decides the format whatever filter is chosen; any other name takes the
// chosen filter's format (1 icon, 2 bitmap, 3 cursor, 6 .icns, 7 animated cursor) with its extension added, or
// 4, an X cursor, as it is (X cursors have no extension). Filter 5 is a cursor with its
// large images as PNG, also for a name ending in ".cur". nullopt when the name decides nothing and the
// filter index is none of these.
std::optional<SaveAsTarget> saveAsTarget(const std::string& chosenPath, int filterIndex);

}  // namespace pix
