/*
 * Reads icon and cursor files: a directory of entries, each a PNG or a bottom-up bitmap with an
 * optional 1-bit mask. readIconEntryLayout checks one entry's own header and returns an
 * IconEntryLayout, and decodeIconBitmap or a PictureDecoder turns that layout into pixels.
 * decodeIcon and iconLayout rank the usable entries, take one and size it to the document size
 * given by the first entry. readIconDocument and readIconDirectory apply one IconEntryBudget to
 * every entry. readIconDocument reads all headers before decoding any pixels.
 */
#include "formats/ico/IconReader.h"

#include <algorithm>
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/ImageScale.h"
#include "io/Bytes.h"
#include "io/ImageSize.h"
#include "io/FileKind.h"

namespace pix {
namespace {


// Bitmap info header sizes accepted, from the 40-byte basic header up to the 124-byte largest one;
// anything outside is refused as damaged.
constexpr std::uint32_t kMinBitmapHeader = 40;
constexpr std::uint32_t kMaxBitmapHeader = 124;
// A 40-byte header keeps its bit-field masks after it; larger headers hold them inside.
constexpr std::uint32_t kBitmapHeaderWithColorMasks = 52;
// From 56 bytes on, the header itself holds an alpha mask at offset 52.
constexpr std::uint32_t kBitmapHeaderWithAlphaMask = 56;
// Compression codes taken from offset 16 of the bitmap header; only these two are accepted, and
// bit fields only at 16 or 32 bits.
constexpr std::uint32_t kBitmapUncompressed = 0;
constexpr std::uint32_t kBitmapBitFields = 3;
// The full 8-byte PNG signature that marks an entry as PNG in readIconEntryLayout.
constexpr std::uint8_t kPngEntrySignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Width and height of a PNG's IHDR chunk, which always follows the signature.
constexpr std::size_t kPngEntryWidthAt = 16;
// 24 bytes are the signature, the IHDR length and type, and the two 4-byte sides; a shorter entry
// cannot give its size.
constexpr std::size_t kPngEntryHeaderEnd = 24;

// PNG stores its numbers big-endian, unlike the little-endian readU32 used for bitmap headers.
std::uint32_t bigEndianU32(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::uint32_t>(in[offset]) << 24 | static_cast<std::uint32_t>(in[offset + 1]) << 16 |
           static_cast<std::uint32_t>(in[offset + 2]) << 8 | in[offset + 3];
}

// Takes int64 so that a negative int32 width, or a huge PNG side, is compared before any narrowing
// and rejected.
bool entrySideValid(std::int64_t side) { return side >= 1 && side <= IconImage::kMaxIconFileSide; }

bool startsAsPng(std::span<const std::uint8_t> data) {
    return data.size() >= sizeof kPngEntrySignature &&
           std::equal(std::begin(kPngEntrySignature), std::end(kPngEntrySignature), data.begin());
}

// Entries deeper than 8 bits use colorsUsed as given, which may be 0. At 8 bits or less, 0 means
// the full table, e.g. 4 bits gives 16 colours.
std::size_t bitmapPaletteCount(int depth, std::uint32_t colorsUsed) {
    if (depth > 8) return colorsUsed;
    return colorsUsed == 0 ? std::size_t{1} << depth : colorsUsed;
}

bool bitmapDepthRead(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Masks used when the entry has no bit fields: 5-5-5 with no alpha for 16 bits, else B-G-R-A byte
// order with alpha in the top byte.
BitFieldMasks plainBitFields(int depth) {
    if (depth == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

// Sizes come from IHDR with the top bit cleared, so a side of 0x80000000 reads as 0 and is
// rejected by entrySideValid. Depth is always reported as 32.
std::optional<IconEntryLayout> pngLayout(std::span<const std::uint8_t> data, std::string& error) {
    if (data.size() < kPngEntryHeaderEnd) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    IconEntryLayout entry;
    entry.width = static_cast<int>(bigEndianU32(data, kPngEntryWidthAt) & 0x7FFFFFFF);
    entry.height = static_cast<int>(bigEndianU32(data, kPngEntryWidthAt + 4) & 0x7FFFFFFF);
    entry.depth = 32;
    entry.png = true;
    entry.data = data;
    if (!entrySideValid(entry.width) || !entrySideValid(entry.height)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    return entry;
}

// Checks a bitmap entry's header and computes where its palette, colour rows and mask rows lie, so
// decodeIconBitmap can index data without further checks.
std::optional<IconEntryLayout> bitmapLayout(std::span<const std::uint8_t> data, std::string& error) {
    const std::uint32_t headerSize = readU32(data, 0);
    if (data.size() < kMinBitmapHeader || headerSize < kMinBitmapHeader || headerSize > kMaxBitmapHeader) {
        error = "Invalid icon: bad image header";
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(readU32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(readU32(data, 8));
    const int depth = static_cast<int>(readU16(data, 14));
    const std::uint32_t compression = readU32(data, 16);
    const std::uint32_t colorsUsed = readU32(data, 32);

    // The header height counts the colour rows plus the mask rows, so it must be even. A 32 x 32
    // icon stores 64, and entry.height becomes 32.
    if (!entrySideValid(width) || doubleHeight % 2 != 0 || !entrySideValid(doubleHeight / 2)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    if (!bitmapDepthRead(depth)) {
        error = "Invalid icon: unsupported colour depth " + std::to_string(depth);
        return std::nullopt;
    }
    const bool bitFields = compression == kBitmapBitFields && (depth == 16 || depth == 32);
    if (compression != kBitmapUncompressed && !bitFields) {
        error = "Invalid icon: unsupported compression";
        return std::nullopt;
    }
    const std::size_t colors = bitmapPaletteCount(depth, colorsUsed);
    // At 8 bits or less the table cannot exceed 2^depth entries; deeper entries may carry an
    // optional table of up to 256.
    if (colors > 256 || (depth <= 8 && colors > (std::size_t{1} << depth))) {
        error = "Invalid icon: bad colour count";
        return std::nullopt;
    }

    IconEntryLayout entry;
    entry.width = width;
    entry.height = doubleHeight / 2;
    entry.depth = depth;
    entry.data = data;
    // Defaults that hold unless bit fields are read below.
    entry.masks = plainBitFields(depth);
    std::size_t masksAfterHeader = 0;
    if (bitFields) {
        // With a 40-byte header, the three colour masks occupy 12 bytes after it, so the palette
        // moves 12 bytes further. A 52-byte or larger header already contains them at offsets 40
        // to 51.
        if (headerSize < kBitmapHeaderWithColorMasks) masksAfterHeader = 12;
        // All three masks are read at 40, 44 and 48, so at least 52 bytes are needed whichever
        // header size is used.
        if (data.size() < kMinBitmapHeader + masksAfterHeader) {
            error = "Invalid icon: the image data is truncated";
            return std::nullopt;
        }
        entry.masks.red = readU32(data, 40);
        entry.masks.green = readU32(data, 44);
        entry.masks.blue = readU32(data, 48);
        // Without a mask of its own, a 32-bit entry keeps its alpha in the bits the colours leave.
        entry.masks.alpha = headerSize >= kBitmapHeaderWithAlphaMask ? readU32(data, 52)
                            : depth == 32 ? ~(entry.masks.red | entry.masks.green | entry.masks.blue)
                                          : 0;
    }
    // Example: an 8-bit entry with a 40-byte header and colorsUsed 0 has its palette at 40, 256
    // colours, and colour rows starting at 40 + 1024 = 1064.
    entry.paletteOffset = headerSize + masksAfterHeader;
    entry.colors = colors;
    entry.colorOffset = entry.paletteOffset + 4 * colors;
    // The colour rows must all be present; the mask rows that follow are required for every depth
    // but 32.
    const std::size_t pixelsEnd = entry.colorOffset + rowStride(width, depth) * entry.height;
    const std::size_t maskEnd = pixelsEnd + rowStride(width, 1) * entry.height;
    if (data.size() < pixelsEnd || (data.size() < maskEnd && depth != 32)) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    // A 32-bit entry carries its transparency in its alpha; the mask may be left out.
    entry.hasMask = data.size() >= maskEnd;
    return entry;
}

// Palette entries are stored blue, green, red, then a byte this code ignores. An index past the
// table reads as opaque black rather than past the palette.
Rgba entryPaletteColor(std::span<const std::uint8_t> data, std::size_t paletteOffset, std::size_t colors,
                       std::size_t index) {
    if (index >= colors) return {0, 0, 0, 255};
    const std::size_t at = paletteOffset + 4 * index;
    return {data[at + 2], data[at + 1], data[at], 255};
}

// A bit-field channel scaled to 0..255; an empty mask reads as 0.
std::uint8_t bitFieldChannel(std::uint32_t pixel, std::uint32_t mask) {
    // The shift moves the mask's lowest set bit to bit 0, and the result is scaled by the mask's
    // maximum. Example: mask 0x7C00 gives shift 10 and top 31, so a field of 16 becomes 16 * 255 /
    // 31 = 131.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * std::uint64_t{255} / top);
}

// Each pixel takes depth/8 bytes: two for 16 bits, four for 32.
std::uint32_t packedEntryPixel(std::span<const std::uint8_t> data, std::size_t rowStart, int x, int depth) {
    const std::size_t at = rowStart + static_cast<std::size_t>(x) * (depth / 8);
    return depth == 16 ? readU16(data, at) : readU32(data, at);
}

// A shorter prefix than kPngEntrySignature, used only by imageDepth to label directory entries.
constexpr std::uint8_t kPngSignature[4] = {0x89, 'P', 'N', 'G'};

// The bit count of the image data itself, which readers trust over the directory's.
int imageDepth(std::span<const std::uint8_t> file, std::uint32_t offset, std::uint32_t size, int directoryDepth,
               bool& png) {
    // The range check subtracts from the file size so offset plus size cannot wrap. When the data
    // lies outside the file, png is left as the caller set it.
    if (offset >= file.size() || size > file.size() - offset) return directoryDepth;
    const auto data = file.subspan(offset, size);
    png = data.size() >= 4 && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
    if (png) return 32;
    // Offset 14 of a bitmap header holds its bit count.
    return data.size() >= 16 ? static_cast<int>(readU16(data, 14)) : directoryDepth;
}


// Turns a layout from readIconEntryLayout into an IconImage. Bitmaps cannot fail here. PNG entries
// need a decoder and must decode to the size their IHDR gave, which the budget was charged for.
std::optional<IconImage> decodeIconEntry(const IconEntryLayout& entry, const PictureDecoder* pngDecoder,
                                         std::string& error) {
    if (!entry.png) {
        // 16-bit entries have no alpha: they become 24-bit images.
        IconImage image(decodeIconBitmap(entry), entry.depth == 16 ? 24 : entry.depth, IconStorage::Bitmap);
        // The palette is empty for entries deeper than 8 bits.
        image.setOwnPalette(std::make_shared<const Palette>(iconEntryPalette(entry)));
        return image;
    }
    if (pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    auto pixels = pngDecoder->decodeWithAlpha(std::vector<std::uint8_t>(entry.data.begin(), entry.data.end()), error);
    if (!pixels) {
        error = "Invalid icon: " + error;
        return std::nullopt;
    }
    if (pixels->width != entry.width || pixels->height != entry.height) {
        error = "Invalid icon: the PNG image is not the size its header gives";
        return std::nullopt;
    }
    return IconImage(std::move(*pixels), 32, IconStorage::Png);
}

}  // namespace

std::optional<IconEntryLayout> readIconEntryLayout(std::span<const std::uint8_t> file, std::size_t index,
                                                   std::string& error) {
    // Each directory entry follows the fixed header. Its bytes 4 and 6 are the hot spot (planes
    // and bit count in icons), byte 8 is the data size and byte 12 the offset.
    const std::size_t at = kIconDirectoryHeaderSize + index * kIconDirectoryEntrySize;
    const std::uint32_t size = readU32(file, at + 8);
    const std::uint32_t offset = readU32(file, at + 12);
    // A zero size is refused as well as any range that runs past the end; the subtraction keeps
    // offset + size from wrapping.
    if (size == 0 || offset >= file.size() || size > file.size() - offset) {
        error = "Invalid icon: the image data lies outside the file";
        return std::nullopt;
    }
    const auto data = file.subspan(offset, size);
    auto entry = startsAsPng(data) ? pngLayout(data, error) : bitmapLayout(data, error);
    if (entry) {
        entry->offset = offset;
        // Stored for every entry; only cursor readers use it.
        entry->hotspot = {static_cast<int>(readU16(file, at + 4)), static_cast<int>(readU16(file, at + 6))};
    }
    return entry;
}

// Colours go in without alpha; the reserved fourth byte of each palette entry is dropped.
Palette iconEntryPalette(const IconEntryLayout& entry) {
    Palette palette;
    if (entry.png || entry.depth > 8) return palette;
    palette.reserve(entry.colors);
    for (std::size_t i = 0; i < entry.colors; ++i) {
        const Rgba c = entryPaletteColor(entry.data, entry.paletteOffset, entry.colors, i);
        palette.push_back(rgb(c.r, c.g, c.b));
    }
    return palette;
}

// Rows are stored bottom-up, so file row 0 becomes y = height - 1. Mask bits run from the high bit
// down, one row of them per image row, after all the colour rows.
RgbaImage decodeIconBitmap(const IconEntryLayout& entry) {
    const auto data = entry.data;
    const std::size_t colorStride = rowStride(entry.width, entry.depth);
    const std::size_t maskStride = rowStride(entry.width, 1);
    const std::size_t maskOffset = entry.colorOffset + colorStride * entry.height;
    const bool packed = entry.depth == 16 || entry.depth == 32;

    // Without any alpha the mask decides, as the system does for such icons.
    bool anyAlpha = false;
    // Only a 16- or 32-bit entry with a non-zero alpha mask is scanned. The scan stops at the
    // first pixel with any alpha bit set; an entry whose alpha is all zero is treated as having
    // none.
    if (packed && entry.masks.alpha != 0)
        for (int row = 0; row < entry.height && !anyAlpha; ++row)
            for (int x = 0; x < entry.width && !anyAlpha; ++x)
                anyAlpha = (packedEntryPixel(data, entry.colorOffset + colorStride * row, x, entry.depth) &
                            entry.masks.alpha) != 0;

    RgbaImage image(entry.width, entry.height);
    for (int row = 0; row < entry.height; ++row) {
        const int y = entry.height - 1 - row;
        const std::size_t colorRow = entry.colorOffset + colorStride * row;
        const std::size_t maskRow = maskOffset + maskStride * row;
        for (int x = 0; x < entry.width; ++x) {
            // Bit 7 of a mask byte is the leftmost pixel of the eight, e.g. x = 10 reads bit 5 of
            // byte 1.
            const bool masked = entry.hasMask && ((data[maskRow + x / 8] >> (7 - x % 8)) & 1);
            Rgba pixel{0, 0, 0, 255};
            if (entry.depth <= 8) {
                // Indices are packed from the high bits. Example: 4 bits at x = 3 gives bit 12,
                // byte 1 and shift 8 - 4 - 4 = 0, the low nibble; 1 bit at x = 10 gives byte 1 and
                // shift 5.
                const std::size_t bit = static_cast<std::size_t>(x) * entry.depth;
                const int shift = 8 - entry.depth - static_cast<int>(bit % 8);
                const std::size_t index = (data[colorRow + bit / 8] >> shift) & ((1 << entry.depth) - 1);
                pixel = entryPaletteColor(data, entry.paletteOffset, entry.colors, index);
            } else if (entry.depth == 24) {
                const std::size_t at = colorRow + static_cast<std::size_t>(x) * 3;
                // 24-bit pixels are stored blue, green, red.
                pixel = {data[at + 2], data[at + 1], data[at], 255};
            } else {
                const std::uint32_t value = packedEntryPixel(data, colorRow, x, entry.depth);
                const BitFieldMasks& m = entry.masks;
                pixel = {bitFieldChannel(value, m.red), bitFieldChannel(value, m.green), bitFieldChannel(value, m.blue),
                         anyAlpha ? bitFieldChannel(value, m.alpha) : std::uint8_t{255}};
            }
            // The mask clears opacity only when the entry has no alpha of its own; otherwise the
            // alpha already decided it.
            if (masked && !anyAlpha) pixel.a = 0;
            image.at(x, y) = pixel;
        }
    }
    return image;
}

namespace {

using Entry = IconEntryLayout;

// Refuses PNG entries when there is no decoder, so the chooser never takes an entry decodeIcon
// could not decode.
std::optional<Entry> readEntry(std::span<const std::uint8_t> file, std::size_t index, const PictureDecoder* pngDecoder,
                               std::string& error) {
    auto entry = readIconEntryLayout(file, index, error);
    if (entry && entry->png && pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    return entry;
}

bool fitsDocument(const Entry& e) { return e.width <= kMaxDocumentSide && e.height <= kMaxDocumentSide; }

// The exact size (deepest first), else the smallest larger entry, else the largest smaller
// one; entries over 64 pixels a side, which only the import can take, come last.
const Entry& chooseEntry(const std::vector<Entry>& entries, ImageSize target) {
    // The ranking picks one entry from a non-empty list. Example: for a 32 x 32 target with 16 x
    // 16, 48 x 48 and two 32 x 32 entries of 4 and 32 bits, both exact ones rank (0, 0, -depth)
    // and the 32-bit one wins.
    const auto exact = [&](const Entry& e) { return e.width == target.width && e.height == target.height; };
    const auto covers = [&](const Entry& e) { return e.width >= target.width && e.height >= target.height; };
    const auto rank = [&](const Entry& e) {
        // Lower is better: exact, covering, smaller, over 64; then the area; then depth.
        const int kind = exact(e) ? 0 : !fitsDocument(e) ? 3 : covers(e) ? 1 : 2;
        // Smaller entries rank by negated area so the largest wins. Covering and oversized ones
        // rank by area so the smallest wins.
        const int areaOrder = kind == 0 ? 0 : kind == 2 ? -e.area() : e.area();
        return std::tuple(kind, areaOrder, -e.depth);
    };
    const Entry* best = &entries.front();
    // The comparison is strict, so among equal ranks the earliest entry in file order is kept.
    for (const Entry& e : entries)
        if (rank(e) < rank(*best)) best = &e;
    return *best;
}

// decodeIconBitmap's pixels made into a picture, with or without their own alpha.
Image decodeBitmapEntry(const Entry& entry, bool keepAlpha) {
    const IconImage image(decodeIconBitmap(entry));
    return keepAlpha ? image.toImageWithAlpha() : image.toImage();
}

// The first entry's own size when it is a document size; else 32 x 32.
ImageSize documentSizeOf(std::span<const std::uint8_t> file, const PictureDecoder* pngDecoder) {
    // Only the size matters here, so the first entry's error is dropped.
    std::string ignored;
    const auto first = readEntry(file, 0, pngDecoder, ignored);
    // When the first entry's own header is unreadable, the directory's width and height bytes are
    // used. A 0 there (meaning 256) fails the range test, and 32 x 32 is used.
    const int width = first ? first->width : file[kIconDirectoryHeaderSize];
    const int height = first ? first->height : file[kIconDirectoryHeaderSize + 1];
    if (width >= 1 && width <= kMaxDocumentSide && height >= 1 && height <= kMaxDocumentSide) return {width, height};
    return {32, 32};
}

}  // namespace

// The directory must be an icon or cursor, list the index and hold its whole entry before the
// entry's header is read.
std::optional<ImageSize> iconEntrySize(std::span<const std::uint8_t> file, std::size_t index) {
    if (!looksLikeIconFile(file) || index >= readU16(file, 4) ||
        file.size() < kIconDirectoryHeaderSize + (index + 1) * kIconDirectoryEntrySize)
        return std::nullopt;
    std::string ignored;
    const auto entry = readIconEntryLayout(file, index, ignored);
    if (!entry) return std::nullopt;
    return ImageSize{entry->width, entry->height};
}

bool looksLikeIconFile(std::span<const std::uint8_t> bytes) {
    const FileKind kind = fileKindOfBytes(bytes);
    return kind == FileKind::Icon || kind == FileKind::Cursor;
}

namespace {

// The entry decodeIcon takes and the document size it is shown at, from the headers alone.
struct Choice {
    Entry entry;
    ImageSize target;
};

// Collects every usable entry; damaged ones are skipped, and only the first failure's message is
// kept for when none is usable. The target comes from the first entry even if a different one is
// taken.
std::optional<Choice> chooseFromFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "Invalid icon";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    // The whole directory must lie in the file before any entry is read from it.
    if (bytes.size() < kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }

    std::vector<Entry> entries;
    std::string firstError;
    for (std::size_t i = 0; i < count; ++i) {
        std::string entryError;
        if (auto entry = readEntry(bytes, i, pngDecoder, entryError))
            entries.push_back(*entry);
        else if (firstError.empty())
            firstError = entryError;
    }
    if (entries.empty()) {
        error = firstError;
        return std::nullopt;
    }
    const ImageSize target = documentSizeOf(bytes, pngDecoder);
    return Choice{chooseEntry(entries, target), target};
}

// Scales only an entry within kMaxDocumentSide whose sides keep the target's ratio, compared by
// cross-multiplying in 64 bits. Example: 48 x 48 with target 32 x 32 shows as 32 x 32, while 48 x
// 32 keeps its own size.
ImageSize shownSize(ImageSize natural, ImageSize target) {
    const bool fits = natural.width <= kMaxDocumentSide && natural.height <= kMaxDocumentSide;
    const bool sameProportions = static_cast<std::int64_t>(natural.width) * target.height ==
                                 static_cast<std::int64_t>(natural.height) * target.width;
    return fits && sameProportions ? target : natural;
}

std::optional<CursorHotspot> shownHotspot(std::span<const std::uint8_t> bytes, const Entry& chosen, ImageSize natural,
                                          ImageSize shown) {
    // Only type 2 files, cursors, have a hot spot.
    if (readU16(bytes, 2) != 2) return std::nullopt;
    // The spot is moved in proportion and kept inside the shown picture. Example: 20 in a 48-pixel
    // side shown at 32 becomes 20 * 32 / 48 = 13.
    const auto place = [](int spot, int from, int side) { return std::clamp(spot * side / from, 0, side - 1); };
    return CursorHotspot{place(chosen.hotspot.x, natural.width, shown.width),
                         place(chosen.hotspot.y, natural.height, shown.height)};
}

}  // namespace

// Follows decodeIcon's choice and sizing using the header sizes, so no pixels are decoded and
// pngDecoder is only checked for null, never called.
std::optional<IconLayout> iconLayout(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    const ImageSize natural{chosen.width, chosen.height};
    const ImageSize shown = shownSize(natural, choice->target);
    return IconLayout{shown, chosen, shownHotspot(bytes, chosen, natural, shown)};
}

std::optional<IconPicture> decodeIcon(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                      std::string& error, bool keepAlpha) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    Image image;
    // readEntry only lets PNG entries through with a decoder, so pngDecoder is non-null here.
    if (chosen.png) {
        const Bytes png(chosen.data.begin(), chosen.data.end());
        std::string decodeError;
        auto decoded =
            keepAlpha ? pngDecoder->decodeKeepingAlpha(png, decodeError) : pngDecoder->decode(png, decodeError);
        if (!decoded || !IconImage::validSize(decoded->width, decoded->height, IconImage::kMaxIconFileSide)) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        image = std::move(*decoded);
    } else {
        image = decodeBitmapEntry(chosen, keepAlpha);
    }

    // The size comes from the decoded picture, not from the entry's header.
    const ImageSize natural{image.width, image.height};
    const ImageSize shown = shownSize(natural, choice->target);
    if (shown.width != natural.width || shown.height != natural.height)
        image = scaledNearest(image, shown.width, shown.height);
    return IconPicture{std::move(image), shownHotspot(bytes, chosen, natural, shown)};
}

// Reads one entry by index with no ranking and no scaling; the directory is not checked beyond
// what readIconEntryLayout reads.
std::optional<IconEntryPixels> decodeIconEntryPixels(std::span<const std::uint8_t> bytes, std::size_t index,
                                                     const PictureDecoder* pngDecoder, std::string& error) {
    const auto entry = readIconEntryLayout(bytes, index, error);
    if (!entry) return std::nullopt;
    RgbaImage image;
    if (entry->png) {
        if (!pngDecoder) {
            error = "Invalid icon: a PNG image";
            return std::nullopt;
        }
        const Bytes png(entry->data.begin(), entry->data.end());
        std::string decodeError;
        auto decoded = pngDecoder->decodeWithAlpha(png, decodeError);
        if (!decoded || !IconImage::validSize(decoded->width, decoded->height, IconImage::kMaxIconFileSide)) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        image = std::move(*decoded);
    } else {
        image = decodeIconBitmap(*entry);
    }
    IconEntryPixels pixels{*entry, {}};
    // The reported size is that of the decoded pixels.
    pixels.entry.width = image.width;
    pixels.entry.height = image.height;
    pixels.argb.reserve(image.pixels.size());
    for (const Rgba& p : image.pixels)
        pixels.argb.push_back(p.a == 0 ? 0u
                                       : static_cast<std::uint32_t>(p.a) << 24 | static_cast<std::uint32_t>(p.r) << 16 |
                                             static_cast<std::uint32_t>(p.g) << 8 | static_cast<std::uint32_t>(p.b));
    return pixels;
}

std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error, bool keepAlpha) {
    auto picture = decodeIcon(bytes, pngDecoder, error, keepAlpha);
    if (!picture) return std::nullopt;
    return std::move(picture->image);
}

// full_ makes refusal permanent, so no later entry is taken once one is refused. Entries that fail
// to read are still charged with 0 pixels and count toward the image limit.
bool IconEntryBudget::take(std::int64_t pixels) {
    if (full_ || taken_ == kMaxIconFileImages || pixels_ + pixels > kMaxIconFilePixels) {
        full_ = true;
        return false;
    }
    pixels_ += pixels;
    ++taken_;
    return true;
}

// Singular wording for exactly one entry, plural otherwise, including 0.
std::string leftOutEntriesLine(std::size_t leftOut) {
    return std::to_string(leftOut) + (leftOut == 1 ? " more image is" : " more images are") +
           " left out: at most " + std::to_string(kMaxIconFileImages) + " images of " +
           std::to_string(kMaxIconFilePixels) + " pixels in all are read";
}

// Reads in two passes: every listed header is checked against the budget, then only the layouts
// kept are decoded. A damaged header counts as passed over; a failed decode counts the same way.
std::optional<IconFileRead> readIconDocument(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                             const PictureDecoder* pngDecoder, std::string& error) {
    const std::span<const std::uint8_t> file(*bytes);
    if (!looksLikeIconFile(file)) {
        error = "Invalid icon: not an icon or cursor file";
        return std::nullopt;
    }
    const std::size_t count = readU16(file, 4);
    // Only the first kMaxIconFileImages entries are examined, so only their part of the directory
    // has to be in the file.
    const std::size_t listed = std::min(count, kMaxIconFileImages);
    if (file.size() < kIconDirectoryHeaderSize + listed * kIconDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }

    IconFileRead read;
    const auto passOver = [&](const std::string& problem) {
        // Increments the count on every call but records only the first problem.
        if (read.passedOver++ == 0) read.firstProblem = problem;
    };
    // Every header first: what the pixels would cost is known before any is decoded.
    std::vector<IconEntryLayout> layouts;
    // The budget is sized by the full count, so leftOut also counts the entries beyond the cap
    // that are never examined.
    IconEntryBudget budget(count);
    for (std::size_t i = 0; i < listed; ++i) {
        std::string problem;
        auto layout = readIconEntryLayout(file, i, problem);
        // The budget is checked before the layout's failure is handled, so the loop stops at the
        // first refusal even for a damaged entry.
        if (!budget.take(layout ? layout->area() : 0)) break;
        if (!layout) {
            passOver(problem);
            continue;
        }
        layouts.push_back(*layout);
    }
    read.leftOut = budget.leftOut();

    read.document.kind = readU16(file, 2) == kIconFileCursorType ? IconKind::Cursor : IconKind::Icon;
    for (const IconEntryLayout& layout : layouts) {
        std::string problem;
        auto image = decodeIconEntry(layout, pngDecoder, problem);
        if (!image) {
            passOver(problem);
            continue;
        }
        if (read.document.kind == IconKind::Cursor) image->hotspot = layout.hotspot;
        // Gives the image the shared file buffer along with its entry's offset and length.
        image->keepStored(StoredEntry(bytes, layout.offset, layout.data.size()));
        read.document.images.push_back(std::move(*image));
    }
    if (read.document.images.empty()) {
        // A generic message is used when every entry decoded but none was kept, or there were
        // none.
        error = read.firstProblem.empty() ? "Invalid icon" : read.firstProblem;
        return std::nullopt;
    }
    return read;
}

// Lists the entries the budget admits, with their sizes, hot spots and depths, without decoding
// any pixels.
std::optional<IconDirectoryInfo> readIconDirectory(std::span<const std::uint8_t> bytes, std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "not an icon or cursor file";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    const std::size_t listed = std::min(count, kMaxIconFileImages);
    if (bytes.size() < kIconDirectoryHeaderSize + listed * kIconDirectoryEntrySize) {
        error = "the icon directory is truncated";
        return std::nullopt;
    }
    IconDirectoryInfo info;
    info.cursor = readU16(bytes, 2) == kIconFileCursorType;
    IconEntryBudget budget(count);
    for (std::size_t i = 0; i < listed; ++i) {
        const std::size_t at = kIconDirectoryHeaderSize + i * kIconDirectoryEntrySize;
        IconEntryLayout entry;
        // The size the reader takes: the image's own header, which real cursors often
        // contradict in the directory (half the height); the directory's when it has none.
        const auto size = iconEntrySize(bytes, i);
        // A directory byte of 0 stands for 256.
        entry.width = size ? size->width : bytes[at] == 0 ? 256 : bytes[at];
        entry.height = size ? size->height : bytes[at + 1] == 0 ? 256 : bytes[at + 1];
        // Charged with the same area readIconDocument would charge, so both stop at the same
        // entry.
        if (!budget.take(std::int64_t{entry.width} * entry.height)) break;
        const int planesOrX = static_cast<int>(readU16(bytes, at + 4));
        const int bitsOrY = static_cast<int>(readU16(bytes, at + 6));
        if (info.cursor) entry.hotspot = {planesOrX, bitsOrY};
        // A cursor's directory word at offset 6 is its hot spot y, not a bit count, so its
        // fallback depth is 0. imageDepth also sets entry.png when the data starts as PNG.
        entry.depth = imageDepth(bytes, readU32(bytes, at + 12), readU32(bytes, at + 8), info.cursor ? 0 : bitsOrY,
                                 entry.png);
        info.entries.push_back(entry);
    }
    info.leftOut = budget.leftOut();
    return info;
}

}  // namespace pix
