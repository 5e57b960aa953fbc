#pragma once
#include "ports/PictureEncoder.h"

namespace pix::ui {

// Writes PNG through libpng: 8-bit RGBA, or RGB when every pixel is opaque.
class QtPictureEncoder : public PictureEncoder {
public:
    std::optional<std::vector<std::uint8_t>> encodePng(const RgbaImage& image, std::string& error) const override;
};

}  // namespace pix::ui
