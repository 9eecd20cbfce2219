#pragma once

#include "dictionary.h"

#include <string_view>
#include <vector>

namespace preklad {

inline constexpr std::size_t MostSuggestions = 5;
// Longer texts are not a typing slip: they get no suggestions.
inline constexpr std::size_t LongestText = 48;

// When no term of DocumentLines begins with `text` (letter case and accents folded away, so
// "cas" begins "Čas" whatever the order of the letters): the positions of the entries whose
// terms come closest to it, at most five: closest first, then shorter, then in the order of the
// folded terms. When some terms begin with it but the nearest term (NearestIndex) does not, as
// for "rizeni" typed for "řízení", which Czech sorts after every "r": the first five of those
// terms in the order of the folded terms. Else nothing. A term's distance is the fewest letters to
// insert, delete, replace or swap with their neighbour that turn the text into some beginning of
// the term, and only terms closer than about a third of the text's letters are offered; a term and
// another that folds to the same text are offered once. Texts of more than LongestText letters get
// nothing.
std::vector<int> Suggest(const Dictionary& dictionary, std::string_view text);

// The distance above, or more than `limit` when it exceeds `limit`.
std::size_t DistanceToBeginning(std::u32string_view text, std::u32string_view term,
                                std::size_t limit);

} // namespace preklad
