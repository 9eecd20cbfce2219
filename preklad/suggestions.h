#pragma once

#include "dictionary.h"

#include <string_view>
#include <vector>

namespace preklad {

inline constexpr std::size_t MostSuggestions = 5;

// When no term of DocumentLines begins with `text` (letter case and accents folded away): the
// positions of the entries whose terms come closest to it, at most five: closest first, then
// shorter, then in the list's order; else nothing. A term's distance is the fewest letters to
// insert, delete, replace or swap with their neighbour that turn the text into some beginning of
// the term, and only terms closer than about a third of the text's letters are offered.
std::vector<int> Suggest(const Dictionary& dictionary, std::string_view text);

// The distance above, or more than `limit` when it exceeds `limit`.
std::size_t DistanceToBeginning(std::u32string_view text, std::u32string_view term,
                                std::size_t limit);

} // namespace preklad
