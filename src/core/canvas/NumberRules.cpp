/*
 * A bounded round-half-even and a lenient reader of a leading decimal number.
 */
#include "canvas/NumberRules.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace pix {

int nearestEven(double value) {
    // NaN and infinities give 0, and finite values beyond int range saturate to its limits.
    if (!std::isfinite(value)) return 0;
    if (value > 2147483647.0) return 2147483647;
    if (value < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode is to-even
}

// Reads leading spaces or tabs, one sign, digits and one decimal point; anything after that ends
// the number, and exponents are not read, so "1e5" gives 1.
double numericValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    bool digits = false;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) { ++end; digits = true; }
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) { ++end; digits = true; }
    }
    // A sign or point with no digits, like "+" or "-.", reads as 0.
    if (!digits) return 0;
    // An overflowing text such as a 400-digit number makes strtod return infinity, which becomes 0
    // here.
    const double value = std::strtod(std::string(text.substr(i, end - i)).c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

}  // namespace pix
