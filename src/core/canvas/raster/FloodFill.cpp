/*
 * Fills by scanline. Each popped seed widens to its full run of seed-coloured pixels in its row
 * and paints that run. It then pushes one seed for each matching run in the row above and the row
 * below.
 */
#include "canvas/raster/FloodFill.h"

#include <utility>
#include <vector>

namespace pix::raster {

void floodFill(Image& image, int x, int y, Color seed, Color fill) {
    // Leaving when seed equals fill matters: painted pixels would still match seed and be pushed
    // again forever.
    if (!image.contains(x, y) || image.at(x, y) != seed || seed == fill) return;
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        auto [px, py] = pending.back();
        pending.pop_back();
        // This seed may already have been painted by a run that covered it after it was pushed.
        if (image.at(px, py) != seed) continue;
        int left = px;
        while (left > 0 && image.at(left - 1, py) == seed) --left;
        int right = px;
        while (right + 1 < image.width && image.at(right + 1, py) == seed) ++right;
        for (int i = left; i <= right; ++i) image.set(i, py, fill);
        // One seed per run of matching pixels in the rows above and below.
        for (int ny : {py - 1, py + 1}) {
            if (ny < 0 || ny >= image.height) continue;
            bool inRun = false;
            for (int i = left; i <= right; ++i) {
                const bool match = image.at(i, ny) == seed;
                if (match && !inRun) pending.emplace_back(i, ny);
                inRun = match;
            }
        }
    }
}

}  // namespace pix::raster
