#include "lines.h"

#include <cstring>

namespace preklad {

namespace {

int digitValue(char c, int base) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (base == 16 && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (base == 16 && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The low 8 bits of the number at the start of `rest`: signed when the number runs to the end,
// the unsigned value of the digits read so far when something else follows, 0 without digits.
std::uint8_t parseDocuments(std::string_view rest) {
    std::size_t i = 0;
    while (i < rest.size() && rest[i] == ' ') {
        ++i;
    }
    bool negative = false;
    int base = 10;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) {
        negative = rest[i] == '-';
        ++i;
    } else if (i < rest.size() && (rest[i] == '$' || rest[i] == 'x' || rest[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < rest.size() && rest[i] == '0' &&
               (rest[i + 1] == 'x' || rest[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::size_t firstDigit = i;
    unsigned value = 0; // only the low 8 bits matter, so overflow cannot change them
    for (int d; i < rest.size() && (d = digitValue(rest[i], base)) >= 0; ++i) {
        value = (value * static_cast<unsigned>(base) + static_cast<unsigned>(d)) & 0xFF;
    }
    if (i == firstDigit) {
        return 0;
    }
    if (i == rest.size() && negative) {
        value = (0x100 - value) & 0xFF;
    }
    return static_cast<std::uint8_t>(value);
}

// The text before the next ";" (the rest moves past it), or the empty text when there is none.
std::string_view takeField(std::string_view& rest) {
    const auto separator = rest.find(';');
    if (separator == std::string_view::npos) {
        return {};
    }
    const std::string_view field = rest.substr(0, separator);
    rest.remove_prefix(separator + 1);
    return field;
}

} // namespace

TLine ParseLine(std::string_view line) {
    const LineFields fields = SplitFields(line);
    return {std::string(fields.English), std::string(fields.Definition), std::string(fields.Czech),
            fields.Documents};
}

LineFields SplitFields(std::string_view line) {
    LineFields fields;
    std::string_view rest = line;
    fields.English = takeField(rest);
    fields.Definition = takeField(rest);
    fields.Czech = takeField(rest);
    fields.Rest = rest;
    fields.Documents = parseDocuments(rest);
    return fields;
}

std::string_view TextBeforeNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string_view LineAt(std::string_view text, std::size_t start) {
    const std::string_view rest = text.substr(start);
    // memchr finds a line end in a line of megabytes at once, where a loop over bytes would not.
    const void* lineFeed = std::memchr(rest.data(), '\n', rest.size());
    const std::size_t length =
        lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - rest.data())
                 : rest.size();
    const void* carriageReturn = std::memchr(rest.data(), '\r', length);
    return rest.substr(
        0, carriageReturn
               ? static_cast<std::size_t>(static_cast<const char*>(carriageReturn) - rest.data())
               : length);
}

} // namespace preklad
