#pragma once
#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix::raster {

// Every pixel 4-connected to (x, y) whose colour is seed takes fill. Scanline spans on an
// explicit stack, so the depth of the area never reaches the call stack.
void floodFill(Image& image, int x, int y, Color seed, Color fill);

}  // namespace pix::raster
