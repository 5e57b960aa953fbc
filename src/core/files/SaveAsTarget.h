#pragma once
#include <optional>
#include <string>

namespace pix {

enum class SaveFormat { Icon, Bitmap, Cursor, Xcursor, Ani };

struct SaveAsTarget {
    std::string path;
    SaveFormat format;
};

// The file a Save As writes and its format. A name ending in ".ico", ".bmp", ".cur" or
// ".ani" (any case) decides the format whatever filter is chosen; any other name takes the
// chosen filter's format (1 icon, 2 bitmap, 3 cursor, 5 animated cursor) with its extension
// added, or 4, an X cursor, as it is (X cursors have no extension). nullopt when the name
// decides nothing and the filter index is none of these.
std::optional<SaveAsTarget> saveAsTarget(const std::string& chosenPath, int filterIndex);

}  // namespace pix
