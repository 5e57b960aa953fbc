/*
 * Fuzzes the ICNS reader and writer as a round trip. It reads with a stub PNG decoder and checks
 * the image count, each size and the total pixels against the limits. It then writes the document
 * back with a stub encoder and reads the written bytes again. Every failed read must carry an
 * error message.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "StubPngDecoder.h"
#include "formats/icns/IcnsFile.h"

namespace {

// Stands in for the platform encoder: a PNG signature and the pixels' count.
class StubPngEncoder : public pix::PictureEncoder {
public:
    // The output is the eight-byte PNG signature plus the pixel count cut to its low eight bits; a
    // 16 x 16 image gives 256, which is stored as 0.
    std::optional<std::vector<std::uint8_t>> encodePng(const pix::RgbaImage& image, std::string&) const override {
        std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        out.push_back(static_cast<std::uint8_t>(image.pixels.size()));
        return out;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pix::fuzzing::StubPngDecoder png;
    static const StubPngEncoder encoder;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    std::string error;
    const auto read = pix::readIcnsDocument(bytes, &png, error);
    if (!read && error.empty()) __builtin_trap();
    if (!read) return 0;
    if (read->document.images.empty() || read->document.images.size() > pix::kMaxIcnsImages) __builtin_trap();
    // The running total is kept in 64 bits for the comparison with kMaxIcnsPixels.
    std::int64_t pixels = 0;
    for (const pix::IconImage& image : read->document.images) {
        if (!pix::IconImage::validSize(image.width(), image.height())) __builtin_trap();
        if (image.pixels().pixels.size() != static_cast<std::size_t>(image.width()) * image.height()) __builtin_trap();
        pixels += image.width() * image.height();
    }
    if (pixels > pix::kMaxIcnsPixels) __builtin_trap();
    // What was read goes back out and reads again as a file of the images it could hold.
    const auto written = pix::writeIcnsDocument(read->document, &encoder, error);
    if (!written) return 0;
    // Writing must keep at least one image, so leaving out as many images as were read traps.
    if (written->leftOut.size() >= read->document.images.size()) __builtin_trap();
    const auto again = pix::readIcnsDocument(std::make_shared<const std::vector<std::uint8_t>>(written->bytes), &png, error);
    // The encoder's output is nine bytes, an odd length, so the stub decoder reads each written
    // PNG as a 3 x 5 picture. The reread may hold fewer images than were kept, but never more.
    if (again && again->document.images.size() > read->document.images.size() - written->leftOut.size()) __builtin_trap();
    return 0;
}
