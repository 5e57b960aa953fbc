/*
 * Checks, before any decoding, that a .bmp file's headers describe a layout its bytes can actually
 * fill. readLayout takes the size, depth and compression from either the 12-byte core header or a
 * larger info header, and notes where the headers and any colour masks end. knownEncoding then
 * accepts only the depth and compression pairs listed. Last, the pixel data after the offset
 * stored at byte 10 is measured: plain rows by how many fit, RLE data by walking its run stream.
 */
#include "formats/bmp/BitmapCheck.h"

#include <cstdlib>

#include "io/Bytes.h"

namespace pix {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;

enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

// Width and height are kept as 64-bit counts; headersEnd is the first byte offset where pixel data
// may start.
struct Layout {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    int bits = 0;
    std::uint32_t compression = Rgb;
    std::uint64_t headersEnd = 0;
};

bool knownHeaderSize(std::uint32_t size) {
    return size == kCoreHeaderBytes || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 ||
           size == 124;
}

bool readLayout(std::span<const std::uint8_t> file, Layout& layout) {
    const std::uint32_t headerSize = readU32(file, kFileHeaderBytes);
    if (!knownHeaderSize(headerSize) || kFileHeaderBytes + headerSize > file.size()) return false;
    const std::size_t at = kFileHeaderBytes;
    // The 12-byte core header stores unsigned 16-bit width and height and no compression field, so
    // compression stays Rgb.
    if (headerSize == kCoreHeaderBytes) {
        layout.width = readU16(file, at + 4);
        layout.height = readU16(file, at + 6);
        layout.bits = static_cast<int>(readU16(file, at + 10));
    } else {
        const auto width = static_cast<std::int32_t>(readU32(file, at + 4));
        const auto height = static_cast<std::int32_t>(readU32(file, at + 8));
        // A negative height marks rows stored top-down, so only its magnitude is kept; INT32_MIN
        // is refused because std::abs of it cannot be represented.
        if (width <= 0 || height == 0 || height == INT32_MIN) return false;
        layout.width = static_cast<std::uint64_t>(width);
        layout.height = static_cast<std::uint64_t>(std::abs(height));
        layout.bits = static_cast<int>(readU16(file, at + 14));
        layout.compression = readU32(file, at + 16);
    }
    layout.headersEnd = kFileHeaderBytes + headerSize;
    // The three colour masks follow a 40-byte header.
    if (headerSize == 40 && layout.compression == BitFields) layout.headersEnd += 12;
    // The alpha variant adds a fourth mask, 16 bytes in all.
    if (headerSize == 40 && layout.compression == AlphaBitFields) layout.headersEnd += 16;
    return layout.width > 0 && layout.height > 0;
}

bool knownEncoding(const Layout& layout) {
    switch (layout.compression) {
    case Rgb:
        return layout.bits == 1 || layout.bits == 4 || layout.bits == 8 || layout.bits == 16 || layout.bits == 24 ||
               layout.bits == 32;
    case Rle8:
        return layout.bits == 8;
    case Rle4:
        return layout.bits == 4;
    case BitFields:
    case AlphaBitFields:
        return layout.bits == 16 || layout.bits == 32;
    default:
        return false;
    }
}

// Walks the run stream: every run and every move stays inside the picture, absolute runs
// inside the file, and the stream ends with its end-of-bitmap mark.
bool rleStreamFits(std::span<const std::uint8_t> data, const Layout& layout) {
    const bool fourBit = layout.compression == Rle4;
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::size_t at = 0;
    while (at + 2 <= data.size()) {
        const std::uint8_t count = data[at];
        const std::uint8_t code = data[at + 1];
        at += 2;
        // A positive count is an encoded run of that many pixels with no further bytes; with width
        // 10 and x at 8, a run of 3 takes x to 11 and the file is refused.
        if (count > 0) {
            x += count;
            if (x > layout.width || y >= layout.height) return false;
            continue;
        }
        switch (code) {
        case 0:  // end of line
            x = 0;
            ++y;
            // y may reach height here, one past the last row, since only the end mark may follow;
            // any pixel there then fails the y >= height tests.
            if (y > layout.height) return false;
            break;
        case 1:  // end of bitmap
            return true;
        case 2:  // move right and down
            if (at + 2 > data.size()) return false;
            x += data[at];
            y += data[at + 1];
            at += 2;
            if (x > layout.width || y >= layout.height) return false;
            break;
        default: {  // `code` pixels stored as they are, padded to a 16-bit boundary
            x += code;
            if (x > layout.width || y >= layout.height) return false;
            // Example: 5 absolute pixels take 3 bytes at 4 bits or 5 bytes at 8 bits, padded to 4
            // and 6.
            std::size_t bytes = fourBit ? (code + 1u) / 2u : code;
            bytes += bytes % 2;
            if (at + bytes > data.size()) return false;
            at += bytes;
        }
        }
    }
    // Running out of bytes before the end-of-bitmap mark fails.
    return false;
}

}  // namespace

bool bitmapDataFits(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeaderBytes + kCoreHeaderBytes || file[0] != 'B' || file[1] != 'M') return false;
    Layout layout;
    if (!readLayout(file, layout) || !knownEncoding(layout)) return false;
    const std::uint64_t dataOffset = readU32(file, 10);
    // Pixel data must start after all headers and masks, and at least one byte of it must lie
    // inside the file.
    if (dataOffset < layout.headersEnd || dataOffset >= file.size()) return false;
    const auto data = file.subspan(static_cast<std::size_t>(dataOffset));
    if (layout.compression == Rle8 || layout.compression == Rle4) return rleStreamFits(data, layout);
    const std::uint64_t stride = rowStride(static_cast<int>(layout.width), layout.bits);
    // Dividing rather than multiplying height by stride keeps the test free of overflow; with a
    // 32-byte stride and 100 data bytes, 3 rows fit.
    return layout.height <= data.size() / stride;
}

}  // namespace pix
