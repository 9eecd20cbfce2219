#pragma once

#include <string>

namespace formats {

// A number in fixed-point notation with a full stop whatever the locale, right-aligned with
// spaces in a field of at least `width` characters.
std::string FormatFixed(double value, int decimals, int width);

} // namespace formats
