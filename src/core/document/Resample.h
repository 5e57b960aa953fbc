#pragma once
#include "document/Rgba.h"

namespace pix {

// `source` at width x height: along a side that shrinks, each pixel is the mean of the
// source area it covers (colours weighted by their opacity, so see-through pixels lend no
// colour); along a side that grows, the nearest source pixel.
RgbaImage resampled(const RgbaImage& source, int width, int height);

}  // namespace pix
