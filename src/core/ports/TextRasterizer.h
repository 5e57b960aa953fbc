#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pix {

struct FontSpec {
    std::string family = "Sans Serif";
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// Coverage of rendered text, 0 (none) to 255 (full), row by row from the top-left.
struct GlyphMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Turns text into pixels; the platform supplies the glyphs.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual GlyphMask rasterize(const std::string& utf8, const FontSpec& font) = 0;
};

}  // namespace pix
