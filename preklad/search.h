#pragma once

#include "dictionary.h"

#include <string_view>
#include <vector>

namespace preklad {

// The positions in DocumentLines of the entries whose English term, definition and Czech term
// together contain every word of `words` (split at white space), letter case and accents folded
// away: first the entries whose two terms alone contain them, then the others, each in the
// list's order. No words find nothing. The file is read in large blocks, and a field of any
// length is folded a piece at a time.
std::vector<int> Search(const Dictionary& dictionary, std::string_view words,
                        const Progress& progress = {});

} // namespace preklad
