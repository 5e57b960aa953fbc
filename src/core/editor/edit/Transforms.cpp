/*
 * Each transform builds a fresh image through one loop: the caller gives the result's size and a
 * lambda that sends every source pixel to its target, so each source pixel is copied once and
 * nothing is blended. Quarter turns swap width and height, and the wrap shift takes target
 * positions modulo the picture's size.
 */
#include "editor/edit/Transforms.h"

namespace pix {

namespace {

// Every pixel (x, y) of the source lands at place(x, y) of a width x height result.
template <class Place>
Image remapped(const Image& source, int width, int height, Place place) {
    Image result(width, height);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            const auto [tx, ty] = place(x, y);
            result.set(tx, ty, source.at(x, y));
        }
    return result;
}

// A true modulo for negative values as well: wrapped(-1, 4) is ((-1 % 4) + 4) % 4 = 3, where -1 %
// 4 alone would give -1 and an out-of-range target.
int wrapped(int value, int size) { return ((value % size) + size) % size; }

struct Point {
    int x, y;
};

}  // namespace

Image flippedHorizontally(const Image& s) {
    return remapped(s, s.width, s.height, [&](int x, int y) { return Point{s.width - 1 - x, y}; });
}

Image flippedVertically(const Image& s) {
    return remapped(s, s.width, s.height, [&](int x, int y) { return Point{x, s.height - 1 - y}; });
}

Image rotatedCounterClockwise(const Image& s) {
    return remapped(s, s.height, s.width, [&](int x, int y) { return Point{y, s.width - 1 - x}; });
}

Image rotatedClockwise(const Image& s) {
    return remapped(s, s.height, s.width, [&](int x, int y) { return Point{s.height - 1 - y, x}; });
}

Image wrapShifted(const Image& s, int dx, int dy) {
    if (s.empty()) return s;
    return remapped(s, s.width, s.height,
                    [&](int x, int y) { return Point{wrapped(x + dx, s.width), wrapped(y + dy, s.height)}; });
}

}  // namespace pix
