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

// One rule for the entries of a file every path reads (the window, --convert, --info):
// the first kMaxIconFileImages of them, as long as their images fit in kMaxIconFilePixels
// together; the rest are counted and left out.
class IconEntryBudget {
public:
    explicit IconEntryBudget(std::size_t entries) : entries_(entries) {}
    // Whether the next entry, of `pixels`, is read; once one is not, no later one is.
    bool take(std::int64_t pixels);
    std::size_t leftOut() const { return entries_ - taken_; }

private:
    std::size_t entries_;
    std::size_t taken_ = 0;
    std::int64_t pixels_ = 0;
    bool full_ = false;
};

// The line that names the entries left out, e.g. "65279 more images are left out: at most
// 256 images of 8388608 pixels in all are read".
std::string leftOutEntriesLine(std::size_t leftOut);

struct IconFileRead {
    IconDocument document;
    // Entries that could not be read and are not in the document, and why the first failed.
    std::size_t passedOver = 0;
    std::string firstProblem;
    // Entries beyond IconEntryBudget, not read.
    std::size_t leftOut = 0;
};

// Every image of an icon (type 1) or cursor (type 2) file, in file order, read as
// leniently as the system's loader: each entry's own header over the directory, 16-bit
// and bit-field entries (kept as 24 and 32 bits), 32-bit entries without a mask; PNG
// entries through `pngDecoder` (may be null: they are then passed over) keep PNG storage.
// A cursor's entries keep their hot spots. Every image keeps its entry's bytes. Damaged
// entries are passed over, entries beyond IconEntryBudget left out; both are counted.
// Nothing, with a description in `error`, when the bytes are no icon or cursor, the
// directory of the entries read is truncated, or no entry can be read.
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
