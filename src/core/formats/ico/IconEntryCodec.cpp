/*
 * Turns one directory entry of an icon or cursor file into an IconEntryLayout, decodes a bitmap
 * entry's pixels and colour table, and encodes RGBA pixels back into bitmap entry data.
 * readIconEntryLayout comes first: it finds the entry's bytes, sends PNG data to pngLayout and
 * everything else to bitmapLayout, and these check that every region the decoder reads lies inside
 * the data. decodeIconBitmap and iconEntryPalette then index into entry.data without further
 * checks, so they need a layout from that path. encodeIconBitmap writes the header, table, colour
 * rows and mask that bitmapLayout reads.
 */
#include "formats/ico/IconEntryCodec.h"

#include <algorithm>
#include <bit>

#include "io/Bytes.h"
#include "formats/ico/IconPalette.h"

namespace pix {
namespace {

// The header size field at byte 0 must lie in this range, and it fixes where the colour table
// begins.
constexpr std::uint32_t kMinBitmapHeader = 40;
constexpr std::uint32_t kMaxBitmapHeader = 124;
// A 40-byte header keeps its bit-field masks after it; larger headers hold them inside.
constexpr std::uint32_t kBitmapHeaderWithColorMasks = 52;
constexpr std::uint32_t kBitmapHeaderWithAlphaMask = 56;
// Compression values: only uncompressed and bit-field entries are read.
constexpr std::uint32_t kBitmapUncompressed = 0;
constexpr std::uint32_t kBitmapBitFields = 3;
// Compared against the first bytes of an entry's data to tell PNG entries from bitmaps.
constexpr std::uint8_t kPngEntrySignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Width and height of a PNG's IHDR chunk, which always follows the signature.
constexpr std::size_t kPngEntryWidthAt = 16;
constexpr std::size_t kPngEntryHeaderEnd = 24;

// PNG stores its integers most significant byte first, unlike the bitmap fields read with readU32;
// the caller must have checked that four bytes exist at offset.
std::uint32_t bigEndianU32(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::uint32_t>(in[offset]) << 24 | static_cast<std::uint32_t>(in[offset + 1]) << 16 |
           static_cast<std::uint32_t>(in[offset + 2]) << 8 | in[offset + 3];
}

// Rejects zero and negative sides, which headers can hold since their fields are read as signed
// 32-bit values.
bool entrySideValid(std::int64_t side) { return side >= 1 && side <= IconImage::kMaxSide; }

// Data shorter than the signature is not PNG and goes to the bitmap parser.
bool startsAsPng(std::span<const std::uint8_t> data) {
    return data.size() >= sizeof kPngEntrySignature &&
           std::equal(std::begin(kPngEntrySignature), std::end(kPngEntrySignature), data.begin());
}

// At 1, 4 or 8 bits a zero count means the full table of 1 << depth entries (4 bits gives 16);
// above 8 bits the table is only as long as the header says, so zero means none.
std::size_t bitmapPaletteCount(int depth, std::uint32_t colorsUsed) {
    if (depth > 8) return colorsUsed;
    return colorsUsed == 0 ? std::size_t{1} << depth : colorsUsed;
}

// Any other bit count, e.g. 2, is refused by bitmapLayout.
bool bitmapDepthRead(int depth) {
    return depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Masks for entries without bit fields: at 16 bits five bits per colour and no alpha, otherwise
// one byte per channel with alpha in the top byte. At 24 bits they go unused, as decodeIconBitmap
// reads those bytes directly.
BitFieldMasks plainBitFields(int depth) {
    if (depth == 16) return {0x7C00, 0x03E0, 0x001F, 0};
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

// Takes only width and height from the IHDR; decoding is left to the PNG decoder, whose result
// readIconDocument checks against these sizes. Palette and colour offsets stay zero.
std::optional<IconEntryLayout> pngLayout(std::span<const std::uint8_t> data, std::string& error) {
    if (data.size() < kPngEntryHeaderEnd) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    IconEntryLayout entry;
    // Clearing the top bit keeps the cast to int non-negative before entrySideValid checks the
    // range.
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

// Parses a bitmap header, checks that the table, colour rows and (below 32 bits) the AND mask fit
// in data, and records where each begins.
std::optional<IconEntryLayout> bitmapLayout(std::span<const std::uint8_t> data, std::string& error) {
    const std::uint32_t headerSize = readU32(data, 0);
    if (data.size() < kMinBitmapHeader || headerSize < kMinBitmapHeader || headerSize > kMaxBitmapHeader) {
        error = "Invalid icon: bad image header";
        return std::nullopt;
    }
    // Header fields at fixed offsets: width at 4, height at 8, bit count at 14, compression at 16,
    // colours used at 32.
    const auto width = static_cast<std::int32_t>(readU32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(readU32(data, 8));
    const int depth = static_cast<int>(readU16(data, 14));
    const std::uint32_t compression = readU32(data, 16);
    const std::uint32_t colorsUsed = readU32(data, 32);

    // The stored height counts colour rows and mask rows together, so it must be even and its half
    // in range: 64 gives a 32-pixel-high image. A negative height fails here.
    if (!entrySideValid(width) || doubleHeight % 2 != 0 || !entrySideValid(doubleHeight / 2)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    if (!bitmapDepthRead(depth)) {
        error = "Invalid icon: unsupported colour depth " + std::to_string(depth);
        return std::nullopt;
    }
    // Bit fields are accepted only at 16 and 32 bits; at any other depth a compression of 3 is
    // refused like any other compression.
    const bool bitFields = compression == kBitmapBitFields && (depth == 16 || depth == 32);
    if (compression != kBitmapUncompressed && !bitFields) {
        error = "Invalid icon: unsupported compression";
        return std::nullopt;
    }
    const std::size_t colors = bitmapPaletteCount(depth, colorsUsed);
    // Rejects a table longer than 256 entries or longer than the indices can reach, e.g. 3 colours
    // at 1 bit.
    if (colors > 256 || (depth <= 8 && colors > (std::size_t{1} << depth))) {
        error = "Invalid icon: bad colour count";
        return std::nullopt;
    }

    IconEntryLayout entry;
    entry.width = width;
    entry.height = doubleHeight / 2;
    entry.depth = depth;
    entry.data = data;
    // Plain masks first, so an entry without bit fields still decodes through them.
    entry.masks = plainBitFields(depth);
    std::size_t masksAfterHeader = 0;
    if (bitFields) {
        // Headers shorter than 52 bytes keep the three colour masks in 12 bytes after the header,
        // pushing table and pixels back by that much; longer headers hold them at bytes 40 to 51,
        // so the same reads serve both.
        if (headerSize < kBitmapHeaderWithColorMasks) masksAfterHeader = 12;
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
    // Example: a 40-byte header at 8 bits with 256 colours puts the table at 40 and the colour
    // rows at 40 + 4 * 256 = 1064; the mask rows follow the colour rows.
    entry.paletteOffset = headerSize + masksAfterHeader;
    entry.colors = colors;
    entry.colorOffset = entry.paletteOffset + 4 * colors;
    const std::size_t pixelsEnd = entry.colorOffset + rowStride(width, depth) * entry.height;
    const std::size_t maskEnd = pixelsEnd + rowStride(width, 1) * entry.height;
    // The mask is required except at 32 bits, where data ending after the colour rows is accepted
    // with hasMask false.
    if (data.size() < pixelsEnd || (data.size() < maskEnd && depth != 32)) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    // A 32-bit entry carries its transparency in its alpha; the mask may be left out.
    entry.hasMask = data.size() >= maskEnd;
    return entry;
}

// Table entries are four bytes, blue, green, red and a fourth that is ignored, so every colour is
// opaque. An index past the table, possible when colorsUsed is below the index range, reads as
// opaque black.
Rgba entryPaletteColor(std::span<const std::uint8_t> data, std::size_t paletteOffset, std::size_t colors,
                       std::size_t index) {
    if (index >= colors) return {0, 0, 0, 255};
    const std::size_t at = paletteOffset + 4 * index;
    return {data[at + 2], data[at + 1], data[at], 255};
}

// A bit-field channel scaled to 0..255; an empty mask reads as 0.
std::uint8_t bitFieldChannel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    // Scales the field to 0..255: mask 0x7C00 gives shift 10 and top 31, so a field of 16 becomes
    // 16 * 255 / 31 = 131 and 31 becomes 255.
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * std::uint64_t{255} / top);
}

// Pixel x of the row starting at rowStart, depth / 8 bytes wide.
std::uint32_t packedEntryPixel(std::span<const std::uint8_t> data, std::size_t rowStart, int x, int depth) {
    const std::size_t at = rowStart + static_cast<std::size_t>(x) * (depth / 8);
    return depth == 16 ? readU16(data, at) : readU32(data, at);
}

// Rows bottom-up, `bits` per pixel packed from the most significant bit, zero padded.
template <typename ValueAt>
void appendBitRows(std::vector<std::uint8_t>& out, int width, int height, int bits, ValueAt valueAt) {
    // Each row starts zeroed and values are ORed in, so valueAt must return values that fit in
    // bits; at 4 bits, x 0 takes shift 4 and x 1 shift 0 in the same byte. y counts down, so the
    // image's bottom row is written first.
    const std::size_t stride = rowStride(width, bits);
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            out[rowStart + bit / 8] |= static_cast<std::uint8_t>(valueAt(x, y) << shift);
        }
    }
}

// Drops alpha, for palette matching and for tables that hold only opaque colours.
Color opaqueColor(Rgba p) { return rgb(p.r, p.g, p.b); }

}  // namespace

// The directory must hold entry index within file; readIconDocument checks the directory length
// before calling. Size and offset come from bytes 8 and 12 of the entry, and the subtraction keeps
// offset + size inside file without overflow.
std::optional<IconEntryLayout> readIconEntryLayout(std::span<const std::uint8_t> file, std::size_t index,
                                                   std::string& error) {
    const std::size_t at = kIconDirectoryHeaderSize + index * kIconDirectoryEntrySize;
    const std::uint32_t size = readU32(file, at + 8);
    const std::uint32_t offset = readU32(file, at + 12);
    if (size == 0 || offset >= file.size() || size > file.size() - offset) {
        error = "Invalid icon: the image data lies outside the file";
        return std::nullopt;
    }
    const auto data = file.subspan(offset, size);
    auto entry = startsAsPng(data) ? pngLayout(data, error) : bitmapLayout(data, error);
    if (entry) {
        entry->offset = offset;
        // Bytes 4 and 6 of the entry are kept for every entry; for icons they hold planes and bit
        // count, and readIconDocument uses them only for cursors.
        entry->hotspot = {static_cast<int>(readU16(file, at + 4)), static_cast<int>(readU16(file, at + 6))};
    }
    return entry;
}

// All offsets read here were checked against data by bitmapLayout, so no bounds checks repeat; a
// PNG layout must not come here.
RgbaImage decodeIconBitmap(const IconEntryLayout& entry) {
    const auto data = entry.data;
    const std::size_t colorStride = rowStride(entry.width, entry.depth);
    const std::size_t maskStride = rowStride(entry.width, 1);
    const std::size_t maskOffset = entry.colorOffset + colorStride * entry.height;
    const bool packed = entry.depth == 16 || entry.depth == 32;

    // Without any alpha the mask decides, as the system does for such icons.
    bool anyAlpha = false;
    // The scan stops at the first nonzero alpha field; a packed entry whose alpha is zero
    // everywhere is then shown opaque and masked rather than fully transparent.
    if (packed && entry.masks.alpha != 0)
        for (int row = 0; row < entry.height && !anyAlpha; ++row)
            for (int x = 0; x < entry.width && !anyAlpha; ++x)
                anyAlpha = (packedEntryPixel(data, entry.colorOffset + colorStride * row, x, entry.depth) &
                            entry.masks.alpha) != 0;

    RgbaImage image(entry.width, entry.height);
    for (int row = 0; row < entry.height; ++row) {
        // Stored rows run bottom-up: stored row 0 lands on image row height - 1.
        const int y = entry.height - 1 - row;
        const std::size_t colorRow = entry.colorOffset + colorStride * row;
        const std::size_t maskRow = maskOffset + maskStride * row;
        for (int x = 0; x < entry.width; ++x) {
            // A set mask bit, read most significant bit first, marks the pixel transparent;
            // without a mask no pixel is masked.
            const bool masked = entry.hasMask && ((data[maskRow + x / 8] >> (7 - x % 8)) & 1);
            Rgba pixel{0, 0, 0, 255};
            if (entry.depth <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * entry.depth;
                const int shift = 8 - entry.depth - static_cast<int>(bit % 8);
                // Indices are packed from the most significant end: at 4 bits pixel 3 is bit 12,
                // so byte 1 with shift 0, kept by the mask 15.
                const std::size_t index = (data[colorRow + bit / 8] >> shift) & ((1 << entry.depth) - 1);
                pixel = entryPaletteColor(data, entry.paletteOffset, entry.colors, index);
            } else if (entry.depth == 24) {
                const std::size_t at = colorRow + static_cast<std::size_t>(x) * 3;
                // 24-bit pixels are three bytes stored blue, green, red.
                pixel = {data[at + 2], data[at + 1], data[at], 255};
            } else {
                const std::uint32_t value = packedEntryPixel(data, colorRow, x, entry.depth);
                const BitFieldMasks& m = entry.masks;
                pixel = {bitFieldChannel(value, m.red), bitFieldChannel(value, m.green), bitFieldChannel(value, m.blue),
                         anyAlpha ? bitFieldChannel(value, m.alpha) : std::uint8_t{255}};
            }
            // With any alpha present the mask is ignored and alpha alone decides.
            if (masked && !anyAlpha) pixel.a = 0;
            image.at(x, y) = pixel;
        }
    }
    return image;
}

// Empty for PNG and deeper entries; otherwise each of the entry's colours, opaque, in table order.
Palette iconEntryPalette(const IconEntryLayout& entry) {
    Palette palette;
    if (entry.png || entry.depth > 8) return palette;
    palette.reserve(entry.colors);
    for (std::size_t i = 0; i < entry.colors; ++i)
        palette.push_back(opaqueColor(entryPaletteColor(entry.data, entry.paletteOffset, entry.colors, i)));
    return palette;
}

std::vector<std::uint8_t> encodeIconBitmap(const RgbaImage& pixels, int depth, const Palette* ownPalette) {
    constexpr std::uint32_t kHeaderSize = 40;
    const int width = pixels.width;
    const int height = pixels.height;
    // Shared by colour rows and mask: at 32 bits only alpha 0 counts, as alpha is written too;
    // below, any alpha under 128.
    const auto transparent = [&](int x, int y) {
        const std::uint8_t a = pixels.at(x, y).a;
        return depth == 32 ? a == 0 : a < 128;
    };
    // Indexed pixels are matched before the table is written: an own table may take new colours.
    const bool indexed = depth <= 8;
    const std::size_t capacity = indexed ? std::size_t{1} << depth : 0;
    // With an own palette the match may add colours up to 1 << depth entries; without one,
    // capacity 0 keeps the fixed iconPalette table, so each colour maps to an existing entry.
    PaletteMatch match(ownPalette ? *ownPalette : iconPalette(depth), ownPalette ? capacity : 0);
    std::vector<int> indices;
    if (indexed) {
        indices.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices.push_back(match.indexOf(transparent(x, y) ? kBlack : opaqueColor(pixels.at(x, y))));
    }
    const Palette& palette = match.palette();
    const auto paletteBytes = static_cast<std::uint32_t>(4 * palette.size());
    const auto colorBytes = static_cast<std::uint32_t>(rowStride(width, depth) * height);
    const auto maskBytes = static_cast<std::uint32_t>(rowStride(width, 1) * height);
    // A reader takes 0 as the full 1 << depth table (see bitmapPaletteCount), so an own table
    // shorter than that states its length; 8 bits otherwise states 256, and the rest 0.
    const std::uint32_t colorsUsed = ownPalette && palette.size() < capacity ? static_cast<std::uint32_t>(palette.size())
                                     : depth == 8                           ? 256
                                                                            : 0;

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + paletteBytes + colorBytes + maskBytes);
    // The 40-byte header: size, width, height doubled for colour plus mask rows, one plane, bit
    // count, no compression, image bytes, two zero resolutions, colours used, colours important.
    appendU32(out, kHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(width));
    appendU32(out, static_cast<std::uint32_t>(2 * height));
    appendU16(out, 1);
    appendU16(out, static_cast<std::uint32_t>(depth));
    appendU32(out, 0);
    appendU32(out, colorBytes + maskBytes);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, colorsUsed);
    appendU32(out, 0);
    // Blue, green, red and a zero fourth byte, the order entryPaletteColor reads.
    for (Color c : palette) {
        out.push_back(static_cast<std::uint8_t>(blueOf(c)));
        out.push_back(static_cast<std::uint8_t>(greenOf(c)));
        out.push_back(static_cast<std::uint8_t>(redOf(c)));
        out.push_back(0);
    }
    if (indexed) {
        appendBitRows(out, width, height, depth, [&](int x, int y) {
            return indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
        });
    } else {
        const std::size_t stride = rowStride(width, depth);
        // Rows bottom-up as BGR or BGRA with transparent pixels zeroed; the resize pads each row
        // to the stride with zeros.
        for (int y = height - 1; y >= 0; --y) {
            const std::size_t rowStart = out.size();
            for (int x = 0; x < width; ++x) {
                const Rgba p = pixels.at(x, y);
                const bool clear = transparent(x, y);
                out.push_back(clear ? 0 : p.b);
                out.push_back(clear ? 0 : p.g);
                out.push_back(clear ? 0 : p.r);
                if (depth == 32) out.push_back(clear ? 0 : p.a);
            }
            out.resize(rowStart + stride, 0);
        }
    }
    // The AND mask always follows, one bit per pixel, set where the pixel counts as transparent.
    appendBitRows(out, width, height, 1, [&](int x, int y) { return transparent(x, y) ? 1 : 0; });
    return out;
}

}  // namespace pix
