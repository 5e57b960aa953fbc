#pragma once
// Questions tests ask about a picture: how many pixels have a colour, and where they lie.
#include <algorithm>
#include <optional>
#include <ostream>

#include "canvas/Image.h"

namespace pix::testing {

struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
    bool operator==(const PixelBox&) const = default;
};

inline int countColor(const Image& image, Color color) {
    return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), color));
}

// The smallest box holding every pixel of the colour; nullopt when there is none.
inline std::optional<PixelBox> boundsOf(const Image& image, Color color) {
    std::optional<PixelBox> box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.at(x, y) != color) continue;
            if (!box) box = PixelBox{x, y, x, y};
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x);
            box->bottom = std::max(box->bottom, y);
        }
    }
    return box;
}

inline std::ostream& operator<<(std::ostream& out, const PixelBox& b) {
    return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

}  // namespace pix::testing
