/*
 * Maps colours to palette entries: a plain nearest search, and PaletteMatch, which adds colours
 * while the table has room and caches every answer.
 */
#include "document/Palette.h"

#include <limits>

namespace pix {

int nearestPaletteIndex(const Palette& palette, Color color) {
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // An empty palette skips the loop and gives index 0.
    for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
        const int dr = redOf(palette[i]) - redOf(color);
        const int dg = greenOf(palette[i]) - greenOf(color);
        const int db = blueOf(palette[i]) - blueOf(color);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

PaletteMatch::PaletteMatch(Palette palette, std::size_t capacity)
    : palette_(std::move(palette)), capacity_(capacity) {
    // The first of equal entries answers for the colour, as the nearest search would.
    for (int i = static_cast<int>(palette_.size()) - 1; i >= 0; --i) indexOf_[palette_[static_cast<std::size_t>(i)]] = i;
}

int PaletteMatch::indexOf(Color color) {
    color = opaque(color);
    if (const auto found = indexOf_.find(color); found != indexOf_.end()) return found->second;
    int index = 0;
    if (palette_.size() < capacity_) {
        index = static_cast<int>(palette_.size());
        palette_.push_back(color);
        grew_ = true;
    } else {
        index = nearestPaletteIndex(palette_, color);
    }
    // A repeated colour is now a lookup.
    indexOf_.emplace(color, index);
    return index;
}

}  // namespace pix
