/*
 * Holds a picture as a flat row-major vector of packed colours, with bounds-checked reads and
 * writes so callers may address any coordinate.
 */
#pragma once
#include <cstddef>
#include <vector>

#include "canvas/Color.h"

namespace pix {

// A plain picture: width x height colours, row by row from the top-left pixel.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;

    Image() = default;
    // Negative sizes become 0, giving an empty image, and every pixel starts as `fill`.
    Image(int w, int h, Color fill = kBlack)
        : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h),
          pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    bool empty() const { return width == 0 || height == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Reads off the picture give kNoColor, and writes there are dropped.
    Color at(int x, int y) const { return contains(x, y) ? pixels[index(x, y)] : kNoColor; }
    void set(int x, int y, Color c) {
        if (contains(x, y)) pixels[index(x, y)] = c;
    }

    // Two images are equal when their sizes and every pixel match.
    bool operator==(const Image&) const = default;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x); }
};

}  // namespace pix
