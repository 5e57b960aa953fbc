#pragma once
#include "document/IconImage.h"

namespace pix {

// The image at another depth, as a file of that depth holds it: at 24 bits or fewer a
// pixel less than half opaque becomes see-through and the others opaque, and at 8 bits or
// fewer the colours become the fixed palette's; at 32 bits every opacity stays. The hot
// spot stays; PNG storage stays only at 32 bits.
IconImage withDepth(const IconImage& image, int depth);

}  // namespace pix
