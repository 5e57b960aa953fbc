#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/IconImage.h"
#include "document/Rgba.h"

namespace pix {

// Bytes of an icon or cursor directory: the 6-byte header, then 16 bytes per entry.
constexpr std::size_t kIconDirectoryHeaderSize = 6;
constexpr std::size_t kIconDirectoryEntrySize = 16;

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

// Entry `index` of an icon or cursor file whose directory holds it. Nothing, with a
// description in `error`, when its data lies outside the file, its header is damaged or
// it is not a layout read here (1, 4, 8, 16 (5-5-5 or bit fields), 24 and 32 bits, plain
// or bit fields; PNG).
std::optional<IconEntryLayout> readIconEntryLayout(std::span<const std::uint8_t> file, std::size_t index,
                                                   std::string& error);

// The pixels of a bitmap entry. Masked pixels are fully see-through; a 16- or 32-bit entry
// with any alpha takes its opacity from it (the mask then plays no part), as the system
// does.
RgbaImage decodeIconBitmap(const IconEntryLayout& entry);

// The colour table of a 1-, 4- or 8-bit bitmap entry; empty for any other entry.
Palette iconEntryPalette(const IconEntryLayout& entry);

// The image data of a bitmap entry: a 40-byte header, at 1, 4 and 8 bits a colour table
// (`ownPalette`, with any colour the pixels add while it has room, else the fixed table of
// iconPalette()) and each pixel its colour's entry or the nearest, the colour rows bottom-up
// (BGRA at 32 bits) and an AND mask. Below 32 bits the mask is set, and the colour black,
// where a pixel is less than half opaque; at 32 bits the mask is set where it is fully
// see-through.
std::vector<std::uint8_t> encodeIconBitmap(const RgbaImage& pixels, int depth, const Palette* ownPalette = nullptr);

}  // namespace pix
