#include "canvas/raster/EllipseShape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pix::raster {

namespace {

// Below this, (2 rx + 1)^2 (2 ry + 1)^2 and the terms compared with it fit in 63 bits.
constexpr long long kExactLimit = 1LL << 30;

}  // namespace

EllipseShape::EllipseShape(long long rx, long long ry) : rx_(std::max(rx, 0LL)), ry_(std::max(ry, 0LL)) {}

long long EllipseShape::extent(long long j) const {
    if (std::llabs(j) > ry_) return -1;
    const long double a = static_cast<long double>(2 * rx_ + 1);
    const long double b = static_cast<long double>(2 * ry_ + 1);
    const long double t = 2.0L * static_cast<long double>(j) / b;
    const long double half = a / 2.0L * std::sqrt(std::max(0.0L, 1.0L - t * t));
    long long e = std::min(static_cast<long long>(std::floor(half)), rx_);
    const long long A = 2 * rx_ + 1;
    const long long B = 2 * ry_ + 1;
    if (A <= kExactLimit / B) {
        // The boundary never passes through a pixel centre (odd against even), so the exact
        // test only corrects rounding of the square root.
        const auto inside = [&](long long i) { return 4 * i * i * B * B + 4 * j * j * A * A <= A * A * B * B; };
        while (e >= 0 && !inside(e)) --e;
        while (e < rx_ && inside(e + 1)) ++e;
    }
    return e;
}

bool EllipseShape::inRegion(long long i, long long j) const { return std::llabs(i) <= extent(j); }

bool EllipseShape::onBorder(long long i, long long j) const {
    const long long e = extent(j);
    const long long a = std::llabs(i);
    if (a > e) return false;
    return a == e || a > extent(j - 1) || a > extent(j + 1);
}

bool EllipseShape::onOutline(long long i, long long j) const {
    if (!onBorder(i, j)) return false;
    const bool horizontal = onBorder(i - 1, j) || onBorder(i + 1, j);
    const bool vertical = onBorder(i, j - 1) || onBorder(i, j + 1);
    return !(horizontal && vertical);
}

long long EllipseShape::innerExtent(long long j) const {
    const long long e = extent(j);
    if (e < 0) return -1;
    return std::min({e - 1, extent(j - 1), extent(j + 1)});
}

}  // namespace pix::raster
