#pragma once
#include <optional>
#include <span>
#include <string>

#include "formats/ani/AnimatedCursor.h"

namespace pix {

// A file to try as the pointer, decoded: an animated cursor, an X cursor (played as the
// animated cursor of the same frames), or a plain cursor or icon file
// (whatever its name) as a still cursor of one frame.
std::optional<AnimatedCursor> loadPointerFile(std::span<const std::uint8_t> bytes, const PictureDecoder* pngDecoder,
                                              std::string& error);

}  // namespace pix
