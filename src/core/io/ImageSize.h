#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "canvas/Image.h"

namespace pix {

// The largest document side; larger pictures go through the import.
constexpr int kMaxDocumentSide = 256;

// The most bytes that decoding one picture may hold: with the program itself, a picture at
// the limit is converted in under 300 MB, while a file of a few hundred kilobytes can
// promise far more.
constexpr std::int64_t kMaxDecodedBytes = 256'000'000;

// Bytes a pixel of our own picture takes.
constexpr int kPictureBytesPerPixel = 4;

// The largest picture opened or converted when the decoder holds nothing beside our own
// picture, 64 megapixels: a 6000 x 4000 photo is well inside.
constexpr std::int64_t kMaxPicturePixels = kMaxDecodedBytes / kPictureBytesPerPixel;

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
    std::int64_t pixels() const { return std::int64_t{width} * height; }
};

// "16 x 16", "16 x 16 and 20 x 20", "16 x 16, 20 x 20 and 24 x 24": sizes as a message lists them.
std::string sizesText(const std::vector<ImageSize>& sizes);

// The largest picture whose decoding holds `bytesPerPixel` bytes a pixel.
std::int64_t pixelLimitFor(int bytesPerPixel);

// The description given for a picture over its format's limit, `limit` pixels.
std::string tooManyPixelsDescription(ImageSize size, std::int64_t limit = kMaxPicturePixels);

// Bytes bitmapHeaderSize looks at: the file header and the start of the bitmap header.
constexpr std::size_t kImageSizeHeadBytes = 26;

// A bitmap's size from its own header (missing bytes count as 0): the 16-bit width and
// height of the old 12-byte header, else the 32-bit width and height (the height without
// its sign; a negative width gives 0).
ImageSize bitmapHeaderSize(std::span<const std::uint8_t> head);

// The document size for an opened file, each side capped at 64: a bitmap's ("BM" first,
// as the picture loader recognises it) from its header; any other picture's from its
// decoded size (icons and cursors decode at their document size).
ImageSize documentSizeFor(std::span<const std::uint8_t> head, const Image& picture);

}  // namespace pix
