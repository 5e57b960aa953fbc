#pragma once
#include "canvas/Image.h"

namespace pix {

// Whole-picture moves; no colour changes.
Image flippedHorizontally(const Image& source);
Image flippedVertically(const Image& source);
// A quarter turn counter-clockwise: (x, y) goes to (y, width - 1 - x). The result is
// height x width, so a picture that is not square turns with its size.
Image rotatedCounterClockwise(const Image& source);
// A quarter turn clockwise: (x, y) goes to (height - 1 - y, x); height x width as well.
Image rotatedClockwise(const Image& source);
// Moved by (dx, dy) pixels; what leaves one side comes back on the other.
Image wrapShifted(const Image& source, int dx, int dy);

}  // namespace pix
