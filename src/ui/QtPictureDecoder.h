#pragma once
#include "ports/PictureDecoder.h"

namespace pix::ui {

// Decodes PNG through libpng (whatever its colour type and depth) and BMP, JPEG and GIF
// through Qt's image readers. PNG, BMP and JPEG are held once, in our own picture, up to 64
// megapixels; a GIF's reader holds a 32-bit copy of its own, which halves its limit.
class QtPictureDecoder : public PictureDecoder {
public:
    std::optional<ImageSize> size(const std::vector<std::uint8_t>& bytes) const override;
    int decodeBytesPerPixel(const std::vector<std::uint8_t>& bytes) const override;
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
    std::optional<Image> decodeKeepingAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
    std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
};

}  // namespace pix::ui
