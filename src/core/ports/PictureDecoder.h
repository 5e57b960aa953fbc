#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "canvas/Image.h"

namespace pix {

// Decodes BMP, JPEG, GIF and PNG pictures (and PNG-compressed icon entries).
// Transparent pixels of the source come back as kNoColor.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    virtual std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const = 0;
};

}  // namespace pix
