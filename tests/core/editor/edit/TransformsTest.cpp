/*
 * Checks the image transforms (flips, quarter turns and wrap-around shifts) on pictures whose
 * pixels all differ. It follows single pixels, repeats a transform until the picture comes back,
 * and compares colour multisets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "editor/edit/Transforms.h"

namespace pix {
namespace {

// Every pixel a different colour, so any misplaced pixel shows.
Image numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.set(x, y, rgb(x, y, 7));
    return image;
}

TEST(Transforms, MoveEachPixelWhereTheTurnOrMirrorPutsIt) {
    const Image source = numbered(4, 4);
    const Color corner = source.at(3, 0);  // top-right
    EXPECT_EQ(flippedHorizontally(source).at(0, 0), corner);
    EXPECT_EQ(flippedVertically(source).at(3, 3), corner);
    EXPECT_EQ(rotatedCounterClockwise(source).at(0, 0), corner) << "+90: (x, y) -> (y, W - 1 - x)";
    EXPECT_EQ(rotatedClockwise(source).at(3, 3), corner) << "-90: (x, y) -> (W - 1 - y, x)";
    // With W = 4, the counter-clockwise turn sends (1,1) to (1, 4 - 1 - 1) = (1,2), and the
    // clockwise turn sends it to (2,1).
    EXPECT_EQ(rotatedCounterClockwise(source).at(1, 2), source.at(1, 1));
    EXPECT_EQ(rotatedClockwise(source).at(2, 1), source.at(1, 1));
}

TEST(Transforms, RepeatingATransformRestoresThePicture) {
    using Op = std::function<Image(const Image&)>;
    // A times of 0 stands for the picture's width; every source below is square, so it also serves
    // as the height for the upward shift.
    constexpr int kWidthTimes = 0;  // as many times as the picture is wide
    const struct {
        const char* name;
        Op op;
        int times;
    } cases[] = {
        {"flip horizontally twice", flippedHorizontally, 2},
        {"flip vertically twice", flippedVertically, 2},
        {"rotate +90 four times", rotatedCounterClockwise, 4},
        {"rotate -90 four times", rotatedClockwise, 4},
        {"shift right W times", [](const Image& i) { return wrapShifted(i, 1, 0); }, kWidthTimes},
        {"shift up H times", [](const Image& i) { return wrapShifted(i, 0, -1); }, kWidthTimes},
    };
    for (const auto& c : cases) {
        for (const Image& source : {numbered(16, 16), numbered(48, 48), numbered(64, 64)}) {
            const int times = c.times == kWidthTimes ? source.width : c.times;
            Image image = source;
            for (int i = 0; i < times; ++i) image = c.op(image);
            EXPECT_EQ(image, source) << c.name << " on " << source.width;
            // One application must change the picture, so an identity function would not pass the
            // repeat check.
            EXPECT_NE(c.op(source), source) << c.name << " once changes the picture";
        }
    }
    const Image source = numbered(5, 5);
    // An odd-sized picture checks that the two turns undo each other.
    EXPECT_EQ(rotatedClockwise(rotatedCounterClockwise(source)), source);
}

TEST(Transforms, ALargeRotationCoversTheWholePicture) {
    const Image source = numbered(64, 64);
    const Image turned = rotatedClockwise(source);
    // Every source pixel lands somewhere: the multiset of colours is the same.
    std::vector<Color> a = source.pixels, b = turned.pixels;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // Clockwise, (x, y) goes to (63 - y, x), so (63,63) lands at (0,63).
    EXPECT_EQ(turned.at(0, 63), source.at(63, 63)) << "the bottom-right quarter moves too";
}

TEST(Transforms, APictureThatIsNotSquareTurnsWithItsSize) {
    const Image source = numbered(32, 16);
    const Image left = rotatedCounterClockwise(source);
    ASSERT_EQ(left.width, 16);
    ASSERT_EQ(left.height, 32);
    // On a 32 x 16 picture, the counter-clockwise turn sends (x, y) to (y, 31 - x), and the
    // clockwise turn sends it to (15 - y, x).
    EXPECT_EQ(left.at(0, 0), source.at(31, 0));
    EXPECT_EQ(left.at(15, 31), source.at(0, 15));
    const Image right = rotatedClockwise(source);
    EXPECT_EQ(right.at(15, 0), source.at(0, 0));
    EXPECT_EQ(right.at(0, 31), source.at(31, 15));
}

TEST(Transforms, ShiftsWrapAround) {
    const Image source = numbered(6, 4);
    const struct {
        int dx, dy;
        int fromX, fromY, toX, toY;
    } cases[] = {
        {1, 0, 5, 2, 0, 2},   // the rightmost column comes back as the leftmost
        {-1, 0, 0, 1, 5, 1},
        {0, 1, 3, 3, 3, 0},
        {0, -1, 3, 0, 3, 3},
        {1, 0, 2, 2, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapShifted(source, c.dx, c.dy).at(c.toX, c.toY), source.at(c.fromX, c.fromY))
            << c.dx << "," << c.dy << " from " << c.fromX << "," << c.fromY;
}

}  // namespace
}  // namespace pix
