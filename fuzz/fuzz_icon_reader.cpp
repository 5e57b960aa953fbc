/*
 * Decodes arbitrary bytes as a single icon picture through a stub PNG decoder. It traps when a
 * picture's pixel buffer is not width times height, or when a failure leaves no error message.
 */
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "StubPngDecoder.h"
#include "formats/ico/IconReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pix::fuzzing::StubPngDecoder png;
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto image = pix::decodeIconFile(bytes, &png, error);
    if (image && image->pixels.size() != static_cast<std::size_t>(image->width) * image->height) __builtin_trap();
    if (!image && error.empty()) __builtin_trap();
    return 0;
}
