/*
 * Draws pointer themes as sheets of images. themePreview resolves DIR/cursors and looks up each
 * preview name, trying its own name first and then its role's aliases. The first candidate that
 * stays inside that folder and reads as an X cursor gives its first frame. pointerSheet picks each
 * pointer's image nearest the wanted size, centres it unscaled in a grid cell and blends it in
 * with pixelOver. The same pointerSheet makes the theme thumbnail.
 */
#include "formats/pointer/ThemePreview.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "io/FileRead.h"
#include "formats/pointer/CursorNames.h"
#include "formats/xcursor/XcursorFile.h"

namespace pix {
namespace {

namespace fs = std::filesystem;

constexpr int kSheetColumns = 8;

// The image whose nominal size is closest to `size`, the larger on a tie: for 32, images of 24 and
// 40 are both 8 away, so 40 wins. A frame with no images gives null and the pointer is skipped.
const CursorImage* imageNearestSize(const CursorFrame& frame, int size) {
    const CursorImage* best = nullptr;
    for (const CursorImage& image : frame.images) {
        if (!best) {
            best = &image;
            continue;
        }
        const int distance = std::abs(image.nominalSize - size);
        const int bestDistance = std::abs(best->nominalSize - size);
        if (distance < bestDistance || (distance == bestDistance && image.nominalSize > best->nominalSize))
            best = &image;
    }
    return best;
}

// Straight colour over straight colour (cells do not overlap; this keeps a pointer's own alpha).
Rgba pixelOver(Rgba top, Rgba under) {
    // Standard "over" on straight alpha. Over a fully transparent pixel, a equals top.a and each
    // channel comes back as t, so a pointer's pixels are copied unchanged.
    const int a = top.a + under.a * (255 - top.a) / 255;
    // Both fully transparent: returning early avoids dividing by zero.
    if (a == 0) return {};
    const auto mix = [&](int t, int u) { return static_cast<std::uint8_t>((t * top.a + u * under.a * (255 - top.a) / 255) / a); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), static_cast<std::uint8_t>(a)};
}

}  // namespace

const std::vector<const char*>& themePreviewNames() {
    static const std::vector<const char*> names{
        "default",   "pointer",  "text",       "wait",        "progress",    "help",        "crosshair",
        "move",      "not-allowed", "grab",    "grabbing",    "ns-resize",   "ew-resize",   "nwse-resize",
        "nesw-resize", "copy",   "alias",      "no-drop",     "cell",        "context-menu", "zoom-in",
        "zoom-out",  "vertical-text", "all-scroll"};
    return names;
}

RgbaImage pointerSheet(const std::map<std::string, CursorFrame>& pointers, const std::vector<const char*>& names,
                       int size, std::size_t columns) {
    std::vector<const CursorImage*> shown;
    for (const char* name : names) {
        const auto found = pointers.find(name);
        if (found == pointers.end()) continue;
        if (const CursorImage* image = imageNearestSize(found->second, size)) shown.push_back(image);
    }
    if (shown.empty() || columns == 0) return {};
    // For size 32: margin 8, cell 48. Twenty-four pointers in 8 columns give 8 across and 3 down,
    // a 384×144 sheet; the six-pointer thumbnail gives 288×48.
    const int margin = std::max(2, size / 4);
    const int cell = size + 2 * margin;
    const int across = static_cast<int>(std::min(columns, shown.size()));
    const int down = static_cast<int>((shown.size() + columns - 1) / columns);
    RgbaImage sheet(across * cell, down * cell);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CursorImage& image = *shown[i];
        // Centred in its cell, what overflows the cell cut off.
        const int cellX = static_cast<int>(i % columns) * cell;
        const int cellY = static_cast<int>(i / columns) * cell;
        // An image wider or taller than its cell gets a negative offset; the check below clips
        // whatever falls outside the cell.
        const int left = cellX + (cell - image.width) / 2;
        const int top = cellY + (cell - image.height) / 2;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const int sx = left + x;
                const int sy = top + y;
                if (sx < cellX || sy < cellY || sx >= cellX + cell || sy >= cellY + cell) continue;
                // Pixels are packed with alpha in the top byte, then red, green and blue.
                const std::uint32_t argb = image.argb[static_cast<std::size_t>(y) * image.width + x];
                const Rgba p{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                             static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
                sheet.at(sx, sy) = pixelOver(p, sheet.at(sx, sy));
            }
    }
    return sheet;
}

std::optional<RgbaImage> themePreview(const std::string& dir, int size, std::string& error) {
    std::error_code code;
    // canonical resolves links and fails when the folder is missing, which ends the preview.
    const fs::path cursors = fs::canonical(fs::path(dir) / "cursors", code);
    if (code) {
        error = dir + ": no cursors folder (" + code.message() + ")";
        return std::nullopt;
    }
    std::map<std::string, CursorFrame> pointers;
    for (const char* name : themePreviewNames()) {
        // A theme of old names only has "left_ptr" for "default".
        std::vector<std::string> names{name};
        // Aliases are tried only after the role's own name.
        if (const CursorRole* role = findCursorRole(name)) names.insert(names.end(), role->aliases.begin(), role->aliases.end());
        for (const std::string& candidate : names) {
            const fs::path file = fs::canonical(cursors / candidate, code);
            // A link that leads out of the theme is not followed.
            if (code || file.parent_path() != cursors) continue;
            std::string ignored;
            const auto bytes = readWholeFile(file.string(), ignored);
            auto frames = bytes ? readXcursorFile(*bytes, ignored) : std::nullopt;
            if (!frames || frames->frames.empty()) continue;
            // Stored under the preview name even when found by an alias, so pointerSheet finds it.
            pointers.emplace(name, std::move(frames->frames.front()));
            break;
        }
    }
    RgbaImage sheet = pointerSheet(pointers, themePreviewNames(), size, kSheetColumns);
    if (sheet.empty()) {
        error = dir + ": none of the pointers a preview shows (default, pointer, text, wait, ...) is there";
        return std::nullopt;
    }
    return sheet;
}

}  // namespace pix
