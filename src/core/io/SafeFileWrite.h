#pragma once
#include <string>

#include "io/Bytes.h"

namespace pix {

// Writes `bytes` to a temporary file beside `path` and renames it into place, so a
// failed write (no permission, missing folder, full disk) leaves any old file whole.
// A symbolic link is followed: the file it points to is replaced, keeping its mode, and
// the link stays. On failure returns false with the system's description in `error`.
bool writeFileSafely(const std::string& path, const Bytes& bytes, std::string& error);

}  // namespace pix
