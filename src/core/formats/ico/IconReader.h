#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconImage.h"
#include "io/ImageSize.h"
#include "ports/PictureDecoder.h"

namespace pix {

// True when the bytes start with an icon or cursor directory: reserved 0, type 1 (icon)
// or 2 (cursor) and at least one entry.
bool looksLikeIconFile(std::span<const std::uint8_t> bytes);

// The size of entry `index` of an icon or cursor file as decodeIcon takes it, from the
// entry's own bitmap or PNG header; nothing when that header is missing or impossible.
std::optional<ImageSize> iconEntrySize(std::span<const std::uint8_t> file, std::size_t index);

// The picture an icon or cursor file opens as, and a cursor's hot spot in its pixels.
struct IconPicture {
    Image image;
    std::optional<CursorHotspot> hotspot;
};

// Decodes the image an icon or cursor file opens as. Each entry's size is read from its
// own bitmap header (width, and half the height that counts colour and mask rows) or PNG
// header, as the system's loader does when the directory disagrees. The document size is
// the first entry's size when both sides lie in 1..64, else 32 x 32. The entry of that
// size is taken (the deepest among equals); failing that the smallest larger entry,
// failing that the largest smaller one, entries over 64 pixels a side coming last. An
// entry of another size is scaled to the document size only when it is at most 64 pixels
// a side and of the same proportions; otherwise it comes at its own size, and one over 64
// pixels goes the way of any large picture.
// Bitmap entries of 1, 4, 8, 16 (5-5-5 or bit fields), 24 and 32 bits (plain or bit
// fields; the AND mask may be missing) are read here, PNG entries through `pngDecoder`
// (may be null: such entries are then unusable). Damaged entries are passed over; when
// none is usable, returns nothing with a description in `error`. Pixels less than half
// opaque are kNoColor, the rest opaque; with `keepAlpha` every pixel keeps its own alpha
// (a 32-bit or PNG entry's) and only fully see-through ones are kNoColor.
std::optional<IconPicture> decodeIcon(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                      std::string& error, bool keepAlpha = false);

// What decodeIcon makes of a file, read from the headers alone: no pixel is decoded, so
// describing a file costs nothing however large its pictures. `pngDecoder` only says
// whether PNG entries count as usable; it is never called.
struct IconLayout {
    ImageSize size;
    int depth = 0;  // of the entry taken; 32 for PNG images
    bool png = false;
    std::optional<CursorHotspot> hotspot;
};
std::optional<IconLayout> iconLayout(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error);

// Entry `index` of an icon or cursor file at its own size, as straight 0xAARRGGBB pixels
// row by row from the top left: a 32-bit entry with alpha keeps it, others are opaque but
// where their mask (or a PNG's transparency) makes them fully transparent. PNG entries go
// through `pngDecoder` (may be null: they are then refused).
struct IconEntryPixels {
    int width = 0;
    int height = 0;
    int depth = 0;
    CursorHotspot hotspot;
    std::vector<std::uint32_t> argb;
};
std::optional<IconEntryPixels> decodeIconEntryPixels(std::span<const std::uint8_t> bytes, std::size_t index,
                                                     const PictureDecoder* pngDecoder, std::string& error);

// decodeIcon's picture alone.
std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error, bool keepAlpha = false);

}  // namespace pix
