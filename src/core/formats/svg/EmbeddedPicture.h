#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "io/Bytes.h"
#include "io/ImageSize.h"

namespace pix {

// The pictures a drawing embeds as data: URIs may hold this many pixels in all (64 MB
// decoded, held twice while rendered).
constexpr std::int64_t kMaxEmbeddedPixels = 16 * 1024 * 1024;

// Compressed text of an embedded PNG that the renderer's decoder would inflate and throw away.
constexpr std::size_t kMaxEmbeddedPngTextBytes = 64 * 1024;

// What a data: URI carries ("data:[type][;base64],payload"): its media type in lower case
// and its bytes (whitespace inside base64 skipped, %XX decoded otherwise).
struct DataUri {
    std::string type;
    Bytes bytes;
};

// Nothing when `uri` is no data: URI or is damaged.
std::optional<DataUri> dataUri(std::string_view uri);

// A picture a drawing may embed: a PNG or JPEG, with its size from its header.
struct EmbeddedPicture {
    ImageSize size;
    // Bytes of compressed text chunks (PNG).
    std::size_t compressedTextBytes = 0;
};

// Reads the header of an embedded picture; nothing, with the cause in `error`, for
// anything but a PNG or JPEG (by its bytes and by its type, when it gives one) whose header
// gives its size.
std::optional<EmbeddedPicture> embeddedPicture(const DataUri& uri, std::string& error);

}  // namespace pix
