#include "document/IconImage.h"

namespace pix {

IconImage IconImage::fromImage(const Image& image, Color transparent, int depth, IconStorage storage) {
    RgbaImage pixels(image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Color c = image.pixels[i];
        if (c == kNoColor || c == transparent) continue;
        pixels.pixels[i] = {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                            static_cast<std::uint8_t>(blueOf(c)), 255};
    }
    return IconImage(std::move(pixels), depth, storage);
}

Image IconImage::toImage() const {
    Image image(pixels_->width, pixels_->height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba p = pixels_->pixels[i];
        image.pixels[i] = p.a < 128 ? kNoColor : rgb(p.r, p.g, p.b);
    }
    return image;
}

}  // namespace pix
