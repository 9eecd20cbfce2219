#pragma once

#include "direction.h"
#include "sortedindex.h"

#include <string_view>

namespace preklad {

class Collation;

// Sorts the lines of a dictionary's bytes for a direction, once, with a sort key per line: the
// content of its index. Only the text before the first NUL counts, and lines in no document are
// left out. Throws std::bad_alloc when the computer has too little memory for it.
IndexContent BuildIndexContent(std::string_view bytes, const Collation& collation,
                               Direction direction);

// Calls take(position) with the entry of each group of equal records that has a line of `mask`:
// its first line of the document. `recordAt(position)` gives a record.
template <typename RecordAt, typename Take>
void ForEachEntry(std::uint32_t count, std::uint8_t mask, RecordAt&& recordAt, Take&& take) {
    bool taken = false;
    for (std::uint32_t position = 0; position < count; ++position) {
        const IndexRecord record = recordAt(position);
        taken = taken && record.repeatsKey;
        if (!taken && (record.documents & mask) != 0) {
            take(position);
            taken = true;
        }
    }
}

} // namespace preklad
