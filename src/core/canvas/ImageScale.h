#pragma once
#include "canvas/Image.h"

namespace pix {

// `source` resized to width x height by nearest neighbour (each target pixel takes the
// source pixel at the same proportional position from the top-left).
Image scaledNearest(const Image& source, int width, int height);

}  // namespace pix
