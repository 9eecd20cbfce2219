#pragma once

#include "bankproblems.h"
#include "packagewriter.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace mkpackage {

constexpr int AreaCount = 10;
// Indexed by area 1 to 10; entry 0 is unused.
using AreaTable = std::array<double, AreaCount + 1>;

struct FormRequest {
    int count = 1;
    int positions = 170;
    std::uint32_t seed = 1;
    // Percentages by area; without them each area gets its share of the bank's records.
    std::optional<AreaTable> areaShares;
    // Where problems stand: the bank's field, or nothing for a table with options.
    QString place = "generateForms";
    // Sections of equal length the positions fall into, of a sectioned exam; each section
    // holds the areas in their shares too.
    int sections = 1;
};

// Splits `positions` in proportion to `weights`: the counts add up to `positions` and each is
// within one of its exact share (largest remainders; a tie goes to the lower area).
std::array<int, AreaCount + 1> PositionsPerArea(const AreaTable& weights, int positions);

// Forms that look like the exam: each area gets its share of the positions, filled with distinct
// records of that area; the correct answer stands in each of the four slots equally often (the
// counts differ by at most one); the positions come in random order, within each section of a
// sectioned exam, whose every section holds each area's share of it within one. The seed makes the
// forms reproducible on every platform. Too few records in all or for any area's share are errors
// with the numbers, every one at once.
std::vector<formats::TestForm> GenerateForms(const FormRequest& request,
                                             const std::vector<formats::DataRecord>& records,
                                             BankProblems& problems);

} // namespace mkpackage
