/*
 * Fuzzes the ICO document reader with a round trip. It reads with a stub PNG decoder and checks
 * each image's size and pixel buffer, and the total pixels against kMaxIconFilePixels. It then
 * writes the document back without an encoder and requires the reread to give the same number of
 * images with identical pixels.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StubPngDecoder.h"
#include "formats/ico/IconReader.h"
#include "formats/ico/IconWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pix::fuzzing::StubPngDecoder png;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    std::string error;
    const auto read = pix::readIconDocument(bytes, &png, error);
    if (!read && error.empty()) __builtin_trap();
    if (!read) return 0;
    // A successful read must hold at least one image.
    if (read->document.images.empty()) __builtin_trap();
    std::int64_t pixels = 0;
    for (const pix::IconImage& image : read->document.images) {
        if (!pix::IconImage::validSize(image.width(), image.height())) __builtin_trap();
        if (image.pixels().pixels.size() != static_cast<std::size_t>(image.width()) * image.height()) __builtin_trap();
        pixels += image.width() * image.height();
    }
    if (pixels > pix::kMaxIconFilePixels) __builtin_trap();
    // What was read goes back out, and reads again as the same images.
    const auto written = pix::writeIconDocument(read->document, nullptr, error);
    if (!written) return 0;  // PNG images need an encoder
    // Once written, the bytes must read back, so a failed reread traps even though the first read
    // succeeded.
    const auto again = pix::readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(*written), &png, error);
    if (!again || again->document.images.size() != read->document.images.size()) __builtin_trap();
    for (std::size_t i = 0; i < again->document.images.size(); ++i)
        if (again->document.images[i].pixels() != read->document.images[i].pixels()) __builtin_trap();
    return 0;
}
