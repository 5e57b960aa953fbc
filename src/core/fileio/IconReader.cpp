#include "fileio/IconReader.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "canvas/ImageScale.h"
#include "fileio/Bytes.h"
#include "fileio/IconWriter.h"
#include "fileio/ImageSize.h"

namespace pix {
namespace {

constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kMinInfoHeaderSize = 40;
constexpr std::uint32_t kMaxInfoHeaderSize = 124;
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Width and height of a PNG's IHDR chunk, which always follows the signature.
constexpr std::size_t kPngWidthOffset = 16;
constexpr std::size_t kPngHeaderEnd = 24;
// PNG entries hold full colour with alpha; rank them with the deepest bitmaps.
constexpr int kPngRankDepth = 32;

struct Entry {
    int width = 0;
    int height = 0;
    int depth = 0;
    bool png = false;
    std::span<const std::uint8_t> data;
    int area() const { return width * height; }
};

std::uint32_t readBigEndianU32(std::span<const std::uint8_t> in, std::size_t offset) {
    return static_cast<std::uint32_t>(in[offset]) << 24 | static_cast<std::uint32_t>(in[offset + 1]) << 16 |
           static_cast<std::uint32_t>(in[offset + 2]) << 8 | in[offset + 3];
}

bool validSide(std::int64_t side) { return side >= 1 && side <= kMaxIconSide; }

bool isPng(std::span<const std::uint8_t> data) {
    return data.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), data.begin());
}

std::size_t paletteCount(int depth, std::uint32_t colorsUsed) {
    if (depth > 8) return colorsUsed;
    return colorsUsed == 0 ? std::size_t{1} << depth : colorsUsed;
}

std::optional<Entry> readPngEntry(std::span<const std::uint8_t> data, const PictureDecoder* pngDecoder, std::string& error) {
    if (pngDecoder == nullptr) {
        error = "Invalid icon: PNG images cannot be read here";
        return std::nullopt;
    }
    if (data.size() < kPngHeaderEnd) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    Entry entry{static_cast<int>(readBigEndianU32(data, kPngWidthOffset) & 0x7FFFFFFF),
                static_cast<int>(readBigEndianU32(data, kPngWidthOffset + 4) & 0x7FFFFFFF), kPngRankDepth, true, data};
    if (!validSide(entry.width) || !validSide(entry.height)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    return entry;
}

std::optional<Entry> readBitmapEntry(std::span<const std::uint8_t> data, int directoryWidth, int directoryHeight,
                                     std::string& error) {
    const std::uint32_t headerSize = readU32(data, 0);
    if (data.size() < kMinInfoHeaderSize || headerSize < kMinInfoHeaderSize || headerSize > kMaxInfoHeaderSize) {
        error = "Invalid icon: bad image header";
        return std::nullopt;
    }
    const auto width = static_cast<std::int32_t>(readU32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(readU32(data, 8));
    const int depth = static_cast<int>(readU16(data, 14));
    const std::uint32_t compression = readU32(data, 16);
    const std::uint32_t colorsUsed = readU32(data, 32);

    if (!validSide(width) || doubleHeight % 2 != 0 || !validSide(doubleHeight / 2)) {
        error = "Invalid icon: image size out of range";
        return std::nullopt;
    }
    // The directory and the header must agree, the height counting colour and mask rows.
    if (width != directoryWidth || doubleHeight != 2 * directoryHeight) {
        error = "Invalid icon: the image size does not match its directory entry";
        return std::nullopt;
    }
    if (depth != 1 && depth != 4 && depth != 8 && depth != 24 && depth != 32) {
        error = "Invalid icon: unsupported colour depth " + std::to_string(depth);
        return std::nullopt;
    }
    if (compression != 0) {
        error = "Invalid icon: unsupported compression";
        return std::nullopt;
    }
    const std::size_t colors = paletteCount(depth, colorsUsed);
    if (colors > 256 || (depth <= 8 && colors > (std::size_t{1} << depth))) {
        error = "Invalid icon: bad colour count";
        return std::nullopt;
    }
    const int height = doubleHeight / 2;
    const std::size_t needed = headerSize + 4 * colors + (rowStride(width, depth) + rowStride(width, 1)) * height;
    if (data.size() < needed) {
        error = "Invalid icon: the image data is truncated";
        return std::nullopt;
    }
    return Entry{width, height, depth, false, data};
}

std::optional<Entry> readEntry(std::span<const std::uint8_t> file, std::size_t index, const PictureDecoder* pngDecoder,
                               std::string& error) {
    const std::size_t at = kDirectoryHeaderSize + index * kDirectoryEntrySize;
    const int directoryWidth = file[at] == 0 ? 256 : file[at];
    const int directoryHeight = file[at + 1] == 0 ? 256 : file[at + 1];
    const std::uint32_t size = readU32(file, at + 8);
    const std::uint32_t offset = readU32(file, at + 12);
    if (size == 0 || offset >= file.size() || size > file.size() - offset) {
        error = "Invalid icon: the image data lies outside the file";
        return std::nullopt;
    }
    const auto data = file.subspan(offset, size);
    if (isPng(data)) return readPngEntry(data, pngDecoder, error);
    return readBitmapEntry(data, directoryWidth, directoryHeight, error);
}

// The exact size (deepest first), else the smallest larger entry, else the largest.
const Entry& chooseEntry(const std::vector<Entry>& entries, ImageSize target) {
    const auto exact = [&](const Entry& e) { return e.width == target.width && e.height == target.height; };
    const auto covers = [&](const Entry& e) { return e.width >= target.width && e.height >= target.height; };
    const auto rank = [&](const Entry& e) {
        // Lower is better: exact, covering, the rest; then the fitting area; then depth.
        const int kind = exact(e) ? 0 : covers(e) ? 1 : 2;
        const int areaOrder = kind == 1 ? e.area() : kind == 2 ? -e.area() : 0;
        return std::tuple(kind, areaOrder, -e.depth);
    };
    const Entry* best = &entries.front();
    for (const Entry& e : entries)
        if (rank(e) < rank(*best)) best = &e;
    return *best;
}

Color paletteColor(std::span<const std::uint8_t> data, std::size_t paletteOffset, std::size_t colors, std::size_t index) {
    if (index >= colors) return kBlack;
    const std::size_t at = paletteOffset + 4 * index;
    return rgb(data[at + 2], data[at + 1], data[at]);
}

Image decodeBitmapEntry(const Entry& entry) {
    const auto data = entry.data;
    const std::size_t paletteOffset = readU32(data, 0);
    const std::size_t colors = paletteCount(entry.depth, readU32(data, 32));
    const std::size_t colorStride = rowStride(entry.width, entry.depth);
    const std::size_t maskStride = rowStride(entry.width, 1);
    const std::size_t colorOffset = paletteOffset + 4 * colors;
    const std::size_t maskOffset = colorOffset + colorStride * entry.height;

    bool anyAlpha = false;
    if (entry.depth == 32)
        for (std::size_t i = colorOffset + 3; i < maskOffset; i += 4) anyAlpha = anyAlpha || data[i] != 0;

    Image image(entry.width, entry.height);
    for (int row = 0; row < entry.height; ++row) {
        const int y = entry.height - 1 - row;
        const std::size_t colorRow = colorOffset + colorStride * row;
        const std::size_t maskRow = maskOffset + maskStride * row;
        for (int x = 0; x < entry.width; ++x) {
            const bool masked = (data[maskRow + x / 8] >> (7 - x % 8)) & 1;
            bool transparent = masked;
            Color color = kBlack;
            if (entry.depth <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * entry.depth;
                const int shift = 8 - entry.depth - static_cast<int>(bit % 8);
                const std::size_t index = (data[colorRow + bit / 8] >> shift) & ((1 << entry.depth) - 1);
                color = paletteColor(data, paletteOffset, colors, index);
            } else {
                const std::size_t at = colorRow + static_cast<std::size_t>(x) * (entry.depth / 8);
                color = rgb(data[at + 2], data[at + 1], data[at]);
                // Without any alpha the mask decides, as the system does for such icons.
                if (anyAlpha) transparent = data[at + 3] < 128;
            }
            image.set(x, y, transparent ? kNoColor : color);
        }
    }
    return image;
}

ImageSize documentSizeOf(std::span<const std::uint8_t> file) {
    const int width = file[kDirectoryHeaderSize];
    const int height = file[kDirectoryHeaderSize + 1];
    if (width >= 1 && width <= kMaxDocumentSide && height >= 1 && height <= kMaxDocumentSide) return {width, height};
    return {32, 32};
}

}  // namespace

bool looksLikeIconFile(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kDirectoryHeaderSize) return false;
    const std::uint32_t type = readU16(bytes, 2);
    return readU16(bytes, 0) == 0 && (type == 1 || type == 2) && readU16(bytes, 4) > 0;
}

std::optional<Image> decodeIconFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                    std::string& error) {
    if (!looksLikeIconFile(bytes)) {
        error = "Invalid icon";
        return std::nullopt;
    }
    const std::size_t count = readU16(bytes, 4);
    if (bytes.size() < kDirectoryHeaderSize + count * kDirectoryEntrySize) {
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

    const ImageSize target = documentSizeOf(bytes);
    const Entry& chosen = chooseEntry(entries, target);
    if (!chosen.png) return scaledNearest(decodeBitmapEntry(chosen), target.width, target.height);

    const Bytes png(chosen.data.begin(), chosen.data.end());
    std::string decodeError;
    const auto decoded = pngDecoder->decode(png, decodeError);
    if (!decoded || !validSide(decoded->width) || !validSide(decoded->height)) {
        error = "Invalid icon: " + (decoded ? std::string("image size out of range") : decodeError);
        return std::nullopt;
    }
    return scaledNearest(*decoded, target.width, target.height);
}

}  // namespace pix
