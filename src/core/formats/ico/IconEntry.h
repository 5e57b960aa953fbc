#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/IconImage.h"

namespace pix {

// Bytes of an icon or cursor directory: the 6-byte header, then 16 bytes per entry.
constexpr std::size_t kIconDirectoryHeaderSize = 6;
constexpr std::size_t kIconDirectoryEntrySize = 16;
// The directory's type field.
constexpr std::uint32_t kIconFileIconType = 1;
constexpr std::uint32_t kIconFileCursorType = 2;

struct BitFieldMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// One entry of an icon or cursor file as its own header describes it: the size comes from
// the bitmap or PNG header alone, as the system's loader trusts it over the directory,
// whose sizes real files often get wrong (half-height cursor entries).
struct IconEntryLayout {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel of the data: 1, 4, 8, 16, 24 or 32; 32 for PNG
    bool png = false;
    std::span<const std::uint8_t> data;
    std::size_t offset = 0;  // of `data` in the file
    // Where an icon keeps planes and bit count.
    CursorHotspot hotspot;
    // Bitmap layout.
    std::size_t paletteOffset = 0;
    std::size_t colors = 0;
    std::size_t colorOffset = 0;
    bool hasMask = true;  // a 32-bit entry may leave its AND mask out
    BitFieldMasks masks;
    int area() const { return width * height; }
};

// Bounds that keep a small hostile file cheap: real icons hold a few dozen images at most.
constexpr std::size_t kMaxIconFileImages = 256;
constexpr std::int64_t kMaxIconFilePixels = 8 * 1024 * 1024;

}  // namespace pix
