#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/Rgba.h"
#include "io/ImageSize.h"

namespace pix {

// Renders vector drawings (SVG) at any size, so each size of an icon is drawn from the
// vector itself rather than scaled from one picture.
class DrawingRenderer {
public:
    virtual ~DrawingRenderer() = default;
    // True when the bytes are a drawing this renderer reads.
    virtual bool isDrawing(const std::vector<std::uint8_t>& bytes) const = 0;
    // The drawing's own size; nothing when it cannot be read.
    virtual std::optional<ImageSize> naturalSize(const std::vector<std::uint8_t>& bytes) const = 0;
    // The whole drawing fitted into width x height, its proportions kept and centred.
    virtual std::optional<RgbaImage> render(const std::vector<std::uint8_t>& bytes, int width, int height,
                                            std::string& error) const = 0;
};

}  // namespace pix
