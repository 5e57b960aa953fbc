#pragma once
#include "canvas/Image.h"
#include "io/Bytes.h"

namespace pix {

// A Windows bitmap of `image` at 24 bits per pixel: file header, 40-byte info header,
// rows bottom-up in blue, green, red order, each padded to a multiple of 4 bytes.
Bytes writeBmpFile(const Image& image);

}  // namespace pix
