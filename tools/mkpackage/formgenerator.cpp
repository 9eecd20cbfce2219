/*
 * Builds test forms from a bank's records. The record indexes are grouped by area and the
 * positions are split among the areas by largest remainder. For each form, every area's share is
 * drawn by a partial shuffle, optionally dealt into sections, and put in random order. Answer keys
 * are then spread evenly over the four slots. All randomness comes from one Draw seeded by the
 * request, called in a fixed order, so the same seed and records give the same forms.
 */
#include "formgenerator.h"

#include "texts.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace mkpackage {

namespace {

// std::mt19937's output is the same everywhere, unlike the standard distributions and shuffle,
// so the bounded numbers and the shuffle are made here.
class Draw {
  public:
    explicit Draw(std::uint32_t seed) : engine_(seed) {}

    // Rejection sampling keeps every remainder equally likely. Values at or above the largest
    // multiple of bound below 2^32 are drawn again. For bound 3, 2^32 % 3 is 1, so only 2^32 - 1
    // is redrawn. A bound of zero would divide by zero; the callers here pass at least 2.
    std::uint32_t below(std::uint32_t bound) {
        const std::uint64_t range = std::uint64_t{1} << 32;
        const std::uint64_t limit = range - range % bound;
        std::uint64_t value = 0;
        do {
            value = engine_();
        } while (value >= limit);
        return static_cast<std::uint32_t>(value % bound);
    }

    // Fisher-Yates on the first `count` entries: they become a random choice, in random order.
    template <typename T> void shuffleFront(std::vector<T>& items, std::size_t count) {
        // i + 1 < size stops before the last entry, which has nothing left to swap with. It also
        // makes a count larger than the vector harmless.
        for (std::size_t i = 0; i < count && i + 1 < items.size(); ++i) {
            // j is drawn from i up to the last index, so entry i may stay where it is.
            const auto j = i + below(static_cast<std::uint32_t>(items.size() - i));
            std::swap(items[i], items[j]);
        }
    }
    template <typename T> void shuffle(std::vector<T>& items) { shuffleFront(items, items.size()); }

  private:
    std::mt19937 engine_;
};

// The records of every area, one after another, dealt to the sections in turn: of an area's c
// records each section gets c / sections rounded down or up, and all sections get as many.
std::vector<std::vector<std::int32_t>>
dealToSections(const std::vector<std::vector<std::int32_t>>& byArea, int sections) {
    // Expects at least one section; it is called only when there are more than one.
    std::vector<std::vector<std::int32_t>> dealt(static_cast<std::size_t>(sections));
    std::size_t next = 0;
    for (const std::vector<std::int32_t>& area : byArea) {
        for (std::int32_t record : area) {
            // The areas are dealt as one continuous run. With two sections, an area of 5 gives 3
            // and 2, and the next area starts where `next` stopped, so the section totals also
            // stay within one of each other.
            dealt[next++ % dealt.size()].push_back(record);
        }
    }
    return dealt;
}

} // namespace

// Example: weights 2, 1 and 1 with 5 positions give exact shares 2.5, 1.25 and 1.25, and floors 2,
// 1 and 1. The one position left goes to the largest remainder, making 3, 1 and 1. max_element
// returns the first of equal values, which is the lower area. Setting a used remainder to -1 keeps
// any area from gaining twice.
std::array<int, AreaCount + 1> PositionsPerArea(const AreaTable& weights, int positions) {
    const double total = std::accumulate(weights.begin() + 1, weights.end(), 0.0);
    std::array<int, AreaCount + 1> counts{};
    AreaTable remainders{};
    int given = 0;
    for (int area = 1; area <= AreaCount; ++area) {
        const double exact = total > 0 ? weights[area] * positions / total : 0;
        counts[area] = static_cast<int>(std::floor(exact));
        remainders[area] = exact - counts[area];
        given += counts[area];
    }
    for (; given < positions; ++given) {
        const auto largest = std::max_element(remainders.begin() + 1, remainders.end());
        ++counts[static_cast<std::size_t>(largest - remainders.begin())];
        *largest = -1;
    }
    return counts;
}

std::vector<formats::TestForm> GenerateForms(const FormRequest& request,
                                             const std::vector<formats::DataRecord>& records,
                                             BankProblems& problems) {
    std::array<std::vector<std::int32_t>, AreaCount + 1> byArea;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Records whose area is outside 1 to 10 are never chosen; the index into `records` is what
        // gets stored.
        if (records[i].Area >= 1 && records[i].Area <= AreaCount) {
            byArea[records[i].Area].push_back(static_cast<std::int32_t>(i));
        }
    }
    AreaTable inBank{};
    int available = 0;
    for (int area = 1; area <= AreaCount; ++area) {
        inBank[area] = static_cast<double>(byArea[area].size());
        available += static_cast<int>(byArea[area].size());
    }
    bool tooFew = available < request.positions;
    // The two messages differ only in naming a table with options (empty place) or the bank's
    // field.
    if (tooFew && request.place.isEmpty()) {
        problems.error(
            "",
            mkpackage::Texts::tr("forma má %1 pozic a potřebuje %1 neprázdných záznamů; tabulka "
                                 "jich má %2"),
            {request.positions, available});
    } else if (tooFew) {
        problems.error(
            request.place,
            mkpackage::Texts::tr("%1 pozic potřebuje %1 neprázdných záznamů; banka jich má %2"),
            {request.positions, available});
    }
    // Without shares each area's count follows its records, so only the total can fall short.
    const auto counts = PositionsPerArea(request.areaShares.value_or(inBank), request.positions);
    // Runs only when shares were given, and reports every area that falls short before giving up.
    for (int area = 1; area <= AreaCount && request.areaShares; ++area) {
        if (counts[area] > static_cast<int>(byArea[area].size())) {
            problems.error(
                request.place + ".areaShares",
                mkpackage::Texts::tr("na oblast %1 připadá podíl %3 % z %4 pozic, počet pozic "
                                     "%2; záznamů má v ní ale banka jen %5"),
                {area, counts[area], (*request.areaShares)[area], request.positions,
                 byArea[area].size()});
            tooFew = true;
        }
    }
    if (tooFew) {
        // An empty result means failure; the errors are already in `problems`.
        return {};
    }

    Draw draw(request.seed);
    std::vector<formats::TestForm> forms(static_cast<std::size_t>(request.count));
    for (formats::TestForm& form : forms) {
        std::vector<std::vector<std::int32_t>> chosenByArea;
        for (int area = 1; area <= AreaCount; ++area) {
            // `pool` is a reference, so the partial shuffle reorders byArea itself and each form
            // starts from the previous form's order. A record appears at most once in a form, but
            // it may appear in several forms.
            auto& pool = byArea[area];
            const auto take = static_cast<std::size_t>(counts[area]);
            draw.shuffleFront(pool, take);
            chosenByArea.emplace_back(pool.begin(),
                                      pool.begin() + static_cast<std::ptrdiff_t>(take));
        }
        std::vector<std::int32_t> chosen;
        // Shuffling each section on its own keeps its records inside it. Without sections, all
        // chosen records are shuffled together.
        if (request.sections > 1) {
            for (std::vector<std::int32_t>& section :
                 dealToSections(chosenByArea, request.sections)) {
                draw.shuffle(section);
                chosen.insert(chosen.end(), section.begin(), section.end());
            }
        } else {
            for (const std::vector<std::int32_t>& area : chosenByArea) {
                chosen.insert(chosen.end(), area.begin(), area.end());
            }
            draw.shuffle(chosen);
        }
        // Each slot once per four positions; which slots get the remainder is drawn too.
        std::vector<std::uint8_t> slotOrder{0, 1, 2, 3};
        draw.shuffle(slotOrder);
        std::vector<std::uint8_t> keys;
        for (int p = 0; p < request.positions; ++p) {
            keys.push_back(slotOrder[static_cast<std::size_t>(p % 4)]);
        }
        draw.shuffle(keys);
        // The chosen records number `positions`, since the area counts add up to it. They and the
        // keys are written from the start of the form's arrays.
        std::copy(chosen.begin(), chosen.end(), form.QuestionNumbers.begin());
        std::copy(keys.begin(), keys.end(), form.AnswerKeys.begin());
    }
    return forms;
}

} // namespace mkpackage
