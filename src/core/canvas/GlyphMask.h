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

}  // namespace pix
