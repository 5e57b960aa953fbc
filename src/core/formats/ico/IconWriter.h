#pragma once
#include "canvas/Image.h"
#include "io/Bytes.h"

namespace pix {

// The largest side an icon directory entry can state (a byte, 0 meaning 256).
constexpr int kMaxIconSide = 256;

// Bytes of a single-image icon of `image` at `depth` bits per pixel, written as
// writeIconDocument writes a bitmap image. Pixels equal to `transparent` go into the mask
// and are black in the colour data. Depth 1, 4 and 8 use the fixed tables of
// iconPalette(); depth 24 and 32 are the true-colour layouts. Any other depth, or an image
// that is empty or wider or taller than kMaxIconSide, gives no bytes.
Bytes writeIconFile(const Image& image, int depth, Color transparent);

// Bytes of a 24-bit icon: `color` for the pixels, `mask` pure white where transparent.
// No bytes when the two sizes differ or the size is not one an icon can hold.
Bytes writeTrueColorIcon(const Image& color, const Image& mask);

}  // namespace pix
