/*
 * Target x takes source column x * sourceWidth / width, floored: 3 wide to 6 gives columns 0, 0,
 * 1, 1, 2, 2.
 */
#include "canvas/ImageScale.h"

namespace pix {

Image scaledNearest(const Image& source, int width, int height) {
    if (source.width == width && source.height == height) return source;
    Image scaled(width, height);
    // An empty source gives a black image of the target size.
    if (source.empty()) return scaled;
    for (int y = 0; y < scaled.height; ++y)
        for (int x = 0; x < scaled.width; ++x)
            scaled.set(x, y, source.at(x * source.width / width, y * source.height / height));
    return scaled;
}

}  // namespace pix
