#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ports/PictureDecoder.h"

namespace pix::fuzzing {

// Stands in for the platform decoder: PNG data decodes to a small picture or fails.
class StubPngDecoder : public PictureDecoder {
public:
    std::optional<Image> decode(const std::vector<std::uint8_t>& bytes, std::string& error) const override {
        if (bytes.size() % 2 == 0) {
            error = "broken PNG";
            return std::nullopt;
        }
        return Image(3, 5, kWhite);
    }
};

}  // namespace pix::fuzzing
