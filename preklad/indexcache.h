#pragma once

#include "sortedindex.h"

#include <optional>
#include <string>
#include <string_view>

namespace preklad {

// Where the indexes of dictionaries are kept: $XDG_CACHE_HOME/preklad, else ~/.cache/preklad;
// empty when neither is known.
std::string DefaultIndexFolder();

// The index file of a dictionary, encoding, locale and direction in a folder. Another version
// of the same dictionary has the same name, so a new index replaces the stale one.
std::string IndexFileFor(const std::string& folder, const IndexSource& source);

// The index in the folder made from exactly this source, memory-mapped; nothing when it is
// missing, stale, cut short or corrupt.
std::optional<SortedIndex> OpenIndex(const std::string& folder, const IndexSource& source);

// Writes an index as ReplaceFile does, so that no reader ever sees half of it. False when it
// cannot be written (no folder, no space, a FIFO or a folder at its name); nothing is left
// behind then.
bool StoreIndex(const std::string& folder, const IndexSource& source, std::string_view bytes);

} // namespace preklad
