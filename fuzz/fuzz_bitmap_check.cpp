/*
 * Feeds arbitrary bytes to bitmapDataFits and ignores the answer, so only crashes or sanitizer
 * reports count.
 */
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/bmp/BitmapCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pix::bitmapDataFits(std::span<const std::uint8_t>(data, size));
    return 0;
}
