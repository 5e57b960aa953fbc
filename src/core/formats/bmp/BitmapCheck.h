#pragma once
#include <cstdint>
#include <span>

namespace pix {

// True when a .bmp file ("BM" first) holds everything its headers promise: a known header,
// pixel data that starts after the headers and lies inside the file, and for RLE
// compression a run stream that stays inside the picture and ends with its end mark.
// A bitmap that fails would decode into pixels nobody stored, so it is refused instead.
bool bitmapDataFits(std::span<const std::uint8_t> file);

}  // namespace pix
