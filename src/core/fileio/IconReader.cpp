/*
 * Reads icon and cursor files: a 6-byte header, a directory of 16-byte entries, and for each entry
 * either a PNG stream or a bitmap with a colour part and a 1-bit mask. chooseFromFile reads every
 * entry's header, keeps those it can use, and picks one with chooseEntry against a document size
 * taken from the first entry. decodeIcon decodes only that entry and scales it to the shown size,
 * while iconLayout reports the same choice without decoding. Entries hold spans into the caller's
 * bytes, so they live only as long as those bytes do. Cursor hot spots are rescaled along with the
 * picture.
 */
#include "fileio/IconReader.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/ImageScale.h"
#include "fileio/Bytes.h"
#include "fileio/IconWriter.h"
#include "fileio/ImageSize.h"

namespace pix {
namespace {

// Holds the reserved word, the type (1 for an icon, 2 for a cursor) and the entry count, as
// looksLikeIconFile reads them.
constexpr std::size_t kDirectoryHeaderSize = 6;
// In each directory entry, bytes 4 and 6 hold the hot spot, 8 the data size and 12 the data
// offset, as readEntryHeader reads them.
constexpr std::size_t kDirectoryEntrySize = 16;
// Bitmap info headers from 40 to 124 bytes long are accepted.
constexpr std::uint32_t kMinInfoHeaderSize = 40;
constexpr std::uint32_t kMaxInfoHeaderSize = 124;
// A 40-byte header keeps its bit-field masks after it; larger headers hold them inside.
constexpr std::uint32_t kHeaderWithColorMasks = 52;
// A header at least this long holds an alpha mask at offset 52.
constexpr std::uint32_t kHeaderWithAlphaMask = 56;
constexpr std::uint32_t kUncompressed = 0;
// The compression value for masked 16- and 32-bit pixels; any other non-zero compression is
// refused.
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Width and height of a PNG's IHDR chunk, which always follows the signature.
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeaderEnd = 24;
// PNG entries hold full colour with alpha; rank them with the deepest bitmaps.
constexpr int kPngRankDepth = 32;

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
    std::uint32_t alpha = 0;
};

// One directory entry as its data describes it. data spans the entry's bytes within the file, and
// paletteOffset, colorOffset and colors locate the palette and pixels inside data. hasMask is
// false only for a 32-bit entry whose data stops before its mask.
struct Entry {
    int width = 0;
    int height = 0;
    int depth = 0;
    bool png = false;
    std::span<const std::uint8_t> data;
    CursorHotspot hotspot;
    // Bitmap layout.
    std::size_t paletteOffset = 0;
    std::size_t colors = 0;
    std::size_t colorOffset = 0;
    bool hasMask = true;
    ChannelMasks masks;
    int area() const { return width * height; }
};

// PNG stores its sizes big-endian, unlike the readU32 used for bitmap fields.
std::uint32_t readBigEndianU32(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::uint32_t>(in[offset]) << 24 | static_cast<std::uint32_t>(in[offset + 1]) << 16 |
           static_cast<std::uint32_t>(in[offset + 2]) << 8 | in[offset + 3];
}

// kMaxIconSide bounds what can be read; kMaxDocumentSide, used elsewhere, bounds what opens
// directly.
bool validSide(std::int64_t side) { return side >= 1 && side <= kMaxIconSide; }

bool isPng(std::span<const std::uint8_t> data) {
    return data.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

// A bitmap of 8 bits or fewer with colorsUsed 0 gets a full palette: depth 4 gives 16 entries and
// depth 8 gives 256. Deeper bitmaps take colorsUsed as stated.
std::size_t paletteCount(int depth, std::uint32_t colorsUsed) {
    if (depth > 8) return colorsUsed;
    return colorsUsed == 0 ? std::size_t{1} << depth : colorsUsed;
}

bool supportedDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// These masks are used when the header gives none: 5 bits per channel for 16-bit, and 8 bits per
// channel with alpha on top for 32-bit.
ChannelMasks plainMasks(int depth) {
    if (depth == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

std::optional<Entry> readPngEntry(std::span<const std::uint8_t> data, std::string& error) {
    if (data.size() < kPngHeaderEnd) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    Entry entry;
    // The top bit is masked off so the cast to int is never negative; validSide then bounds both
    // sides.
    entry.width = static_cast<int>(readBigEndianU32(data, kPngWidthOffset) & 0x7FFFFFFF);
    entry.height = static_cast<int>(readBigEndianU32(data, kPngWidthOffset + 4) & 0x7FFFFFFF);
    entry.depth = kPngRankDepth;
    entry.png = true;
    entry.data = data;
    if (!validSide(entry.width) || !validSide(entry.height)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    return entry;
}

// The size comes from the bitmap header alone: the system's loader trusts it over the
// directory, whose sizes real files often get wrong (half-height cursor entries).
std::optional<Entry> readBitmapEntry(std::span<const std::uint8_t> data, std::string& error) {
    // A header size outside 40 to 124 is refused.
    const std::uint32_t headerSize = readU32(data, 0);
    if (data.size() < kMinInfoHeaderSize || headerSize < kMinInfoHeaderSize || headerSize > kMaxInfoHeaderSize) {
        error = "Invalid icon: bad image header";
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(readU32(data, 4));
    // The height field counts both colour rows and mask rows, so it must be even: 64 gives a
    // 32-pixel-high entry and 63 is refused. A negative field also fails validSide.
    const auto doubleHeight = static_cast<std::int32_t>(readU32(data, 8));
    const int depth = static_cast<int>(readU16(data, 14));
    const std::uint32_t compression = readU32(data, 16);
    const std::uint32_t colorsUsed = readU32(data, 32);

    if (!validSide(width) || doubleHeight % 2 != 0 || !validSide(doubleHeight / 2)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    if (!supportedDepth(depth)) {
        error = "Invalid icon: unsupported colour depth " + std::to_string(depth);
        return std::nullopt;
    }
    // Bit-field compression is only accepted at 16 or 32 bits; at any other depth it counts as
    // unsupported.
    const bool bitFields = compression == kBitFields && (depth == 16 || depth == 32);
    if (compression != kUncompressed && !bitFields) {
        error = "Invalid icon: unsupported compression";
        return std::nullopt;
    }
    const std::size_t colors = paletteCount(depth, colorsUsed);
    // Example: depth 4 with colorsUsed 20 is refused, because a 4-bit index reaches only 16
    // colours.
    if (colors > 256 || (depth <= 8 && colors > (std::size_t{1} << depth))) {
        error = "Invalid icon: bad colour count";
        return std::nullopt;
    }

    Entry entry;
    entry.width = width;
    entry.height = doubleHeight / 2;
    entry.depth = depth;
    entry.data = data;
    entry.masks = plainMasks(depth);
    std::size_t masksAfterHeader = 0;
    if (bitFields) {
        // A 40-byte header is followed by 12 bytes of red, green and blue masks, which push the
        // palette back by 12. Longer headers hold the masks at the same offsets inside themselves.
        if (headerSize < kHeaderWithColorMasks) masksAfterHeader = 12;
        if (data.size() < kMinInfoHeaderSize + masksAfterHeader) {
            error = "Invalid icon: the image data is truncated";
            return std::nullopt;
        }
        entry.masks.red = readU32(data, 40);
        entry.masks.green = readU32(data, 44);
        entry.masks.blue = readU32(data, 48);
        // Without a mask of its own, a 32-bit entry keeps its alpha in the bits the colours leave.
        entry.masks.alpha = headerSize >= kHeaderWithAlphaMask ? readU32(data, 52)
                            : depth == 32 ? ~(entry.masks.red | entry.masks.green | entry.masks.blue)
                                          : 0;
    }
    // Example: a 40-byte header, no masks and 16 colours give paletteOffset 40 and colorOffset
    // 104.
    entry.paletteOffset = headerSize + masksAfterHeader;
    entry.colors = colors;
    entry.colorOffset = entry.paletteOffset + 4 * colors;
    const std::size_t pixelsEnd = entry.colorOffset + rowStride(width, depth) * entry.height;
    const std::size_t maskEnd = pixelsEnd + rowStride(width, 1) * entry.height;
    // All colour rows must be present. The mask rows may be missing only at 32 bits.
    if (data.size() < pixelsEnd || (data.size() < maskEnd && depth != 32)) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    // A 32-bit entry carries its transparency in its alpha; the mask may be left out.
    entry.hasMask = data.size() >= maskEnd;
    return entry;
}

// An entry as its own header describes it, whether or not its pixels can be decoded here.
std::optional<Entry> readEntryHeader(std::span<const std::uint8_t> file, std::size_t index, std::string& error) {
    // Entry i starts at 6 + 16 * i. Every caller checks that the directory is long enough before
    // calling.
    const std::size_t at = kDirectoryHeaderSize + index * kDirectoryEntrySize;
    const std::uint32_t size = readU32(file, at + 8);
    const std::uint32_t offset = readU32(file, at + 12);
    // offset is tested first so that file.size() - offset cannot wrap; then size must fit in what
    // remains. A zero size is refused.
    if (size == 0 || offset >= file.size() || size > file.size() - offset) {
        error = "Invalid icon: the image data lies outside the file";
        return std::nullopt;
    }
    const auto data = file.subspan(offset, size);
    // The data's own first bytes decide between PNG and bitmap, not the directory.
    auto entry = isPng(data) ? readPngEntry(data, error) : readBitmapEntry(data, error);
    // A cursor keeps its hot spot where an icon keeps planes and bit count.
    if (entry) entry->hotspot = {static_cast<int>(readU16(file, at + 4)), static_cast<int>(readU16(file, at + 6))};
    return entry;
}

std::optional<Entry> readEntry(std::span<const std::uint8_t> file, std::size_t index, const PictureDecoder* pngDecoder,
                               std::string& error) {
    auto entry = readEntryHeader(file, index, error);
    // readEntryHeader accepts PNG entries so their size can be reported. Only decoding needs the
    // decoder, so here such entries are refused when none is given.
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
    const auto exact = [&](const Entry& e) { return e.width == target.width && e.height == target.height; };
    const auto covers = [&](const Entry& e) { return e.width >= target.width && e.height >= target.height; };
    // Tuples compare left to right. Take a target of 32 x 32 with entries 16x16, 48x48, and two
    // 32x32 at 4 and 32 bits. Both 32x32 entries are kind 0 with area order 0, so -depth picks the
    // 32-bit one. Without them, 48x48 (kind 1) beats 16x16 (kind 2). Among smaller entries the
    // negated area makes 24x24 beat 16x16. Among entries over the document side, the smallest
    // wins.
    const auto rank = [&](const Entry& e) {
        // Lower is better: exact, covering, smaller, over 64; then the area; then depth.
        const int kind = exact(e) ? 0 : !fitsDocument(e) ? 3 : covers(e) ? 1 : 2;
        const int areaOrder = kind == 0 ? 0 : kind == 2 ? -e.area() : e.area();
        return std::tuple(kind, areaOrder, -e.depth);
    };
    // entries must not be empty; chooseFromFile returns before calling when it is. A tie keeps the
    // earlier entry, because only a strictly lower rank replaces best.
    const Entry* best = &entries.front();
    for (const Entry& e : entries)
        if (rank(e) < rank(*best)) best = &e;
    return *best;
}

Color paletteColor(std::span<const std::uint8_t> data, std::size_t paletteOffset, std::size_t colors, std::size_t index) {
    // An index beyond the stored palette reads as black instead of reading past the palette.
    if (index >= colors) return kBlack;
    const std::size_t at = paletteOffset + 4 * index;
    // Palette entries are stored blue, green, red, then an unused byte.
    return rgb(data[at + 2], data[at + 1], data[at]);
}

// A bit-field channel scaled to 0..255; an empty mask reads as 0.
int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * std::uint64_t{255} / top);
}

std::uint32_t packedPixel(std::span<const std::uint8_t> data, std::size_t rowStart, int x, int depth) {
    // 16-bit pixels take 2 bytes and 32-bit pixels take 4.
    const std::size_t at = rowStart + static_cast<std::size_t>(x) * (depth / 8);
    return depth == 16 ? readU16(data, at) : readU32(data, at);
}

// Rows are stored bottom-up, so stored row 0 becomes image row height - 1. Transparent pixels
// become kNoColor and all others take their colour.
Image decodeBitmapEntry(const Entry& entry) {
    const auto data = entry.data;
    const std::size_t colorStride = rowStride(entry.width, entry.depth);
    const std::size_t maskStride = rowStride(entry.width, 1);
    const std::size_t maskOffset = entry.colorOffset + colorStride * entry.height;
    const bool packed = entry.depth == 16 || entry.depth == 32;

    // Without any alpha the mask decides, as the system does for such icons.
    bool anyAlpha = false;
    // The scan stops at the first pixel with any alpha bit set. A 16-bit entry has alpha only when
    // its header carries an alpha mask.
    if (packed && entry.masks.alpha != 0)
        for (int row = 0; row < entry.height && !anyAlpha; ++row)
            for (int x = 0; x < entry.width && !anyAlpha; ++x)
                anyAlpha = (packedPixel(data, entry.colorOffset + colorStride * row, x, entry.depth) & entry.masks.alpha) != 0;

    Image image(entry.width, entry.height);
    for (int row = 0; row < entry.height; ++row) {
        const int y = entry.height - 1 - row;
        const std::size_t colorRow = entry.colorOffset + colorStride * row;
        const std::size_t maskRow = maskOffset + maskStride * row;
        for (int x = 0; x < entry.width; ++x) {
            // Mask bits run from the top bit of each byte, and a set bit marks the pixel
            // transparent. Without a mask, every pixel starts opaque.
            bool transparent = entry.hasMask && ((data[maskRow + x / 8] >> (7 - x % 8)) & 1);
            Color color = kBlack;
            if (entry.depth <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * entry.depth;
                // Example at 4 bits: x = 2 is bit 8, byte 1, shift 4 (the high nibble); x = 3 is
                // bit 12, byte 1, shift 0 (the low nibble).
                const int shift = 8 - entry.depth - static_cast<int>(bit % 8);
                const std::size_t index = (data[colorRow + bit / 8] >> shift) & ((1 << entry.depth) - 1);
                color = paletteColor(data, entry.paletteOffset, entry.colors, index);
            } else if (entry.depth == 24) {
                const std::size_t at = colorRow + static_cast<std::size_t>(x) * 3;
                color = rgb(data[at + 2], data[at + 1], data[at]);
            } else {
                const std::uint32_t pixel = packedPixel(data, colorRow, x, entry.depth);
                const ChannelMasks& m = entry.masks;
                color = rgb(channel(pixel, m.red), channel(pixel, m.green), channel(pixel, m.blue));
                // When the entry has alpha, it overrides the mask: a value below 128 of 255 is
                // transparent and 128 or more is opaque.
                if (anyAlpha) transparent = channel(pixel, m.alpha) < 128;
            }
            image.set(x, y, transparent ? kNoColor : color);
        }
    }
    return image;
}

// The first entry's own size when it is a document size; else 32 x 32.
ImageSize documentSizeOf(std::span<const std::uint8_t> file, const PictureDecoder* pngDecoder) {
    // Errors are discarded. A first entry that cannot be read falls back to the width and height
    // bytes of its directory entry, and a 0 byte there fails the range test and gives 32 x 32.
    std::string ignored;
    const auto first = readEntry(file, 0, pngDecoder, ignored);
    const int width = first ? first->width : file[kDirectoryHeaderSize];
    const int height = first ? first->height : file[kDirectoryHeaderSize + 1];
    // The size comes from the first entry, whichever entry chooseEntry later picks. A side over
    // kMaxDocumentSide also falls back to 32 x 32.
    if (width >= 1 && width <= kMaxDocumentSide && height >= 1 && height <= kMaxDocumentSide) return {width, height};
    return {32, 32};
}

}  // namespace

std::optional<ImageSize> iconEntrySize(std::span<const std::uint8_t> file, std::size_t index) {
    // Checks the index against the count and the directory's length before reading, so any index
    // may be passed. It uses readEntryHeader, so a PNG entry reports its size even without a
    // decoder.
    if (!looksLikeIconFile(file) || index >= readU16(file, 4) ||
        file.size() < kDirectoryHeaderSize + (index + 1) * kDirectoryEntrySize)
        return std::nullopt;
    std::string ignored;
    const auto entry = readEntryHeader(file, index, ignored);
    if (!entry) return std::nullopt;
    return ImageSize{entry->width, entry->height};
}

bool looksLikeIconFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDirectoryHeaderSize) return false;
    const std::uint32_t type = readU16(bytes, 2);
    // Requires reserved word 0, type 1 or 2, and at least one entry; every later check happens
    // elsewhere.
    return readU16(bytes, 0) == 0 && (type == 1 || type == 2) && readU16(bytes, 4) > 0;
}

namespace {

// The entry decodeIcon takes and the document size it is shown at, from the headers alone.
struct Choice {
    Entry entry;
    ImageSize target;
};

std::optional<Choice> chooseFromFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "Invalid icon";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    // The whole directory must be present, even when some of its entries later prove unreadable.
    if (bytes.size() < kDirectoryHeaderSize + count * kDirectoryEntrySize) {
        error = "Invalid icon: the directory is truncated";
        return std::nullopt;
    }

    std::vector<Entry> entries;
    std::string firstError;
    // Unreadable entries are skipped. The file fails only when none can be read, and then with the
    // first error met.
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

// The entry is shown at the document size only when it fits and has the same proportions, compared
// by cross-multiplying in 64 bits. Example: with a target of 32 x 32, a 16 x 16 entry is shown at
// 32 x 32, while a 16 x 32 entry keeps its own size.
ImageSize shownSize(ImageSize natural, ImageSize target) {
    const bool fits = natural.width <= kMaxDocumentSide && natural.height <= kMaxDocumentSide;
    const bool sameProportions = static_cast<std::int64_t>(natural.width) * target.height ==
                                 static_cast<std::int64_t>(natural.height) * target.width;
    return fits && sameProportions ? target : natural;
}

std::optional<CursorHotspot> shownHotspot(std::span<const std::uint8_t> bytes, const Entry& chosen, ImageSize natural,
                                          ImageSize shown) {
    // Only files of type 2 have a hot spot; icons give none.
    if (readU16(bytes, 2) != 2) return std::nullopt;
    // Scales the spot by shown over natural and keeps it inside the image. A spot of 5 on a
    // 16-pixel side shown at 32 becomes 10, and a spot past the edge becomes side - 1.
    const auto place = [](int spot, int from, int side) { return std::clamp(spot * side / from, 0, side - 1); };
    return CursorHotspot{place(chosen.hotspot.x, natural.width, shown.width),
                         place(chosen.hotspot.y, natural.height, shown.height)};
}

}  // namespace

// Makes the same choice as decodeIcon, reported from headers alone; a PNG entry's size comes from
// its header, not from a decode.
std::optional<IconLayout> iconLayout(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                     std::string& error) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    const ImageSize natural{chosen.width, chosen.height};
    const ImageSize shown = shownSize(natural, choice->target);
    return IconLayout{shown, chosen.depth, chosen.png, shownHotspot(bytes, chosen, natural, shown)};
}

std::optional<IconPicture> decodeIcon(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                      std::string& error) {
    const auto choice = chooseFromFile(bytes, pngDecoder, error);
    if (!choice) return std::nullopt;
    const Entry& chosen = choice->entry;
    Image image;
    if (chosen.png) {
        const Bytes png(chosen.data.begin(), chosen.data.end());
        std::string decodeError;
        // pngDecoder is not null here, because readEntry refuses PNG entries when it is.
        auto decoded = pngDecoder->decode(png, decodeError);
        // The decoded size is validated just as the header's size was.
        if (!decoded || !validSide(decoded->width) || !validSide(decoded->height)) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        image = std::move(*decoded);
    } else {
        image = decodeBitmapEntry(chosen);
    }

    // For a PNG entry the natural size is the decoded one, so the hot spot scales from what was
    // actually decoded.
    const ImageSize natural{image.width, image.height};
    const ImageSize shown = shownSize(natural, choice->target);
    // Nearest-neighbour scaling, applied only when shownSize changed the size.
    if (shown.width != natural.width || shown.height != natural.height)
        image = scaledNearest(image, shown.width, shown.height);
    return IconPicture{std::move(image), shownHotspot(bytes, chosen, natural, shown)};
}

std::optional<IconEntryPixels> decodeIconEntryPixels(std::span<const std::uint8_t> bytes, std::size_t index,
                                                     const PictureDecoder* pngDecoder, std::string& error) {
    // Unlike decodeIcon, this picks the entry by index and returns it at its natural size as
    // 32-bit ARGB values.
    if (!looksLikeIconFile(bytes) || index >= readU16(bytes, 4) ||
        bytes.size() < kDirectoryHeaderSize + (index + 1) * kDirectoryEntrySize) {
        error = "Invalid icon: no such image";
        return std::nullopt;
    }
    const auto entry = readEntry(bytes, index, pngDecoder, error);
    if (!entry) return std::nullopt;
    // kNoColor becomes 0; every other colour gets full alpha 0xFF.
    const auto opaque = [](Color c) {
        return c == kNoColor ? 0u
                             : 0xFF000000u | static_cast<std::uint32_t>(redOf(c)) << 16 |
                                   static_cast<std::uint32_t>(greenOf(c)) << 8 | static_cast<std::uint32_t>(blueOf(c));
    };
    IconEntryPixels pixels{entry->width, entry->height, entry->depth, entry->hotspot, {}};
    if (entry->png) {
        const Bytes png(entry->data.begin(), entry->data.end());
        std::string decodeError;
        const auto decoded = pngDecoder->decode(png, decodeError);
        if (!decoded || !validSide(decoded->width) || !validSide(decoded->height)) {
            error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
            return std::nullopt;
        }
        pixels.width = decoded->width;
        pixels.height = decoded->height;
        // PNG pixels go through the same two-level conversion, so their alpha is always either 0
        // or 0xFF.
        std::transform(decoded->pixels.begin(), decoded->pixels.end(), std::back_inserter(pixels.argb), opaque);
        return pixels;
    }
    const Image image = decodeBitmapEntry(*entry);
    std::transform(image.pixels.begin(), image.pixels.end(), std::back_inserter(pixels.argb), opaque);
    // Only 32-bit entries with an alpha mask can carry partial alpha; every other entry keeps the
    // mask-based values.
    if (entry->depth != 32 || entry->masks.alpha == 0) return pixels;
    // A 32-bit entry whose alpha is all zero is drawn by its mask, as decodeBitmapEntry does.
    const std::size_t stride = rowStride(entry->width, 32);
    std::vector<std::uint32_t> withAlpha(pixels.argb.size());
    bool anyAlpha = false;
    for (int row = 0; row < entry->height; ++row) {
        const std::size_t rowStart = entry->colorOffset + stride * static_cast<std::size_t>(row);
        for (int x = 0; x < entry->width; ++x) {
            const std::uint32_t packed = packedPixel(entry->data, rowStart, x, 32);
            const ChannelMasks& m = entry->masks;
            const auto alpha = static_cast<std::uint32_t>(channel(packed, m.alpha));
            anyAlpha = anyAlpha || alpha != 0;
            // Rows are flipped as in decodeBitmapEntry, and a pixel whose alpha is zero becomes 0
            // whatever its colour bits are.
            withAlpha[static_cast<std::size_t>(entry->height - 1 - row) * static_cast<std::size_t>(entry->width) +
                      static_cast<std::size_t>(x)] =
                alpha == 0 ? 0u
                           : alpha << 24 | static_cast<std::uint32_t>(channel(packed, m.red)) << 16 |
                                 static_cast<std::uint32_t>(channel(packed, m.green)) << 8 |
                                 static_cast<std::uint32_t>(channel(packed, m.blue));
        }
    }
    // When every alpha is zero, the mask-based values built above are kept, as decodeBitmapEntry
    // does.
    if (anyAlpha) pixels.argb = std::move(withAlpha);
    return pixels;
}

// Same as decodeIcon, but the hot spot is dropped.
std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error) {
    auto picture = decodeIcon(bytes, pngDecoder, error);
    if (!picture) return std::nullopt;
    return std::move(picture->image);
}

}  // namespace pix
