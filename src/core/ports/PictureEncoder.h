#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/Rgba.h"

namespace pix {

// Encodes pictures as PNG, with each pixel's opacity (PNG images of icons, --convert to .png).
class PictureEncoder {
public:
    virtual ~PictureEncoder() = default;
    virtual std::optional<std::vector<std::uint8_t>> encodePng(const RgbaImage& image, std::string& error) const = 0;
};

}  // namespace pix
