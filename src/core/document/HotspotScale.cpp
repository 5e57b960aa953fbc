/*
 * Scales a coordinate by floor(coordinate × to / from), clamped into 0..to−1; 31 of 32 scaled to
 * 16 gives 15.
 */
#include "document/HotspotScale.h"

#include <algorithm>
#include <cstdint>

namespace pix {

int scaledHotspotCoordinate(int coordinate, int from, int to) {
    if (from <= 0 || to <= 0) return 0;
    const std::int64_t landed = std::int64_t{std::max(coordinate, 0)} * to / from;
    return static_cast<int>(std::min<std::int64_t>(landed, to - 1));
}

}  // namespace pix
