/*
 * Works out sizes and limits for opened pictures: the text that lists sizes or describes an
 * oversized picture, a format's pixel limit from the decoded-bytes budget, and the document size.
 * The document size comes from a bitmap's own header or else from the decoded picture, with each
 * side capped.
 */
#include "io/ImageSize.h"

#include <algorithm>
#include <cstdlib>

#include "io/Bytes.h"
#include "io/FileKind.h"

namespace pix {
namespace {

constexpr std::size_t kBitmapHeaderAt = 14;
constexpr std::uint32_t kCoreHeaderBytes = 12;

int capped(std::int64_t side) { return static_cast<int>(std::min<std::int64_t>(side, kMaxDocumentSide)); }

}  // namespace

std::string sizesText(const std::vector<ImageSize>& sizes) {
    std::string text;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // Three sizes give "A, B and C"; one gives "A"; none give an empty string.
        if (i > 0) text += i + 1 == sizes.size() ? " and " : ", ";
        text += std::to_string(sizes[i].width) + " x " + std::to_string(sizes[i].height);
    }
    return text;
}

std::int64_t pixelLimitFor(int bytesPerPixel) {
    // Never divides by less than 4 bytes a pixel: 3 gives 64,000,000 pixels and 8 gives
    // 32,000,000.
    return kMaxDecodedBytes / std::max(bytesPerPixel, kPictureBytesPerPixel);
}

std::string tooManyPixelsDescription(ImageSize size, std::int64_t limit) {
    // Formats whose decoder holds a copy of its own have a lower limit: the text says so.
    return " The picture is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
           " pixels, more than the " + std::to_string(limit / 1'000'000) + " megapixels Pixalon opens" +
           (limit < kMaxPicturePixels ? " in this format" : "");
}

ImageSize bitmapHeaderSize(std::span<const std::uint8_t> head) {
    const std::size_t at = kBitmapHeaderAt;
    // The 12-byte header keeps 16-bit sides at file offsets 18 and 20; the others keep 32-bit
    // sides at 18 and 22.
    if (readU32(head, at) == kCoreHeaderBytes)
        return {static_cast<int>(readU16(head, at + 4)), static_cast<int>(readU16(head, at + 6))};
    const auto width = static_cast<std::int32_t>(readU32(head, at + 4));
    const auto height = static_cast<std::int32_t>(readU32(head, at + 8));
    // Taking the absolute value in 64 bits keeps INT32_MIN from overflowing before the height is
    // held to INT32_MAX.
    const std::int64_t unsignedHeight = std::abs(static_cast<std::int64_t>(height));
    return {static_cast<int>(std::clamp<std::int64_t>(width, 0, INT32_MAX)),
            static_cast<int>(std::min<std::int64_t>(unsignedHeight, INT32_MAX))};
}

ImageSize documentSizeFor(std::span<const std::uint8_t> head, const Image& picture) {
    const ImageSize natural = fileKindOfBytes(head) == FileKind::Bitmap ? bitmapHeaderSize(head) : ImageSize{picture.width, picture.height};
    return {capped(natural.width), capped(natural.height)};
}

}  // namespace pix
