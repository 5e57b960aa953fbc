/*
 * Resizes an RGBA image separably: each side gets source taps and each target pixel sums its
 * row-by-column tap products, repeating the source pixel under each target's left edge when
 * enlarging and averaging the covered span when shrinking.
 */
#include "document/Resample.h"

#include <algorithm>
#include <cmath>

namespace pix {
namespace {

struct Tap {
    int from = 0;
    double weight = 0;
};

// For each target position along one side, the source positions it reads and their weights.
std::vector<std::vector<Tap>> sideTaps(int sourceSide, int targetSide) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSide));
    const double scale = static_cast<double>(sourceSide) / targetSide;
    for (int t = 0; t < targetSide; ++t) {
        if (targetSide >= sourceSide) {
            // Source 2 to target 4: scale 0.5, so targets 0 and 1 read source 0, targets 2 and 3
            // source 1.
            taps[t].push_back({std::min(sourceSide - 1, static_cast<int>(t * scale)), 1.0});
            continue;
        }
        const double begin = t * scale;
        const double end = (t + 1) * scale;
        for (int s = static_cast<int>(begin); s < sourceSide && s < end; ++s) {
            const double covered = std::min<double>(s + 1, end) - std::max<double>(s, begin);
            // Weights are the overlap over the span and sum to 1: 3 to 2 gives target 0 source 0
            // at 2/3 and source 1 at 1/3.
            if (covered > 0) taps[t].push_back({s, covered / scale});
        }
    }
    return taps;
}

std::uint8_t toByte(double value) { return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

RgbaImage resampled(const RgbaImage& source, int width, int height) {
    if (source.width == width && source.height == height) return source;
    RgbaImage target(width, height);
    if (source.empty() || target.empty()) return target;
    const auto across = sideTaps(source.width, width);
    const auto down = sideTaps(source.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (const Tap& row : down[y])
                for (const Tap& column : across[x]) {
                    const Rgba p = source.at(column.from, row.from);
                    // Colour is weighted by alpha, so see-through pixels lend no colour; a sums to
                    // the covered alpha and r / a undoes the weighting.
                    const double w = row.weight * column.weight * p.a;
                    r += w * p.r;
                    g += w * p.g;
                    b += w * p.b;
                    a += w;
                }
            if (a > 0) target.at(x, y) = {toByte(r / a), toByte(g / a), toByte(b / a), toByte(a)};
        }
    return target;
}

}  // namespace pix
