/*
 * Draws the questions of a practice run at random from the records of the chosen areas and gives
 * them balanced answer keys. It also scores a finished run per area and parses the area list of
 * the command line.
 */
#include "practiceplan.h"

#include "session.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

namespace testrunner {

PracticePlan MakePracticePlan(const std::vector<std::uint8_t>& recordAreas,
                              const std::set<int>& chosenAreas, int limit, std::mt19937& random) {
    std::vector<std::int32_t> records;
    for (std::size_t number = 0; number < recordAreas.size(); ++number) {
        // Area 0 marks an empty record, so it is skipped even if chosen; the vector holds record
        // numbers.
        if (recordAreas[number] != 0 && chosenAreas.count(recordAreas[number]) != 0) {
            records.push_back(static_cast<std::int32_t>(number));
        }
    }
    std::shuffle(records.begin(), records.end(), random);
    // Shuffled before truncating, so a limit below the count keeps a random subset; a negative
    // limit gives an empty plan.
    records.resize(std::min(records.size(),
                            static_cast<std::size_t>(std::clamp(limit, 0, MaxPracticeQuestions))));

    // Each slot gets the same share of keys; the slots of the remainder are drawn.
    std::array<std::uint8_t, 4> slots{0, 1, 2, 3};
    std::shuffle(slots.begin(), slots.end(), random);
    std::vector<std::uint8_t> keys;
    for (std::size_t p = 0; p < records.size(); ++p) {
        // Each slot gets n / 4 keys, and the first n % 4 slots of the shuffled order get one more.
        // With 6 questions and slots 2, 0, 3, 1 the keys are 2, 0, 3, 1, 2, 0. The last shuffle
        // spreads them over the positions.
        keys.push_back(slots[p % 4]);
    }
    std::shuffle(keys.begin(), keys.end(), random);

    PracticePlan plan;
    for (std::size_t p = 0; p < records.size(); ++p) {
        plan.form.QuestionNumbers[p] = records[p];
        plan.form.AnswerKeys[p] = keys[p];
        plan.areas.push_back(recordAreas[static_cast<std::size_t>(records[p])]);
    }
    return plan;
}

std::vector<AreaResult>
PracticeResults(const PracticePlan& plan,
                const std::array<std::uint8_t, formats::MaxPositions>& given) {
    std::map<int, AreaResult> byArea;
    for (int p = 0; p < plan.size(); ++p) {
        const auto position = static_cast<std::size_t>(p);
        // The map keeps the areas in ascending order; an area with no position gets no result.
        AreaResult& result = byArea[plan.areas[position]];
        result.area = plan.areas[position];
        ++result.asked;
        if (IsCorrectAnswer(given[position], plan.form.AnswerKeys[position])) {
            ++result.right;
        }
    }
    std::vector<AreaResult> results;
    for (const auto& [area, result] : byArea) {
        results.push_back(result);
    }
    return results;
}

std::optional<std::set<int>> ParsePracticeAreas(std::string_view text) {
    std::set<int> areas;
    while (true) {
        const auto comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        while (item.starts_with(' ')) {
            item.remove_prefix(1);
        }
        while (item.ends_with(' ')) {
            item.remove_suffix(1);
        }
        // Only spaces are trimmed, and an empty item, as in "" or "3,", fails. At most two digits
        // keep stoi in range, so "03" is 3 but "003" fails.
        if (item.empty() || item.size() > 2 ||
            item.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        const int area = std::stoi(std::string(item));
        if (area < 1 || area > 10) {
            return std::nullopt;
        }
        // Duplicates collapse: "3,7,3" gives {3, 7}.
        areas.insert(area);
        if (comma == std::string_view::npos) {
            return areas;
        }
        text.remove_prefix(comma + 1);
    }
}

} // namespace testrunner
