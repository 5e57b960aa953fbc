#pragma once
#include <cstdint>

namespace pix {

// An animated cursor counts time in sixtieths of a second, an X cursor and the user in
// milliseconds. Milliseconds become the nearest number of sixtieths, a half going to the
// even neighbour (75 ms is 4, 175 ms is 10), at least 1 and at most the field's range.
std::uint32_t jiffiesOfMilliseconds(double milliseconds);

// Sixtieths become the nearest whole number of milliseconds; back to sixtieths they give
// the same number.
std::uint32_t millisecondsOfJiffies(std::uint32_t jiffies);

}  // namespace pix
