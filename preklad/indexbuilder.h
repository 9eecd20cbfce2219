#pragma once

#include "direction.h"
#include "progress.h"
#include "sortedindex.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <vector>

namespace preklad {

class Collation;

// Sorts the lines of a dictionary's bytes for a direction, once, with a sort key per line: the
// content of its index. Only the text before the first NUL counts, and lines in no document are
// left out. Throws std::bad_alloc when the computer has too little memory for it; reports its
// progress from 10 to 100 %.
IndexContent BuildIndexContent(std::string_view bytes, const Collation& collation,
                               Direction direction, const Progress& progress = {});

// The list and the folded order of each document, from the records and their folded terms;
// reports its progress from 90 to 97 %.
void MakeLists(IndexContent& content, const Progress& progress = {});

// A term in the file's encoding folded (see Fold) and cut to FoldedTermLength code points, in
// UTF-8: the folded term an index keeps for it.
std::string FoldedTermOf(const Collation& collation, std::string_view term);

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

// The entries of a list with distinct folded terms, the first of each, ordered by the terms'
// bytes: `termOf(entry)` gives an entry's folded term.
template <typename TermOf>
std::vector<std::uint32_t> FoldedOrder(std::uint32_t count, TermOf&& termOf) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&termOf](std::uint32_t a, std::uint32_t b) { return termOf(a) < termOf(b); });
    order.erase(
        std::unique(order.begin(), order.end(),
                    [&termOf](std::uint32_t a, std::uint32_t b) { return termOf(a) == termOf(b); }),
        order.end());
    return order;
}

} // namespace preklad
