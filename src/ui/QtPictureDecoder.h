#pragma once
#include "ports/PictureDecoder.h"

namespace pix::ui {

// Decodes BMP, JPEG, GIF and PNG through Qt's image readers.
class QtPictureDecoder : public PictureDecoder {
public:
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override;
};

}  // namespace pix::ui
