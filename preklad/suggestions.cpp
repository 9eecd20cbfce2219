#include "suggestions.h"

#include "collation.h"
#include "folding.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <queue>
#include <tuple>
#include <vector>

namespace preklad {

namespace {

std::u32string codePoints(std::u16string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        points += static_cast<char32_t>(c);
    }
    return points;
}

// The folded terms of DocumentLines in the order of their bytes, searched as a tree of their
// beginnings (a trie over the sorted list: the terms that share a beginning stand together).
// The beginnings are visited closest first, with the edit distances of the text to every
// beginning of the typed text carried from a beginning to the next, and a beginning too far
// from the text is never entered; so the terms come out in their order (closest, then shorter,
// then in the order of their bytes) and the search stops after the fifth. It visits a small part
// of a big dictionary instead of every term.
class ClosestTerms {
  public:
    // Beginnings measured at most: a text far from every term would otherwise visit most
    // beginnings of a big dictionary. What was found within them is offered, closest first.
    static constexpr std::size_t MostMeasured = 40000;

    ClosestTerms(const Dictionary& dictionary, std::u32string typed, std::size_t limit)
        : dictionary_(dictionary), typed_(std::move(typed)), limit_(limit),
          count_(dictionary.FoldedOrderCount()) {}

    std::vector<int> find() {
        const std::size_t n = typed_.size();
        std::vector<std::uint8_t> row(n + 1);
        for (std::size_t i = 0; i <= n; ++i) {
            row[i] = static_cast<std::uint8_t>(i);
        }
        push({0, 0, 0, count_, 0, false, keep(row), NoRow, 0, static_cast<std::uint8_t>(n), 0});
        std::vector<int> found;
        while (!queue_.empty() && found.size() < MostSuggestions && measured_ < MostMeasured) {
            const Item item = queue_.top();
            queue_.pop();
            if (item.term) {
                found.push_back(dictionary_.FoldedOrderEntry(item.low));
            } else {
                expand(item);
            }
        }
        return found;
    }

  private:
    static constexpr std::size_t NoRow = SIZE_MAX;

    // A beginning shared by the terms low … high - 1, or (term) the term at low itself.
    struct Item {
        std::uint8_t bound;  // no term below is closer
        std::uint16_t depth; // code points
        int low;
        int high;
        std::uint32_t bytes; // bytes of the beginning
        bool term;
        std::size_t row;       // distances of the typed beginnings to this beginning
        std::size_t parentRow; // the same for the beginning one shorter
        char32_t last;         // the beginning's last code point
        std::uint8_t best;     // the closest of this beginning and the shorter ones
        std::uint8_t rowLeast;
    };
    struct Later {
        bool operator()(const Item& a, const Item& b) const {
            return std::tuple(a.bound, a.depth, a.low, !a.term) >
                   std::tuple(b.bound, b.depth, b.low, !b.term);
        }
    };

    // The walk meets most terms more than once (a run's first term is read again when the run is
    // entered, and the searches for the ends of runs probe the same terms), and each reading goes
    // through the index's checks: each term is read once, into a table of open addressing.
    std::string_view term(int index) {
        if (2 * (remembered_ + 1) > known_.size()) {
            growKnown();
        }
        std::size_t at = slotOf(index);
        if (known_[at].index != index) {
            known_[at] = {index, dictionary_.FoldedOrderTerm(index)};
            ++remembered_;
        }
        return known_[at].term;
    }
    struct Known {
        int index = -1;
        std::string_view term;
    };
    std::size_t slotOf(int index) const {
        const std::size_t mask = known_.size() - 1;
        std::size_t at = (static_cast<std::size_t>(index) * 0x9E3779B97F4A7C15u >> 20) & mask;
        while (known_[at].index != index && known_[at].index >= 0) {
            at = (at + 1) & mask;
        }
        return at;
    }
    void growKnown() {
        std::vector<Known> old(std::max<std::size_t>(1024, 2 * known_.size()));
        old.swap(known_);
        for (const Known& k : old) {
            if (k.index >= 0) {
                known_[slotOf(k.index)] = k;
            }
        }
    }
    std::size_t keep(const std::vector<std::uint8_t>& row) {
        rows_.insert(rows_.end(), row.begin(), row.end());
        return rows_.size() - row.size();
    }
    void push(const Item& item) { queue_.push(item); }

    void expand(const Item& node) {
        const std::size_t n = typed_.size();
        int i = node.low;
        if (i < node.high && term(i).size() == node.bytes) {
            if (node.best <= limit_) {
                Item finished = node;
                finished.term = true;
                finished.bound = node.best;
                push(finished);
            }
            ++i;
        }
        std::vector<std::uint8_t>& row = row_;
        row.resize(n + 1);
        while (i < node.high) {
            const std::string_view first = term(i);
            std::int32_t at = static_cast<std::int32_t>(node.bytes);
            UChar32 c;
            U8_NEXT(first.data(), at, static_cast<std::int32_t>(first.size()), c);
            const std::string_view step = first.substr(node.bytes, at - node.bytes);
            // The terms that go on with the same code point stand together; most such runs are
            // short, so their end is looked for in growing steps first.
            const auto sameStep = [&](int k) {
                return term(k).substr(node.bytes, step.size()) <= step;
            };
            int low = i + 1;
            int stride = 1;
            while (low + stride < node.high && sameStep(low + stride - 1)) {
                low += stride;
                stride *= 2;
            }
            int high = std::min(node.high, low + stride);
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (sameStep(middle)) {
                    low = middle + 1;
                } else {
                    high = middle;
                }
            }
            const char32_t point = c < 0 ? 0xFFFD : static_cast<char32_t>(c);
            ++measured_;
            const std::uint8_t* previous = rows_.data() + node.row;
            row[0] = static_cast<std::uint8_t>(std::min<std::size_t>(node.depth + 1, 255));
            std::uint8_t least = row[0];
            for (std::size_t k = 1; k <= n; ++k) {
                const int cost = typed_[k - 1] == point ? 0 : 1;
                int value = std::min({previous[k] + 1, row[k - 1] + 1, previous[k - 1] + cost});
                if (k > 1 && node.parentRow != NoRow && typed_[k - 1] == node.last &&
                    typed_[k - 2] == point) {
                    value = std::min(value, rows_[node.parentRow + k - 2] + 1);
                }
                row[k] = static_cast<std::uint8_t>(std::min(value, 255));
                least = std::min(least, row[k]);
            }
            const std::uint8_t best = std::min(node.best, row[n]);
            // Rows further down never fall below the least of this one, nor below the least of
            // the one before by more than a swap.
            const auto bound = static_cast<std::uint8_t>(
                std::min<int>(best, std::min<int>(least, node.rowLeast + 1)));
            if (bound <= limit_) {
                const std::size_t kept = keep(row);
                push({bound, static_cast<std::uint16_t>(node.depth + 1), i, low,
                      static_cast<std::uint32_t>(at), false, kept, node.row, point, best, least});
            }
            i = low;
        }
    }

    const Dictionary& dictionary_;
    std::u32string typed_;
    std::size_t limit_;
    int count_;
    std::vector<std::uint8_t> rows_;
    std::vector<Known> known_;
    std::size_t remembered_ = 0;
    std::vector<std::uint8_t> row_; // the row being measured
    std::size_t measured_ = 0;
    std::priority_queue<Item, std::vector<Item>, Later> queue_;
};

} // namespace

std::size_t DistanceToBeginning(std::u32string_view text, std::u32string_view term,
                                std::size_t limit) {
    const std::size_t n = text.size();
    // Rows are beginnings of the term, columns beginnings of the text: the optimal string
    // alignment distance, and its last column for every beginning.
    std::vector<std::size_t> before(n + 1);
    std::vector<std::size_t> previous(n + 1);
    std::vector<std::size_t> row(n + 1);
    for (std::size_t i = 0; i <= n; ++i) {
        previous[i] = i;
    }
    std::size_t best = previous[n];
    for (std::size_t j = 1; j <= term.size() && j <= n + limit; ++j) {
        row[0] = j;
        std::size_t rowLeast = row[0];
        for (std::size_t i = 1; i <= n; ++i) {
            const std::size_t cost = text[i - 1] == term[j - 1] ? 0 : 1;
            row[i] = std::min({previous[i] + 1, row[i - 1] + 1, previous[i - 1] + cost});
            if (i > 1 && j > 1 && text[i - 1] == term[j - 2] && text[i - 2] == term[j - 1]) {
                row[i] = std::min(row[i], before[i - 2] + 1);
            }
            rowLeast = std::min(rowLeast, row[i]);
        }
        best = std::min(best, row[n]);
        const std::size_t previousLeast = *std::min_element(previous.begin(), previous.end());
        if (std::min(rowLeast, previousLeast) > limit) {
            break;
        }
        std::swap(before, previous);
        std::swap(previous, row);
    }
    return best;
}

std::vector<int> Suggest(const Dictionary& dictionary, std::string_view text) {
    const std::u16string folded = Fold(Collation::FromUtf8(text));
    const std::u32string typed = codePoints(folded);
    const std::string beginning = Collation::ToUtf8(folded);
    return dictionary.Consistent([&]() -> std::vector<int> {
        if (dictionary.DocumentLinesCount() == 0 || typed.size() > LongestText) {
            return {};
        }
        // Whether some term begins with the text: the first term not less than it, in the
        // order of the folded terms' bytes, tells.
        int low = 0;
        int high = dictionary.FoldedOrderCount();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (dictionary.FoldedOrderTerm(middle) < beginning) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        const auto begins = [&](int index) {
            return index < dictionary.FoldedOrderCount() &&
                   dictionary.FoldedOrderTerm(index).starts_with(beginning);
        };
        if (begins(low)) {
            dictionary.CheckFoldedTerm(dictionary.FoldedOrderEntry(low));
            // The nearest term is shown: nothing more is needed while it begins with the text.
            // Else the text was typed without the accents that sort its terms apart ("rizeni"
            // before "riziko", "řízení" after every "r"): its terms are offered.
            const int nearest = dictionary.NearestIndex(text);
            dictionary.CheckFoldedTerm(nearest);
            if (dictionary.FoldedTerm(nearest).starts_with(beginning)) {
                return {};
            }
            std::vector<int> found;
            for (int index = low; begins(index) && found.size() < MostSuggestions; ++index) {
                found.push_back(dictionary.FoldedOrderEntry(index));
                dictionary.CheckFoldedTerm(found.back());
            }
            return found;
        }
        if (typed.size() < 2) {
            return {};
        }
        const std::size_t limit = std::min(typed.size() - 1, (typed.size() + 1) / 3);
        std::vector<int> found = ClosestTerms(dictionary, typed, limit).find();
        // The terms offered are shown from their lines: each must agree with its folded term.
        for (const int position : found) {
            dictionary.CheckFoldedTerm(position);
        }
        return found;
    });
}

} // namespace preklad
