/*
 * Writes an image as an uncompressed 24-bit bitmap: the 14-byte file header and the 40-byte info
 * header come first, then each row from bottom to top, padded with zeros to the row stride.
 */
#include "formats/bmp/BmpWriter.h"

namespace pix {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
// 96 dots per inch, the screen resolution bitmaps are usually tagged with.
constexpr std::uint32_t kPixelsPerMeter = 3780;

}  // namespace

Bytes writeBmpFile(const Image& image) {
    const std::size_t stride = rowStride(image.width, 24);
    const auto pixelBytes = static_cast<std::uint32_t>(stride * image.height);
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize;

    Bytes out;
    out.reserve(dataOffset + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // Total file size: both headers plus all pixel rows.
    appendU32(out, dataOffset + pixelBytes);
    appendU32(out, 0);
    appendU32(out, dataOffset);

    appendU32(out, kInfoHeaderSize);
    appendU32(out, static_cast<std::uint32_t>(image.width));
    // A positive height tells readers the rows run bottom-up, which is why the loop below starts
    // at the last row.
    appendU32(out, static_cast<std::uint32_t>(image.height));
    appendU16(out, 1);
    appendU16(out, 24);
    // Compression 0 means plain rows; the next field gives the pixel data size.
    appendU32(out, 0);
    appendU32(out, pixelBytes);
    appendU32(out, kPixelsPerMeter);
    appendU32(out, kPixelsPerMeter);
    // Zero colours used and zero important, as no palette follows.
    appendU32(out, 0);
    appendU32(out, 0);

    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        for (int x = 0; x < image.width; ++x) {
            const Color c = image.at(x, y);
            out.push_back(static_cast<std::uint8_t>(blueOf(c)));
            out.push_back(static_cast<std::uint8_t>(greenOf(c)));
            out.push_back(static_cast<std::uint8_t>(redOf(c)));
        }
        // Zero bytes pad the row from 3 × width bytes up to the stride.
        out.resize(rowStart + stride, 0);
    }
    return out;
}

}  // namespace pix
