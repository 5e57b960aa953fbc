// PNG pictures through the program's own libpng reader (not a stub): as a picture, and as
// the PNG-compressed images of an icon.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/ico/IconReader.h"
#include "ports/PictureDecoder.h"
#include "ui/PngReading.h"

namespace {

// Connects the libpng functions to the decoder port, so the icon reader below uses the real PNG
// code for compressed images.
class LibpngDecoder : public pix::PictureDecoder {
public:
    std::optional<pix::ImageSize> size(const std::vector<std::uint8_t>& bytes) const override {
        return pix::ui::pngSize(bytes);
    }
    std::optional<pix::Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        return pix::ui::decodePng(bytes, error);
    }
    std::optional<pix::RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes,
                                                  std::string& error) const override {
        return pix::ui::decodePngWithAlpha(bytes, error);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LibpngDecoder png;
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    // The alpha-keeping decode is the one checked; size() reads only the header, and the two must
    // agree on width and height.
    if (const auto picture = png.decodeWithAlpha(bytes, error)) {
        // What the header promised, and never more than the limit.
        const auto header = png.size(bytes);
        if (!header || header->width != picture->width || header->height != picture->height) __builtin_trap();
        // The product is taken in 64 bits so that a large width and height cannot wrap before the
        // comparison.
        if (std::int64_t{picture->width} * picture->height > pix::kMaxPicturePixels) __builtin_trap();
        if (picture->pixels.size() != static_cast<std::size_t>(picture->width) * picture->height) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    // The same bytes go through the icon reader whether or not they decoded as a picture. Only the
    // image sizes of a successful read are checked, and a failed read is accepted without looking
    // at error.
    const auto read = pix::readIconDocument(std::make_shared<const std::vector<std::uint8_t>>(bytes), &png, error);
    if (read)
        for (const pix::IconImage& image : read->document.images)
            if (!pix::IconImage::validSize(image.width(), image.height())) __builtin_trap();
    return 0;
}
