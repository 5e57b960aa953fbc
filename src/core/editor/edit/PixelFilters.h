#pragma once
#include <optional>

#include "canvas/Color.h"
#include "canvas/Image.h"

namespace pix {

// The pixels a filter runs over, inclusive bounds.
struct FilterRegion {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

inline FilterRegion wholeImage(const Image& image) { return {0, image.width - 1, 0, image.height - 1}; }

// Folds three components that may lie outside 0..255 into a colour, keeping their ratios:
// shifted up so the smallest is 0 when one is negative, then scaled so the largest is 255.
Color foldRange(int r, int g, int b);

// Blur and Sharpen walk the region in 2 x 2 blocks; on an odd width (height) the last
// block reaches one column (row) beyond the region, and a block reaching beyond the image
// reads a missing pixel as -1 (red -1, green 0, blue 0). Every read sees `source`; the
// result is `source` with the region's blocks replaced.
Image blurred(const Image& source, const FilterRegion& region);
// Blocks holding a transparent-coloured pixel stay as they are.
Image sharpened(const Image& source, const FilterRegion& region, Color transparent);
// The same over an image with alpha, on premultiplied colour: `transparent` is fully
// see-through and adds no colour, and a block reaching beyond the image counts only the
// pixels inside it.
Image blurredWithAlpha(const Image& source, const FilterRegion& region, Color transparent);
Image sharpenedWithAlpha(const Image& source, const FilterRegion& region, Color transparent);
// Each pixel the mean of its components, alpha kept; pixels of `seeThrough` stay.
Image greyed(const Image& source, const FilterRegion& region, std::optional<Color> seeThrough = std::nullopt);
// Transparent-coloured pixels are left alone; the others turn to 255 minus each component,
// alpha kept.
void invert(Image& image, const FilterRegion& region, Color transparent);

}  // namespace pix
