/*
 * Builds the fixed colour tables for 1-, 4- and 8-bit icons once each and hands them out by
 * reference.
 */
#include "formats/ico/IconPalette.h"

namespace pix {
namespace {

std::vector<Color> monochromePalette() { return {kBlack, kWhite}; }

std::vector<Color> sixteenColorPalette() {
    return {rgb(0, 0, 0),       rgb(128, 0, 0),   rgb(0, 128, 0),   rgb(128, 128, 0),
            rgb(0, 0, 128),     rgb(128, 0, 128), rgb(0, 128, 128), rgb(192, 192, 192),
            rgb(128, 128, 128), rgb(255, 0, 0),   rgb(0, 255, 0),   rgb(255, 255, 0),
            rgb(0, 0, 255),     rgb(255, 0, 255), rgb(0, 255, 255), rgb(255, 255, 255)};
}

// The system's 20 reserved colours at both ends, a regular colour cube between them.
std::vector<Color> generalMixPalette() {
    std::vector<Color> table(256);
    const Color low[] = {rgb(0, 0, 0),     rgb(128, 0, 0),   rgb(0, 128, 0),     rgb(128, 128, 0),
                         rgb(0, 0, 128),   rgb(128, 0, 128), rgb(0, 128, 128),   rgb(192, 192, 192),
                         rgb(192, 220, 192), rgb(166, 202, 240)};
    const Color high[] = {rgb(255, 251, 240), rgb(160, 160, 164), rgb(128, 128, 128), rgb(255, 0, 0),
                          rgb(0, 255, 0),     rgb(255, 255, 0),   rgb(0, 0, 255),     rgb(255, 0, 255),
                          rgb(0, 255, 255),   rgb(255, 255, 255)};
    for (int i = 0; i < 10; ++i) {
        table[i] = low[i];
        table[246 + i] = high[i];
    }
    // Between the reserved colours, the low three bits of i scale red, the next three green, and
    // the top two bits give blue unshifted: i = 10 gives rgb(64, 32, 0).
    for (int i = 10; i < 246; ++i) table[i] = rgb((i & 7) * 32, ((i & 56) / 8) * 32, i & 192);
    return table;
}

}  // namespace

// Each table is a function-local static built on first use, so the returned reference stays valid
// for the program's lifetime.
const std::vector<Color>& iconPalette(int depth) {
    static const std::vector<Color> none;
    static const std::vector<Color> one = monochromePalette();
    static const std::vector<Color> four = sixteenColorPalette();
    static const std::vector<Color> eight = generalMixPalette();
    switch (depth) {
        case 1: return one;
        case 4: return four;
        case 8: return eight;
        default: return none;
    }
}

}  // namespace pix
