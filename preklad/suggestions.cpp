#include "suggestions.h"

#include "collation.h"
#include "folding.h"
#include "sortedindex.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <vector>

namespace preklad {

namespace {

// Longer texts are not a typing slip: they get no suggestions.
constexpr std::size_t LongestText = 48;

std::u32string codePoints(std::u16string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        points += static_cast<char32_t>(c);
    }
    return points;
}

std::u32string codePoints(std::string_view utf8) {
    std::u32string points;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(utf8.size());) {
        UChar32 c;
        U8_NEXT(utf8.data(), i, static_cast<std::int32_t>(utf8.size()), c);
        points += static_cast<char32_t>(c < 0 ? 0xFFFD : c);
    }
    return points;
}

bool beginsWith(std::u32string_view term, std::u32string_view text) {
    // A term cut to its first code points may begin with the text beyond them.
    return term.substr(0, text.size()) == text.substr(0, std::min(text.size(), term.size())) &&
           (term.size() >= text.size() || term.size() >= FoldedTermLength);
}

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
    const int nearest = dictionary.NearestIndex(text);
    const std::u32string typed = codePoints(Fold(Collation::FromUtf8(text)));
    if (nearest < 0 || typed.size() > LongestText) {
        return {};
    }
    for (const int position : {nearest - 1, nearest}) {
        if (position >= 0 && beginsWith(codePoints(dictionary.FoldedTerm(position)), typed)) {
            return {};
        }
    }
    struct Candidate {
        std::size_t distance;
        int position;
        std::u32string term;
    };
    std::vector<Candidate> closest;
    if (typed.size() < 2) {
        return {};
    }
    const std::size_t limit = std::min(typed.size() - 1, (typed.size() + 1) / 3);
    for (int position = 0; position < dictionary.DocumentLinesCount(); ++position) {
        // Once five are found, only a term as close as the last one can take a place.
        const bool full = closest.size() == MostSuggestions;
        const std::size_t within = full ? closest.back().distance : limit;
        std::u32string term = codePoints(dictionary.FoldedTerm(position));
        const std::size_t distance = DistanceToBeginning(typed, term, within);
        if (distance > within ||
            std::any_of(closest.begin(), closest.end(),
                        [&term](const Candidate& c) { return c.term == term; })) {
            continue;
        }
        // Among equally close terms the shorter ones first: they are nearer to the text typed.
        const auto place = std::upper_bound(
            closest.begin(), closest.end(), std::pair(distance, term.size()),
            [](const std::pair<std::size_t, std::size_t>& key, const Candidate& c) {
                return key < std::pair(c.distance, c.term.size());
            });
        if (full && place == closest.end()) {
            continue;
        }
        closest.insert(place, {distance, position, std::move(term)});
        if (closest.size() > MostSuggestions) {
            closest.pop_back();
        }
    }
    std::vector<int> positions;
    for (const Candidate& c : closest) {
        positions.push_back(c.position);
    }
    return positions;
}

} // namespace preklad
