#pragma once

#include "package.h"

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string_view>
#include <vector>

namespace testrunner {

// A practice run has at most as many positions as the run state keeps times for.
constexpr int MaxPracticeQuestions = 200;
constexpr int DefaultPracticeQuestions = 30;

// The questions of a practice run, in the shape of a test form.
struct PracticePlan {
    formats::TestForm form;          // positions 0 to size() - 1
    std::vector<std::uint8_t> areas; // the area of each position's record
    int size() const { return static_cast<int>(areas.size()); }
};

// Up to `limit` of the non-empty records of the chosen areas (`recordAreas` by record number),
// each at most once, in random order, with answer keys spread evenly over the four slots.
PracticePlan MakePracticePlan(const std::vector<std::uint8_t>& recordAreas,
                              const std::set<int>& chosenAreas, int limit, std::mt19937& random);

struct AreaResult {
    int area = 0;
    int right = 0;
    int asked = 0;
};

// How many of the plan's positions were answered right, per area in ascending order.
std::vector<AreaResult>
PracticeResults(const PracticePlan& plan,
                const std::array<std::uint8_t, formats::MaxPositions>& given);

// "3,7" or "3, 7": area numbers 1 to 10; empty for anything else.
std::optional<std::set<int>> ParsePracticeAreas(std::string_view text);

} // namespace testrunner
