/*
 * A rectangle of pixels given as a corner plus a size. Uniting skips empty rectangles, so a
 * default rectangle can start an accumulation.
 */
#pragma once
#include <algorithm>

namespace pix {

// A rectangle of whole picture pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both.
    PixelRect united(const PixelRect& other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        const int left = std::min(x, other.x);
        const int top = std::min(y, other.y);
        // Right and bottom edges are exclusive: {0,0,4,4} united with {6,2,2,2} gives {0,0,8,4}.
        const int right = std::max(x + width, other.x + other.width);
        const int bottom = std::max(y + height, other.y + other.height);
        return {left, top, right - left, bottom - top};
    }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace pix
