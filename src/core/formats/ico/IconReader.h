#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/IconDocument.h"
#include "document/IconImage.h"
#include "formats/ico/IconEntry.h"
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
    IconEntryLayout entry;  // the entry taken
    std::optional<CursorHotspot> hotspot;
};
std::optional<IconLayout> iconLayout(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error);

// Entry `index` of an icon or cursor file at its own size, as straight 0xAARRGGBB pixels
// row by row from the top left: a 32-bit entry with alpha keeps it, others are opaque but
// where their mask (or a PNG's transparency) makes them fully transparent. PNG entries go
// through `pngDecoder` (may be null: they are then refused).
struct IconEntryPixels {
    IconEntryLayout entry;
    std::vector<std::uint32_t> argb;
};
std::optional<IconEntryPixels> decodeIconEntryPixels(std::span<const std::uint8_t> bytes, std::size_t index,
                                                     const PictureDecoder* pngDecoder, std::string& error);

// decodeIcon's picture alone.
std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error, bool keepAlpha = false);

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

struct IconDirectoryInfo {
    bool cursor = false;
    // Each entry as its own header gives it; from the directory (where 0 means 256) when that
    // header is unreadable. A cursor's hot spot, an icon's none.
    std::vector<IconEntryLayout> entries;
    // Entries beyond what every reader reads (IconEntryBudget), not listed.
    std::size_t leftOut = 0;
};

// The directory of an icon (type 1) or cursor (type 2) file, the entries every reader reads.
// Nothing, with a description in `error`, when the bytes are not one or the directory of
// those entries runs past the end.
std::optional<IconDirectoryInfo> readIconDirectory(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace pix
