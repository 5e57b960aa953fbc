/*
 * Shrinks a dragged region of a large picture to the document's size in two fittings. scaleRegion
 * maps each target pixel to a block of source pixels through sourceSpan and averages the block
 * with meanOf. fitRegion uses it twice: once stretched over the whole preview (Fill), and once
 * scaled evenly and set in the preview's top-left corner with the rest left transparent (Aspect).
 */
#include "dialogs/ImportFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pix {

namespace {

// Source span [first, last) of target step k when `count` source steps shrink to `steps`.
struct Span {
    int first;
    int last;
};

// Bounds are start + step * count / steps, worked in 64 bits so the product does not overflow.
// With count 10 and steps 4 the spans are [0,2), [2,5), [5,7), [7,10). When enlarging, count 2 to
// steps 4 gives bounds 0,0,1,1,2, so the max keeps each span one pixel wide: [0,1), [0,1), [1,2),
// [1,2).
Span sourceSpan(int k, int steps, int start, int count) {
    const auto bound = [&](int step) {
        return start + static_cast<int>(static_cast<std::int64_t>(step) * count / steps);
    };
    const int first = bound(k);
    return {first, std::max(first + 1, bound(k + 1))};
}

// The mean of the opaque pixels, or the transparent colour when most pixels are see-through,
// so that the edges of a transparent picture stay sharp.
Color meanOf(const Image& picture, Span xs, Span ys, Color transparent) {
    std::uint64_t r = 0, g = 0, b = 0, opaque = 0, seeThrough = 0;
    for (int y = ys.first; y < ys.last; ++y) {
        for (int x = xs.first; x < xs.last; ++x) {
            const Color c = picture.at(x, y);
            if (c == kNoColor) {
                ++seeThrough;
                continue;
            }
            r += c % 256;
            g += (c / 256) % 256;
            b += c / 65536;
            ++opaque;
        }
    }
    // A tie keeps the colour: two opaque and two see-through pixels give the mean of the two
    // opaque ones.
    if (opaque == 0 || seeThrough > opaque) return transparent;
    // Adding opaque / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3.
    const auto mean = [opaque](std::uint64_t sum) { return static_cast<int>((sum + opaque / 2) / opaque); };
    return rgb(mean(r), mean(g), mean(b));
}

}  // namespace

PixelRect previewBounds(const PixelRect& region, int documentWidth, int documentHeight) {
    return {0, 0, std::min(region.width, documentWidth), std::min(region.height, documentHeight)};
}

Image scaleRegion(const Image& picture, const PixelRect& region, int width, int height, Color transparent) {
    Image scaled(width, height, transparent);
    if (region.width <= 0 || region.height <= 0) return scaled;
    for (int ty = 0; ty < height; ++ty) {
        const Span ys = sourceSpan(ty, height, region.y, region.height);
        for (int tx = 0; tx < width; ++tx)
            scaled.set(tx, ty, meanOf(picture, sourceSpan(tx, width, region.x, region.width), ys, transparent));
    }
    return scaled;
}

ImportPreviews fitRegion(const Image& picture, const PixelRect& region, int documentWidth, int documentHeight,
                         Color transparent) {
    const PixelRect preview = previewBounds(region, documentWidth, documentHeight);
    ImportPreviews previews;
    previews.fill = scaleRegion(picture, region, preview.width, preview.height, transparent);

    // The preview never exceeds the region, so scale is at most 1. For example, a 100 x 50 region
    // in a 32 x 32 document gives scale min(0.32, 0.64) = 0.32 and an aspect image of 32 x 16. The
    // clamps keep each side between 1 and the preview's side.
    const double scale = std::min(static_cast<double>(preview.width) / region.width,
                                  static_cast<double>(preview.height) / region.height);
    previews.aspectWidth = std::clamp(static_cast<int>(std::lround(region.width * scale)), 1, preview.width);
    previews.aspectHeight = std::clamp(static_cast<int>(std::lround(region.height * scale)), 1, preview.height);
    const Image aspect = scaleRegion(picture, region, previews.aspectWidth, previews.aspectHeight, transparent);
    previews.aspect = Image(preview.width, preview.height, transparent);
    for (int y = 0; y < aspect.height; ++y)
        for (int x = 0; x < aspect.width; ++x) previews.aspect.set(x, y, aspect.at(x, y));
    return previews;
}

}  // namespace pix
