#pragma once
#include <string>

#include "canvas/GlyphMask.h"

namespace pix {

// Turns text into pixels; the platform supplies the glyphs.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual GlyphMask rasterize(const std::string& utf8, const FontSpec& font) = 0;
};

}  // namespace pix
