#pragma once

#include "lines.h"

#include <string_view>

namespace preklad {

// The language typed: English terms are looked up in the collation of the user's locale, Czech
// terms in the Czech one.
enum class Direction { English, Czech };

inline constexpr const char* CzechCollationLocale = "cs";

// The term of a line in the language typed, and its counterpart.
inline const std::string& TermOf(const TLine& line, Direction direction) {
    return direction == Direction::English ? line.English : line.Czech;
}
inline const std::string& CounterpartOf(const TLine& line, Direction direction) {
    return direction == Direction::English ? line.Czech : line.English;
}
inline std::string_view TermOf(const LineFields& fields, Direction direction) {
    return direction == Direction::English ? fields.English : fields.Czech;
}

} // namespace preklad
