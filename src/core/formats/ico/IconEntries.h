#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pix {

// One image of an icon or cursor directory, as stored.
struct IconEntryInfo {
    // From the image's own header as the reader takes it; from the directory (where 0 means
    // 256) when the header is unreadable.
    int width = 0;
    int height = 0;
    int depth = 0;   // bits per pixel of the image data; 32 for PNG images
    bool png = false;
    // Cursors keep the hot spot where icons keep planes and bit count.
    int hotspotX = 0;
    int hotspotY = 0;
};

struct IconDirectoryInfo {
    bool cursor = false;
    std::vector<IconEntryInfo> entries;
};

// The directory of an icon (type 1) or cursor (type 2) file. Nothing, with a description in
// `error`, when the bytes are not one or the directory runs past the end.
std::optional<IconDirectoryInfo> readIconDirectory(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace pix
