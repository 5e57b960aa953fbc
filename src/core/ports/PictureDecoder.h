#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Image.h"
#include "document/Rgba.h"
#include "io/ImageSize.h"

namespace pix {

// Decodes BMP, JPEG, GIF and PNG pictures (and PNG-compressed icon entries).
// Transparent pixels of the source come back as kNoColor.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // The size the picture's header gives, read without decoding; nothing when the decoder
    // cannot tell.
    virtual std::optional<ImageSize> size(const std::vector<std::uint8_t>&) const { return std::nullopt; }
    // The bytes a pixel costs at the peak of decoding this picture, our own picture's
    // kPictureBytesPerPixel included: more when the decoder holds a copy of its own.
    virtual int decodeBytesPerPixel(const std::vector<std::uint8_t>&) const { return kPictureBytesPerPixel; }
    virtual std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const = 0;
    // The picture in our colours with each pixel's own alpha, kNoColor only where fully
    // see-through; held once, as decode() holds it. By default decode()'s picture.
    virtual std::optional<Image> decodeKeepingAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const {
        return decode(bytes, error);
    }
    // The picture with each pixel's own opacity, as icon images keep it. By default decode()'s
    // picture: its transparent pixels fully see-through, the others opaque.
    virtual std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const {
        const auto image = decode(bytes, error);
        if (!image) return std::nullopt;
        RgbaImage pixels(image->width, image->height);
        for (std::size_t i = 0; i < image->pixels.size(); ++i) {
            const Color c = image->pixels[i];
            if (c != kNoColor)
                pixels.pixels[i] = {static_cast<std::uint8_t>(redOf(c)), static_cast<std::uint8_t>(greenOf(c)),
                                    static_cast<std::uint8_t>(blueOf(c)), 255};
        }
        return pixels;
    }
};

}  // namespace pix
