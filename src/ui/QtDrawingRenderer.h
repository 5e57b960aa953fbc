#pragma once
#include "ports/DrawingRenderer.h"

namespace pix::ui {

// SVG drawings through Qt's SVG image plugin. Drawings with text need a QGuiApplication.
class QtDrawingRenderer : public DrawingRenderer {
public:
    bool isDrawing(const std::vector<std::uint8_t>& bytes) const override;
    std::optional<ImageSize> naturalSize(const std::vector<std::uint8_t>& bytes) const override;
    std::optional<RgbaImage> render(const std::vector<std::uint8_t>& bytes, int width, int height,
                                    std::string& error) const override;
};

}  // namespace pix::ui
