#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/IconDocument.h"
#include "ports/PictureDecoder.h"
#include "ports/PictureEncoder.h"

namespace pix {

// Bounds that keep a small hostile file cheap: real icons hold a few dozen images at most.
constexpr std::size_t kMaxIconFileImages = 256;
constexpr std::int64_t kMaxIconFilePixels = 8 * 1024 * 1024;

struct IconFileRead {
    IconDocument document;
    // Entries that could not be read and are not in the document, and why the first failed.
    std::size_t passedOver = 0;
    std::string firstProblem;
};

// Every image of an icon (type 1) or cursor (type 2) file, in file order, read as
// leniently as the system's loader: each entry's own header over the directory, 16-bit
// and bit-field entries (kept as 24 and 32 bits), 32-bit entries without a mask; PNG
// entries through `pngDecoder` (may be null: they are then passed over) keep PNG storage.
// A cursor's entries keep their hot spots. Every image keeps its entry's bytes. Damaged
// entries are passed over. Nothing, with a description in `error`, when the bytes are no
// icon or cursor, the directory is truncated, holds over kMaxIconFileImages entries or
// claims over kMaxIconFilePixels pixels in all, or no entry can be read.
std::optional<IconFileRead> readIconDocument(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             const PictureDecoder* pngDecoder, std::string& error);

// The bytes of the document as an icon or cursor file, what the system's loader reads:
// width and height 0 for 256, an icon's planes 1 and real bit count, a cursor's hot spot;
// each image at its own depth and storage (bitmaps with an AND mask, PNG through
// `pngEncoder`), an untouched image as the bytes it was read with. Nothing, with a
// description in `error`, for an empty document, an image of a size or depth a file
// cannot hold, or a PNG image without an encoder.
std::optional<std::vector<std::uint8_t>> writeIconDocument(const IconDocument& document,
                                                           const PictureEncoder* pngEncoder, std::string& error);

}  // namespace pix
