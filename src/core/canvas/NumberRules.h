#pragma once
#include <string_view>

namespace pix {

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int nearestEven(double value);

// The leading numeric part of a text ("12abc" -> 12, " 3.5" -> 3.5); text that is not
// a number reads as 0.
double numericValue(std::string_view text);

}  // namespace pix
