#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "canvas/Color.h"

namespace pix {

// The colours of an indexed image's table, in table order.
using Palette = std::vector<Color>;

// Index of the entry nearest to `color` by squared RGB distance; the lowest index wins a tie.
int nearestPaletteIndex(const Palette& palette, Color color);

// Opaque colours into one table: a colour the table holds keeps its entry, another takes a
// free entry while the table has fewer than `capacity`, else the nearest entry. Icons repeat
// few colours, so each is matched once.
class PaletteMatch {
public:
    PaletteMatch(Palette palette, std::size_t capacity);
    int indexOf(Color color);
    const Palette& palette() const { return palette_; }
    // Whether a colour was added to the table.
    bool grew() const { return grew_; }

private:
    Palette palette_;
    std::size_t capacity_;
    std::unordered_map<Color, int> indexOf_;
    bool grew_ = false;
};

}  // namespace pix
