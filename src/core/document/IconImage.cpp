/*
 * Converts between the editor's Color pictures and the RGBA pixels an IconImage holds, one pixel
 * at a time.
 */
#include "document/IconImage.h"

namespace pix {

Rgba rgbaOfColor(Color c, Color transparent, bool keepsAlpha) {
    // kNoColor, the transparent colour, or a colour that colorForImage turns into it, all become a
    // default Rgba.
    if (c == kNoColor || c == transparent) return {};
    const Color held = colorForImage(c, transparent, keepsAlpha);
    if (held == transparent) return {};
    return {static_cast<std::uint8_t>(redOf(held)), static_cast<std::uint8_t>(greenOf(held)),
            static_cast<std::uint8_t>(blueOf(held)), static_cast<std::uint8_t>(alphaOf(held))};
}

IconImage IconImage::fromImage(const Image& image, Color transparent, int depth, IconStorage storage) {
    RgbaImage pixels(image.width, image.height);
    // PNG storage always keeps alpha, whatever depth is passed.
    const bool keepsAlpha = depth == 32 || storage == IconStorage::Png;
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        pixels.pixels[i] = rgbaOfColor(image.pixels[i], transparent, keepsAlpha);
    return IconImage(std::move(pixels), depth, storage);
}

Image IconImage::toImage() const {
    Image image(pixels_->width, pixels_->height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba p = pixels_->pixels[i];
        // Alpha 127 reads as see-through and 128 as opaque, with the alpha dropped.
        image.pixels[i] = p.a < 128 ? kNoColor : rgb(p.r, p.g, p.b);
    }
    return image;
}

Image IconImage::toImageWithAlpha() const {
    Image image(pixels_->width, pixels_->height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const Rgba p = pixels_->pixels[i];
        // Only alpha 0 is see-through here; alpha 1 keeps its colour.
        image.pixels[i] = p.a == 0 ? kNoColor : rgba(p.r, p.g, p.b, p.a);
    }
    return image;
}

}  // namespace pix
