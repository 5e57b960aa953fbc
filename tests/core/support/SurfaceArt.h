#pragma once
#include <string>
#include <vector>

#include "canvas/PictureSurface.h"

namespace pix::surfaceart {

// Pictures written as rows of characters, so small expectations can be read at a glance.
// Each character stands for one colour of the legend; unknown colours show as '?'.
struct Legend {
    std::vector<std::pair<char, Color>> entries;

    char charOf(Color c) const {
        for (const auto& [ch, colour] : entries)
            if (colour == c) return ch;
        return '?';
    }
    Color colourOf(char ch) const {
        for (const auto& [key, colour] : entries)
            if (key == ch) return colour;
        return kNoColor;
    }
};

inline std::vector<std::string> art(const Image& image, const Legend& legend, int x0 = 0, int y0 = 0,
                                    int w = -1, int h = -1) {
    if (w < 0) w = image.width - x0;
    if (h < 0) h = image.height - y0;
    std::vector<std::string> rows;
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int x = x0; x < x0 + w; ++x) row += legend.charOf(image.at(x, y));
        rows.push_back(row);
    }
    return rows;
}

inline Image imageFromArt(const std::vector<std::string>& rows, const Legend& legend) {
    Image image(rows.empty() ? 0 : static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.set(x, y, legend.colourOf(rows[y][x]));
    return image;
}

}  // namespace pix::surfaceart
