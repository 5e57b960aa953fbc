#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "canvas/Image.h"
#include "ports/PictureDecoder.h"

namespace pix {

// True when the bytes start with an icon or cursor directory: reserved 0, type 1 (icon)
// or 2 (cursor) and at least one entry.
bool looksLikeIconFile(std::span<const std::uint8_t> bytes);

// Decodes the image an icon or cursor file opens as. The document size is the first
// entry's bWidth x bHeight when both lie in 1..64, else 32 x 32. The entry of that size
// is taken (the deepest among equals); failing that the smallest larger entry, failing
// that the largest one, scaled to the document size by nearest neighbour. Entries of 1,
// 4, 8, 24 and 32 bits are read here, PNG entries through `pngDecoder` (may be null:
// such entries are then unusable). Damaged entries are passed over; when none is usable,
// returns nothing with a description in `error`. Transparent pixels are kNoColor.
std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error);

}  // namespace pix
