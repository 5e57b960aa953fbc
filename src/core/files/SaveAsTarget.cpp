/*
 * Turns a Save As choice into a path and a format. An extension in the chosen path, matched
 * without regard to case, decides the format and keeps the path as typed. Otherwise the 1-based
 * filter index picks an entry in table order and appends that entry's extension. Large images go
 * in as PNG only for the PNG cursor filter.
 */
#include "files/SaveAsTarget.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "io/PathParts.h"

namespace pix {

namespace {

struct FormatExtension {
    const char* extension;
    SaveFormat format;
    bool largeImagesAsPng = false;
};

// In the order of the Save As filters.
constexpr std::array<FormatExtension, 7> kFormats{{
    {".ico", SaveFormat::Icon},
    {".bmp", SaveFormat::Bitmap},
    {".cur", SaveFormat::Cursor},
    {"", SaveFormat::Xcursor},
    {".cur", SaveFormat::Cursor, true},
    {".icns", SaveFormat::Icns},
    {".ani", SaveFormat::Ani},
}};
// The second ".cur" entry: a typed ".cur" name matches the first one, so PNG is chosen from this
// index instead.
constexpr int kPngCursorFilter = 5;

std::string lowerExtension(const std::string& path) {
    // A path without an extension gives an empty string and falls through to the filter.
    if (!hasExtension(path)) return {};
    std::string extension = path.substr(path.find_last_of('.'));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

}  // namespace

std::optional<SaveAsTarget> saveAsTarget(const std::string& chosenPath, int filterIndex) {
    const std::string extension = lowerExtension(chosenPath);
    // The empty-extension check keeps the X cursor entry reachable only through filter 4: "arrow"
    // with filter 4 stays "arrow" as Xcursor.
    for (const FormatExtension& known : kFormats)
        if (!extension.empty() && extension == known.extension)
            return SaveAsTarget{chosenPath, known.format, known.format == SaveFormat::Cursor && filterIndex == kPngCursorFilter};
    // A filter index outside 1 to 7 with no known extension gives no target.
    if (filterIndex < 1 || filterIndex > static_cast<int>(kFormats.size())) return std::nullopt;
    const FormatExtension& chosen = kFormats[static_cast<std::size_t>(filterIndex - 1)];
    return SaveAsTarget{chosenPath + chosen.extension, chosen.format, chosen.largeImagesAsPng};
}

}  // namespace pix
