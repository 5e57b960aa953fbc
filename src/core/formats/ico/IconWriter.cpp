/*
 * Encodes icon documents as .ico and .cur bytes. encodeIconBitmap lays out one bitmap image:
 * header, colour table, colour rows and AND mask. writeIconDocument checks every image, encodes
 * each as its stored bytes, as PNG or as a bitmap, then writes the directory and the image data
 * with running offsets. The single-image helpers wrap one image in a document and reuse
 * writeIconDocument, and cursorBytes turns such a one-image icon into a cursor by patching its
 * directory.
 */
#include "formats/ico/IconWriter.h"

#include "document/IconDocument.h"
#include "formats/ico/IconPalette.h"
#include "io/SafeFileWrite.h"

namespace pix {
namespace {

// Rows bottom-up, `bits` per pixel packed from the most significant bit, zero padded.
template <typename ValueAt>
void appendBitRows(std::vector<std::uint8_t>& out, int width, int height, int bits, ValueAt valueAt) {
    // Each row takes stride bytes and is zero-filled first, so pixel values can be ORed into place
    // and the padding stays zero.
    const std::size_t stride = rowStride(width, bits);
    // y counts down from height - 1, so the bottom picture row is written first, as bitmap rows
    // are stored.
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        for (int x = 0; x < width; ++x) {
            const std::size_t bit = static_cast<std::size_t>(x) * bits;
            // At 4 bits, x 3 lands on bit 12, byte 1, shift 0 (the low nibble), and x 2 lands on
            // byte 1, shift 4; at 1 bit, x 0 takes shift 7, the top bit. valueAt must return less
            // than 1 << bits, or it would spill into its neighbours.
            const int shift = 8 - bits - static_cast<int>(bit % 8);
            out[rowStart + bit / 8] |= static_cast<std::uint8_t>(valueAt(x, y) << shift);
        }
    }
}

// Keeps red, green and blue and discards alpha before the colour is matched against a table.
Color opaqueColor(Rgba p) { return rgb(p.r, p.g, p.b); }


// The 6-byte directory header plus one 16-byte entry, so a one-image icon's data starts at byte
// 22.
constexpr std::size_t kDirectorySize = 22;

// Writes value little-endian into two bytes that already exist; offset + 1 must be inside bytes.
void putU16(Bytes& bytes, std::size_t offset, int value) {
    bytes[offset] = static_cast<std::uint8_t>(value);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}


Bytes singleImageIcon(IconImage image) {
    // Rejects up front what writeIconDocument would refuse, so the caller only ever sees empty
    // bytes.
    if (!IconImage::validSize(image.width(), image.height(), IconImage::kMaxIconFileSide) ||
        !IconImage::validDepth(image.depth()))
        return {};
    IconDocument document;
    document.images.push_back(std::move(image));
    std::string ignored;
    // No PNG encoder is passed, so an image whose storage is PNG fails here and gives empty bytes;
    // the error text is discarded.
    return writeIconDocument(document, nullptr, ignored).value_or(Bytes{});
}

}  // namespace

std::vector<std::uint8_t> encodeIconBitmap(const RgbaImage& pixels, int depth, const Palette* ownPalette) {
    constexpr std::uint32_t kHeaderSize = 40;
    const int width = pixels.width;
    const int height = pixels.height;
    const auto transparent = [&](int x, int y) {
        const std::uint8_t a = pixels.at(x, y).a;
        // At 32 bits only alpha 0 is transparent; below that any alpha under 128 is. For example,
        // alpha 127 goes into the mask at 24 bits but is kept, with its alpha, at 32.
        return depth == 32 ? a == 0 : a < 128;
    };
    // Indexed pixels are matched before the table is written: an own table may take new colours.
    const bool indexed = depth <= 8;
    // The number of table entries the depth allows: 2 at 1 bit, 16 at 4 bits, 256 at 8 bits, and 0
    // for true colour.
    const std::size_t capacity = indexed ? std::size_t{1} << depth : 0;
    // The second argument is the room given for added colours: capacity for an own palette, none
    // for the fixed iconPalette(depth).
    PaletteMatch match(ownPalette ? *ownPalette : iconPalette(depth), ownPalette ? capacity : 0);
    std::vector<int> indices;
    if (indexed) {
        indices.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                indices.push_back(match.indexOf(transparent(x, y) ? kBlack : opaqueColor(pixels.at(x, y))));
    }
    // Taken only after every pixel is matched, because matching may have grown an own table.
    const Palette& palette = match.palette();
    const auto paletteBytes = static_cast<std::uint32_t>(4 * palette.size());
    const auto colorBytes = static_cast<std::uint32_t>(rowStride(width, depth) * height);
    const auto maskBytes = static_cast<std::uint32_t>(rowStride(width, 1) * height);
    // An own table shorter than the depth allows states its length, e.g. 5 colours at 4 bits gives
    // 5. Otherwise 8 bits states 256, and 0 leaves the count to the bit count.
    const std::uint32_t colorsUsed = ownPalette && palette.size() < capacity ? static_cast<std::uint32_t>(palette.size())
                                     : depth == 8                           ? 256
                                                                            : 0;

    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + paletteBytes + colorBytes + maskBytes);
    // The 40-byte BITMAPINFOHEADER fields in order: size, width, height, planes, bit count,
    // compression, image size, two resolutions, colours used, colours important.
    appendU32(out, kHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(width));
    // The height covers the colour rows and the mask rows together, hence twice the image height.
    appendU32(out, static_cast<std::uint32_t>(2 * height));
    appendU16(out, 1);
    appendU16(out, static_cast<std::uint32_t>(depth));
    appendU32(out, 0);
    appendU32(out, colorBytes + maskBytes);
    appendU32(out, 0);
    appendU32(out, 0);
    appendU32(out, colorsUsed);
    appendU32(out, 0);
    // Each table entry is blue, green, red, then a zero byte.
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
        // True-colour rows are also written bottom-up, byte by byte, and resize then pads each row
        // to stride with zeros.
        for (int y = height - 1; y >= 0; --y) {
            const std::size_t rowStart = out.size();
            for (int x = 0; x < width; ++x) {
                const Rgba p = pixels.at(x, y);
                const bool clear = transparent(x, y);
                // A transparent pixel is written as all zeros, its alpha included at 32 bits.
                out.push_back(clear ? 0 : p.b);
                out.push_back(clear ? 0 : p.g);
                out.push_back(clear ? 0 : p.r);
                if (depth == 32) out.push_back(clear ? 0 : p.a);
            }
            out.resize(rowStart + stride, 0);
        }
    }
    // The 1-bit AND mask follows the colour data at every depth, 32 included, with 1 where the
    // pixel is transparent.
    appendBitRows(out, width, height, 1, [&](int x, int y) { return transparent(x, y) ? 1 : 0; });
    return out;
}

// Images too large for the file go by size into leftOut, which is appended to, not cleared; the
// document kind is kept.
IconDocument imagesAnIconFileHolds(const IconDocument& document, std::vector<ImageSize>& leftOut) {
    IconDocument held;
    held.kind = document.kind;
    for (const IconImage& image : document.images) {
        if (IconImage::validSize(image.width(), image.height(), IconImage::kMaxIconFileSide))
            held.images.push_back(image);
        else
            leftOut.push_back({image.width(), image.height()});
    }
    return held;
}

std::optional<std::vector<std::uint8_t>> writeIconDocument(const IconDocument& document,
                                                           const PictureEncoder* pngEncoder, std::string& error) {
    const std::size_t count = document.images.size();
    // An empty or oversized image count fails before anything is encoded.
    if (count == 0 || count > kMaxIconFileImages) {
        error = count == 0 ? "the document holds no image" : "the document holds too many images";
        return std::nullopt;
    }
    std::vector<std::vector<std::uint8_t>> encoded;
    encoded.reserve(count);
    // Every image is encoded before the directory is written, so each entry's data size and offset
    // are known.
    for (const IconImage& image : document.images) {
        if (!IconImage::validSize(image.width(), image.height(), IconImage::kMaxIconFileSide) ||
            !IconImage::validDepth(image.depth())) {
            error = "an image of " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
                    " pixels at " + std::to_string(image.depth()) + " bits cannot be written";
            return std::nullopt;
        }
        // Bytes the image was read with are copied unchanged and take precedence over its storage.
        if (image.stored()) {
            const auto bytes = image.stored()->bytes();
            encoded.emplace_back(bytes.begin(), bytes.end());
        } else if (image.storage() == IconStorage::Png) {
            if (pngEncoder == nullptr) {
                error = "PNG images cannot be written here";
                return std::nullopt;
            }
            auto png = pngEncoder->encodePng(image.pixels(), error);
            if (!png) return std::nullopt;
            encoded.push_back(std::move(*png));
        } else {
            encoded.push_back(encodeIconBitmap(image.pixels(), image.depth(), image.ownPalette().get()));
        }
    }

    std::vector<std::uint8_t> out;
    std::size_t total = kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize;
    for (const auto& data : encoded) total += data.size();
    out.reserve(total);
    const bool cursor = document.kind == IconKind::Cursor;
    appendU16(out, 0);
    // Type 1 marks an icon; a cursor document takes kIconFileCursorType.
    appendU16(out, cursor ? kIconFileCursorType : 1);
    appendU16(out, static_cast<std::uint32_t>(count));
    // The first image's data starts right after the header and all entries, and each entry then
    // advances the offset by its data size.
    auto offset = static_cast<std::uint32_t>(kIconDirectoryHeaderSize + count * kIconDirectoryEntrySize);
    for (std::size_t i = 0; i < count; ++i) {
        const IconImage& image = document.images[i];
        // A stored bitmap tells its own bit count, which may be one no image is made at (16).
        const bool storedBitmap = image.stored() && image.storage() == IconStorage::Bitmap;
        // Byte 14 of a bitmap's header holds its bit count.
        const int depth = storedBitmap ? static_cast<int>(readU16(encoded[i], 14)) : image.depth();
        // A side of 256 does not fit the byte: 0 stands for it.
        out.push_back(static_cast<std::uint8_t>(image.width() % 256));
        out.push_back(static_cast<std::uint8_t>(image.height() % 256));
        // The colour-count byte: 2 at 1 bit, 16 at 4 bits, 0 at 8 bits and above.
        out.push_back(static_cast<std::uint8_t>(depth < 8 ? 1 << depth : 0));
        out.push_back(0);
        // Icons store planes 1 and the bit count in these two fields; cursors store the hot spot's
        // x and y there instead.
        appendU16(out, cursor ? static_cast<std::uint32_t>(image.hotspot.x) : 1);
        appendU16(out, cursor ? static_cast<std::uint32_t>(image.hotspot.y) : static_cast<std::uint32_t>(depth));
        appendU32(out, static_cast<std::uint32_t>(encoded[i].size()));
        appendU32(out, offset);
        offset += static_cast<std::uint32_t>(encoded[i].size());
    }
    for (const auto& data : encoded) out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes writeTrueColorIcon(const Image& color, const Image& mask) {
    if (color.width != mask.width || color.height != mask.height) return {};
    IconImage image = IconImage::fromImage(color, kNoColor, 24);
    RgbaImage pixels = image.pixels();
    // Pixel i is the same position in both images, so a white mask pixel sets that colour pixel's
    // alpha to 0. At 24 bits such a pixel then goes into the AND mask.
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i)
        if (mask.pixels[i] == kWhite) pixels.pixels[i].a = 0;
    image.setPixels(std::move(pixels));
    return singleImageIcon(std::move(image));
}

Bytes writeIconFile(const Image& image, int depth, Color transparent) {
    // Size and depth are checked in singleImageIcon; a failure gives empty bytes.
    return singleImageIcon(IconImage::fromImage(image, transparent, depth));
}

Bytes oneEntryIconFile(int width, int height, int colorCount, int planes, int bitCount,
                       std::span<const std::uint8_t> image) {
    // Sides of 256 or more are written as 0, e.g. 256 gives 0 and 48 gives 48.
    const auto stored = [](int side) { return side >= 256 ? 0u : static_cast<std::uint32_t>(side); };
    constexpr std::size_t kHeaderSize = kIconDirectoryHeaderSize + kIconDirectoryEntrySize;
    Bytes file;
    file.reserve(kHeaderSize + image.size());
    appendU16(file, 0);
    appendU16(file, kIconFileIconType);
    appendU16(file, 1);
    file.push_back(static_cast<std::uint8_t>(stored(width)));
    file.push_back(static_cast<std::uint8_t>(stored(height)));
    file.push_back(static_cast<std::uint8_t>(colorCount));
    file.push_back(0);
    appendU16(file, static_cast<std::uint32_t>(planes));
    appendU16(file, static_cast<std::uint32_t>(bitCount));
    appendU32(file, static_cast<std::uint32_t>(image.size()));
    // The data offset is the fixed header length, since only one entry precedes it.
    appendU32(file, kHeaderSize);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

std::optional<Bytes> cursorBytes(const Bytes& icon, CursorHotspot hotspot, std::string& error) {
    // Accepts only a one-entry icon: reserved field 0, type 1, count 1, and data at offset 22.
    // Offset 14 is that entry's data size.
    const bool iconDirectory = icon.size() >= kDirectorySize && readU16(icon, 0) == 0 && readU16(icon, 2) == 1 &&
                               readU16(icon, 4) == 1 && readU32(icon, 18) == kDirectorySize;
    const std::size_t imageBytes = readU32(icon, 14);
    // The check subtracts instead of adding, so it cannot overflow; the subtraction is only
    // reached once the size is at least 22.
    if (!iconDirectory || imageBytes > icon.size() - kDirectorySize) {
        error = "Invalid icon";
        return std::nullopt;
    }
    // Anything after the first image's data is dropped.
    Bytes cursor(icon.begin(), icon.begin() + static_cast<std::ptrdiff_t>(kDirectorySize + imageBytes));
    // Type 2 marks a cursor, and offsets 10 and 12, the entry's planes and bit count, take the hot
    // spot's x and y.
    putU16(cursor, 2, 2);
    putU16(cursor, 10, hotspot.x);
    putU16(cursor, 12, hotspot.y);
    return cursor;
}

bool cursorWrite(const std::string& path, const Bytes& icon, CursorHotspot hotspot, std::string& error) {
    const auto cursor = cursorBytes(icon, hotspot, error);
    // Nothing is written when the cursor bytes cannot be made.
    return cursor && writeFileSafely(path, *cursor, error);
}

}  // namespace pix
