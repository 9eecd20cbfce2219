#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace preklad {

// One parsed dictionary line. Texts keep the encoding they were parsed from.
struct TLine {
    std::string English;
    std::string Definition;
    std::string Czech;
    std::uint8_t Documents = 0;
};

TLine ParseLine(std::string_view line);

// The fields of a line as ParseLine reads them, as views into the line.
struct LineFields {
    std::string_view English;
    std::string_view Definition;
    std::string_view Czech;
    // What follows the third ";" (the whole line when it has fewer): the documents number's text.
    std::string_view Rest;
    std::uint8_t Documents = 0;
};

LineFields SplitFields(std::string_view line);

// The text up to its first NUL byte: nothing after a NUL becomes a line.
std::string_view TextBeforeNul(std::string_view text);

// Calls `visit` with each line of `text`: CR LF, LF and CR end a line (LF CR is two ends), a last
// line without an end still counts, and a line end at the very end adds no empty line.
template <typename Visit> void ForEachLine(std::string_view text, Visit&& visit) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            visit(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        visit(text.substr(start));
    }
}

// The line that starts at `start` of a text, up to its line end.
std::string_view LineAt(std::string_view text, std::size_t start);

} // namespace preklad
