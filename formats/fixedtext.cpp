/*
 * Formats with to_chars, whose output ignores the locale, then pads on the left with spaces. A
 * text longer than the width is kept whole.
 */
#include "fixedtext.h"

#include <charconv>

namespace formats {

std::string FormatFixed(double value, int decimals, int width) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

} // namespace formats
