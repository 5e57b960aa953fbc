#pragma once
#include <algorithm>
#include <cmath>

namespace pix {

// Pixel positions are kept within this range so that far-away or non-finite coordinates
// stay off a picture and all pixel arithmetic fits comfortably in 64 bits.
constexpr double kFarPixel = 1 << 28;

// The pixel column or row a logical coordinate falls in, where `scale` logical units span
// `pixelSize` pixels.
inline int toPixel(double logical, int pixelSize, double scale) {
    const double v = logical * pixelSize / scale + 1e-9;
    if (std::isnan(v)) return -static_cast<int>(kFarPixel);
    return static_cast<int>(std::floor(std::clamp(v, -kFarPixel, kFarPixel)));
}

}  // namespace pix
