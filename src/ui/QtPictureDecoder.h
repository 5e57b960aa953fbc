#pragma once
#include "ports/PictureDecoder.h"

namespace pix::ui {

// Decodes PNG through libpng (whatever its colour type and depth) and BMP, JPEG and GIF
// through Qt's image readers.
class QtPictureDecoder : public PictureDecoder {
public:
    std::optional<ImageSize> size(const std::vector<std::uint8_t>& bytes) const override;
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
    std::optional<RgbaImage> decodeWithAlpha(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
};

}  // namespace pix::ui
