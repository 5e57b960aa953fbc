#pragma once
#include <vector>

#include "canvas/Color.h"
#include "document/Palette.h"

namespace pix {

// The fixed colour table written with an indexed icon: 2, 16 or 256 entries for
// depth 1, 4 or 8; empty for any other depth. It never depends on the image.
const std::vector<Color>& iconPalette(int depth);

}  // namespace pix
