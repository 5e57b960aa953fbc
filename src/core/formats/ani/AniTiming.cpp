/*
 * Converts between the milliseconds the user types and the sixtieths of a second an animated
 * cursor counts, each result held within the 32-bit range.
 */
#include "formats/ani/AniTiming.h"

#include <algorithm>
#include <limits>

#include "canvas/NumberRules.h"

namespace pix {

std::uint32_t jiffiesOfMilliseconds(double milliseconds) {
    const double jiffies = milliseconds * 60 / 1000;
    if (jiffies >= static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(std::max(1, nearestEven(jiffies)));
}

std::uint32_t millisecondsOfJiffies(std::uint32_t jiffies) {
    // Adding 30 before dividing by 60 rounds to the nearest millisecond: 1 jiffy is (1000 + 30) /
    // 60 = 17 ms.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>((std::uint64_t{jiffies} * 1000 + 30) / 60,
                                                              std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace pix
