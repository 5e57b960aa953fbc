/*
 * Converts arbitrary bytes, taken as an icon, into cursor bytes with the point (7, 9), and traps
 * if the result is larger than the input or its byte 2 is not 2.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/ico/IconWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pix::Bytes icon(data, data + size);
    std::string error;
    const auto cursor = pix::cursorBytes(icon, {7, 9}, error);
    if (cursor && (cursor->size() > icon.size() || (*cursor)[2] != 2)) __builtin_trap();
    return 0;
}
