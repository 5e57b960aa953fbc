#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas/Image.h"

namespace pix {

// The largest document side; larger pictures go through the import.
constexpr int kMaxDocumentSide = 64;

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// Bytes readImageSize looks at: the icon directory with its first entry, or the bitmap headers.
constexpr std::size_t kImageSizeHeadBytes = 41;

// The document size a file opens at, from its first bytes (missing bytes count as 0):
// the first icon entry's bWidth x bHeight when both lie in 1..64; otherwise 32 x 32 for
// a path ending in "ico" or "cur" (any case); otherwise the bitmap header's width and
// height (the height without its sign), each capped at 64. A negative width gives 0.
ImageSize readImageSize(std::span<const std::uint8_t> head, std::string_view path);

// The same, reading the file's first bytes; nothing, with the system's text in `error`,
// when the file cannot be read.
std::optional<ImageSize> readImageSize(const std::string& path, std::string& error);

// A decoded picture's own size, each side capped at 64 (JPEG, GIF and PNG pictures,
// whose headers readImageSize cannot read).
ImageSize cappedPictureSize(const Image& picture);

// The document size for an opened file: readImageSize for bitmaps (recognised by their
// content, as the picture loader does), cappedPictureSize otherwise (icons and cursors
// decode at their document size).
ImageSize documentSizeFor(std::span<const std::uint8_t> head, std::string_view path, const Image& picture);

}  // namespace pix
