#pragma once
#include <optional>
#include <string>

#include "io/Bytes.h"

namespace pix {

// Cursor bytes made from a single-image icon written by writeIconFile: the icon's
// 22-byte directory with type 2 and the hotspot (16 bits each, image pixels from the
// top-left) at offsets 10 and 12, then the icon's dwBytesInRes image bytes unchanged.
// Nothing, with a description in `error`, when `icon` is not such an icon.
std::optional<Bytes> cursorBytes(const Bytes& icon, int hotspotX, int hotspotY, std::string& error);

// Writes cursorBytes() to `path` through writeFileSafely().
bool cursorWrite(const std::string& path, const Bytes& icon, int hotspotX, int hotspotY, std::string& error);

}  // namespace pix
