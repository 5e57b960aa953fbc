#pragma once
#include <algorithm>

namespace pix::raster {

// One axis of a stretch: `count` pixels starting at `start`, walking in direction `dir`.
struct AxisRun {
    long long start = 0;
    long long count = 0;
    int dir = 1;

    long long at(long long k) const { return start + dir * k; }
    // First step on [0, limit).
    long long firstInside(long long limit) const {
        return std::max(0LL, dir > 0 ? -start : start - limit + 1);
    }
    // One past the last step on [0, limit).
    long long endInside(long long limit) const {
        return std::min(count, dir > 0 ? limit - start : start + 1);
    }
};

// Nearest-neighbour pick: the source step whose centre lies under destination step k.
inline long long sourceStep(long long k, const AxisRun& dst, const AxisRun& src) {
    return (2 * k + 1) * src.count / (2 * dst.count);
}

}  // namespace pix::raster
