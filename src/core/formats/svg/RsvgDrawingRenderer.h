#pragma once
#include "ports/DrawingRenderer.h"

namespace pix {

// SVG and SVGZ drawings through librsvg, handed the bytes alone: with no file or address
// to start from it loads nothing the drawing names, and data: pictures are held to the
// picture limits first (formats/svg/DrawingSurvey). The library is loaded the first time
// a drawing is read.
class RsvgDrawingRenderer : public DrawingRenderer {
public:
    bool isDrawing(const std::vector<std::uint8_t>& bytes) const override;
    std::unique_ptr<Drawing> read(const std::vector<std::uint8_t>& bytes, std::string& error,
                                  DecodeBudget* budget = nullptr) const override;
};

}  // namespace pix
