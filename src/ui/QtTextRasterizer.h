#pragma once
#include "ports/TextRasterizer.h"

namespace pix::ui {

// Renders text with Qt's fonts, without smoothing, so every pixel is on or off.
class QtTextRasterizer : public TextRasterizer {
public:
    GlyphMask rasterize(const std::string& utf8, const FontSpec& font) override;
};

}  // namespace pix::ui
