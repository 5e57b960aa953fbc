#pragma once
#include <cstdint>

namespace pix {

// A 24-bit colour packed as red + 256 * green + 65536 * blue; -1 means "no pixel".
using Color = std::int32_t;

constexpr Color kNoColor = -1;

constexpr Color rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int redOf(Color c) { return c & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return (c >> 16) & 0xFF; }

constexpr Color kBlack = rgb(0, 0, 0);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kYellow = rgb(255, 255, 0);
constexpr Color kMagenta = rgb(255, 0, 255);

}  // namespace pix
