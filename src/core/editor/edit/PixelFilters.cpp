/*
 * Implements the pixel filters over an inclusive FilterRegion. greyed and invert visit one pixel
 * at a time. blurred and sharpened walk 2x2 blocks through forEachBlock, and their alpha versions
 * walk them through forEachPremultipliedBlock. Each block pass hands the filter every pixel's own
 * value and the block mean: blur averages the two, and sharpen takes twice own minus mean. The
 * premultiplied passes weight colour by alpha and turn it back through fromPremultiplied, while
 * plain sharpening brings out-of-range results back through foldRange.
 */
#include "editor/edit/PixelFilters.h"

#include <algorithm>
#include <array>

#include "canvas/NumberRules.h"

namespace pix {

namespace {

// Components as the filters count them: a missing pixel (-1) gives red -1, green and blue 0.
struct Rgb {
    int r, g, b;
};

Rgb split(Color c) { return c == kNoColor ? Rgb{-1, 0, 0} : Rgb{redOf(c), greenOf(c), blueOf(c)}; }

// Each colour component times alpha, so see-through pixels add no colour to a mean.
struct Premultiplied {
    int r = 0, g = 0, b = 0, a = 0;
};

Premultiplied premultiplied(Color c, Color transparent) {
    // Both the transparent colour and a missing pixel count as zero colour and zero alpha, so they
    // pull a block's mean alpha down.
    if (c == transparent || c == kNoColor) return {};
    const int a = alphaOf(c);
    return {redOf(c) * a, greenOf(c) * a, blueOf(c) * a, a};
}

// The straight colour of premultiplied components; an alpha beyond 255 (a sharpened one)
// divides first and is then held to opaque, so the colour keeps its hue.
Color fromPremultiplied(const Premultiplied& p, Color transparent) {
    // No alpha left, as in an all-transparent block or a sharpened alpha below 0, gives the
    // transparent colour.
    if (p.a <= 0) return transparent;
    // Adding a/2 before dividing rounds to nearest: red 100 at alpha 128 is stored as 12800 and
    // comes back as (12800 + 64) / 128 = 100.
    const auto straight = [a = p.a](int v) { return std::clamp((v + a / 2) / a, 0, 255); };
    return rgba(straight(p.r), straight(p.g), straight(p.b), std::min(p.a, 255));
}

// The 2 x 2 blocks of the region as blurred and sharpened walk them, with each pixel's own
// premultiplied colour and the mean of the block's pixels inside the image.
template <class Visit>
void forEachPremultipliedBlock(const Image& source, const FilterRegion& region, Color transparent, Visit visit) {
    // x advances by 2 up to x1 inclusive, so with x0 = 0 and x1 = 4 the last block covers columns
    // 4 and 5.
    for (int x = region.x0; x <= region.x1; x += 2) {
        for (int y = region.y0; y <= region.y1; y += 2) {
            const std::array<int, 4> xs{x, x, x + 1, x + 1};
            const std::array<int, 4> ys{y, y + 1, y, y + 1};
            std::array<Premultiplied, 4> own{};
            Premultiplied mean;
            int count = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                // Pixels outside the image add nothing and are never visited, so the mean divides
                // only by the pixels inside.
                if (!source.contains(xs[i], ys[i])) continue;
                own[i] = premultiplied(source.at(xs[i], ys[i]), transparent);
                mean.r += own[i].r;
                mean.g += own[i].g;
                mean.b += own[i].b;
                mean.a += own[i].a;
                ++count;
            }
            if (count == 0) continue;
            // Integer division truncates each component of the mean: reds 10, 11 and 12 over 3
            // pixels give 11.
            mean = {mean.r / count, mean.g / count, mean.b / count, mean.a / count};
            for (std::size_t i = 0; i < 4; ++i)
                if (source.contains(xs[i], ys[i])) visit(xs[i], ys[i], own[i], mean);
        }
    }
}

struct Block {
    std::array<int, 4> xs;
    std::array<int, 4> ys;
    std::array<Rgb, 4> rgb;
    std::array<Color, 4> color;
    Rgb mean;
};

template <class Visit>
void forEachBlock(const Image& source, const FilterRegion& region, Visit visit) {
    for (int x = region.x0; x <= region.x1; x += 2) {
        for (int y = region.y0; y <= region.y1; y += 2) {
            // Unlike the premultiplied walk, all four pixels are read through source.at with no
            // bounds test, and each is counted in the mean.
            Block block{{x, x, x + 1, x + 1}, {y, y + 1, y, y + 1}, {}, {}, {}};
            int sr = 0, sg = 0, sb = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                block.color[i] = source.at(block.xs[i], block.ys[i]);
                block.rgb[i] = split(block.color[i]);
                sr += block.rgb[i].r;
                sg += block.rgb[i].g;
                sb += block.rgb[i].b;
            }
            // The sum is always divided by 4: reds 100, 100, -1 and -1 from a block half outside
            // the image give 198 / 4 = 49.
            block.mean = {sr / 4, sg / 4, sb / 4};
            visit(block);
        }
    }
}

}  // namespace

Color foldRange(int r, int g, int b) {
    const auto inRange = [](int c) { return c >= 0 && c <= 255; };
    // In-range components pass straight through; only sharpened values reach the folding below.
    if (inRange(r) && inRange(g) && inRange(b)) return rgb(r, g, b);
    int hi = std::max({r, g, b});
    const int lo = std::min({r, g, b});
    // Shifting all three by the smallest keeps their differences: (300, 100, -50) becomes (350,
    // 150, 0).
    if (lo < 0) {
        r -= lo;
        g -= lo;
        b -= lo;
        hi -= lo;
    }
    // hi can only be 0 after the shift when all three components were the same negative value;
    // forcing 1 avoids a zero division and yields black.
    if (hi == 0) hi = 1;
    const double factor = 255.0 / hi;
    // Continuing (350, 150, 0): factor 255/350 scales it to 255, about 109.3 and 0, each rounded
    // by nearestEven.
    return rgb(nearestEven(r * factor), nearestEven(g * factor), nearestEven(b * factor));
}

Image blurred(const Image& source, const FilterRegion& region) {
    Image result = source;
    forEachBlock(source, region, [&](const Block& block) {
        for (std::size_t i = 0; i < 4; ++i) {
            const Rgb& own = block.rgb[i];
            // Own and mean are averaged with truncation: own red 200 with mean red 101 gives 150.
            result.set(block.xs[i], block.ys[i],
                       rgb((own.r + block.mean.r) / 2, (own.g + block.mean.g) / 2, (own.b + block.mean.b) / 2));
        }
    });
    return result;
}

Image sharpened(const Image& source, const FilterRegion& region, Color transparent) {
    Image result = source;
    forEachBlock(source, region, [&](const Block& block) {
        if (std::find(block.color.begin(), block.color.end(), transparent) != block.color.end()) return;
        for (std::size_t i = 0; i < 4; ++i) {
            const Rgb& own = block.rgb[i];
            // Twice own minus mean pushes a pixel away from its block: own 200 with mean 150 gives
            // 250, and own 250 with mean 100 gives 400, which foldRange scales back.
            result.set(block.xs[i], block.ys[i],
                       foldRange(2 * own.r - block.mean.r, 2 * own.g - block.mean.g, 2 * own.b - block.mean.b));
        }
    });
    return result;
}

Image blurredWithAlpha(const Image& source, const FilterRegion& region, Color transparent) {
    Image result = source;
    forEachPremultipliedBlock(source, region, transparent,
                              [&](int x, int y, const Premultiplied& own, const Premultiplied& mean) {
                                  // Every premultiplied component, alpha included, is averaged
                                  // before converting back, so a pixel next to see-through ones
                                  // loses both opacity and colour weight together.
                                  result.set(x, y,
                                             fromPremultiplied({(own.r + mean.r) / 2, (own.g + mean.g) / 2,
                                                                (own.b + mean.b) / 2, (own.a + mean.a) / 2},
                                                               transparent));
                              });
    return result;
}

Image sharpenedWithAlpha(const Image& source, const FilterRegion& region, Color transparent) {
    Image result = source;
    forEachPremultipliedBlock(source, region, transparent,
                              [&](int x, int y, const Premultiplied& own, const Premultiplied& mean) {
                                  // A sharpened alpha may exceed 255 or fall below 0;
                                  // fromPremultiplied caps the first and turns the second into the
                                  // transparent colour.
                                  result.set(x, y,
                                             fromPremultiplied({2 * own.r - mean.r, 2 * own.g - mean.g,
                                                                2 * own.b - mean.b, 2 * own.a - mean.a},
                                                               transparent));
                              });
    return result;
}

Image greyed(const Image& source, const FilterRegion& region, std::optional<Color> seeThrough) {
    Image result = source;
    for (int x = region.x0; x <= region.x1; ++x)
        for (int y = region.y0; y <= region.y1; ++y) {
            if (!source.contains(x, y)) continue;
            const Color c = source.at(x, y);
            // With seeThrough nullopt no colour compares equal, so every pixel in the region is
            // greyed.
            if (c == seeThrough) continue;
            const Rgb v = split(c);
            // The mean truncates: (10, 20, 31) gives 61 / 3 = 20.
            const int grey = (v.r + v.g + v.b) / 3;
            result.set(x, y, rgba(grey, grey, grey, alphaOf(c)));
        }
    return result;
}

void invert(Image& image, const FilterRegion& region, Color transparent) {
    for (int x = region.x0; x <= region.x1; ++x)
        for (int y = region.y0; y <= region.y1; ++y) {
            if (!image.contains(x, y)) continue;
            const Color c = image.at(x, y);
            if (c == transparent) continue;
            const Rgb v = split(c);
            // Each component is flipped about 255: (10, 200, 255) becomes (245, 55, 0), alpha
            // unchanged.
            image.set(x, y, rgba(255 - v.r, 255 - v.g, 255 - v.b, alphaOf(c)));
        }
}

}  // namespace pix
