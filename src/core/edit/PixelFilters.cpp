/*
 * Colour filters over an inclusive rectangle of a packed-colour image. Blur and sharpen work on
 * 2x2 blocks and mix each pixel with its block's mean; grey and invert work one pixel at a time.
 * blurred, sharpened and greyed return a changed copy, while invert changes the image in place.
 * foldRange brings sharpened components that fall outside 0..255 back into range.
 */
#include "edit/PixelFilters.h"

#include <algorithm>
#include <array>

#include "canvas/NumberRules.h"

namespace pix {

namespace {

// Components as the filters count them: a missing pixel (-1) gives red -1, green and blue 0.
struct Rgb {
    int r, g, b;
};

Rgb split(Color c) { return {c % 256, (c / 256) % 256, c / 65536}; }

struct Block {
    std::array<int, 4> xs;
    std::array<int, 4> ys;
    std::array<Rgb, 4> rgb;
    std::array<Color, 4> color;
    Rgb mean;
};

template <class Visit>
void forEachBlock(const Image& source, const FilterRegion& region, Visit visit) {
    // Blocks start at every second column and row from the region's corner. Each block reads
    // x..x+1 and y..y+1 with no bounds check, so the region decides which pixels are read.
    for (int x = region.x0; x <= region.x1; x += 2) {
        for (int y = region.y0; y <= region.y1; y += 2) {
            Block block{{x, x, x + 1, x + 1}, {y, y + 1, y, y + 1}, {}, {}, {}};
            int sr = 0, sg = 0, sb = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                block.color[i] = source.at(block.xs[i], block.ys[i]);
                block.rgb[i] = split(block.color[i]);
                sr += block.rgb[i].r;
                sg += block.rgb[i].g;
                sb += block.rgb[i].b;
            }
            // Integer division truncates the mean. For example, components 10, 11, 11 and 11 give
            // a mean of 10.
            block.mean = {sr / 4, sg / 4, sb / 4};
            visit(block);
        }
    }
}

}  // namespace

// If any component is out of range, all three are shifted up until the lowest is 0 (only when it
// is negative), then scaled so the highest becomes 255. For example, (300, 100, -20) shifts to
// (320, 120, 0) and scales by 255/320 to 255, 95.625 and 0 before nearestEven. This keeps the
// ratios between components rather than clipping each one.
Color foldRange(int r, int g, int b) {
    const auto inRange = [](int c) { return c >= 0 && c <= 255; };
    if (inRange(r) && inRange(g) && inRange(b)) return rgb(r, g, b);
    int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    if (lo < 0) {
        r -= lo;
        g -= lo;
        b -= lo;
        hi -= lo;
    }
    // This guards only the all-equal negative case: (-5, -5, -5) shifts to all zero, and the
    // result is black with no division by zero.
    if (hi == 0) hi = 1;
    const double factor = 255.0 / hi;
    return rgb(nearestEven(r * factor), nearestEven(g * factor), nearestEven(b * factor));
}

Image blurred(const Image& source, const FilterRegion& region) {
    Image result = source;
    forEachBlock(source, region, [&](const Block& block) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Rgb& own = block.rgb[i];
            result.set(block.xs[i], block.ys[i],
                       rgb((own.r + block.mean.r) / 2, (own.g + block.mean.g) / 2, (own.b + block.mean.b) / 2));
        }
    });
    return result;
}

Image sharpened(const Image& source, const FilterRegion& region, Color transparent) {
    Image result = source;
    forEachBlock(source, region, [&](const Block& block) {
        // A block that holds the transparent colour anywhere is left as it is. Transparent pixels
        // keep their exact value, and their neighbours are not pushed away from it.
        if (std::find(block.color.begin(), block.color.end(), transparent) != block.color.end()) return;
        for (std::size_t i = 0; i < 4; ++i) {
            const Rgb& own = block.rgb[i];
            result.set(block.xs[i], block.ys[i],
                       foldRange(2 * own.r - block.mean.r, 2 * own.g - block.mean.g, 2 * own.b - block.mean.b));
        }
    });
    return result;
}

Image greyed(const Image& source, const FilterRegion& region) {
    Image result = source;
    for (int x = region.x0; x <= region.x1; ++x)
        for (int y = region.y0; y <= region.y1; ++y) {
            // Points outside the image are skipped, so the region may reach past the edges.
            if (!source.contains(x, y)) continue;
            const Rgb c = split(source.at(x, y));
            // This is a plain, unweighted average, truncated. For example, (255, 0, 0) becomes
            // grey 85.
            const int v = (c.r + c.g + c.b) / 3;
            result.set(x, y, rgb(v, v, v));
        }
    return result;
}

void invert(Image& image, const FilterRegion& region, Color transparent) {
    for (int x = region.x0; x <= region.x1; ++x)
        for (int y = region.y0; y <= region.y1; ++y) {
            if (!image.contains(x, y)) continue;
            const Color c = image.at(x, y);
            // Pixels of the transparent colour are not inverted, so they stay see-through.
            if (c == transparent) continue;
            const Rgb v = split(c);
            image.set(x, y, rgb(255 - v.r, 255 - v.g, 255 - v.b));
        }
}

}  // namespace pix
