#pragma once

#include <array>
#include <optional>
#include <vector>

namespace vysledky {

// One student's answers at the positions of a test: right or wrong, and the answer chosen.
struct AnsweredTest {
    std::vector<bool> right;
    std::vector<int> chosen; // 1 to 4, as the package numbers the answers
};

struct ItemStatistics {
    int students = 0;
    int right = 0;
    std::array<int, 4> chosen{}; // students who chose answer 1 to 4
    int facilityTenths = 0;      // percentage right in tenths, rounded half up
    // Pearson correlation of right/wrong here with the right answers at the other positions,
    // in hundredths rounded half away from zero; empty when either side does not vary.
    std::optional<int> discriminationHundredths;
};

// Statistics of each position over the tests that hold it; `positions` rows.
std::vector<ItemStatistics> AnalyseItems(const std::vector<const AnsweredTest*>& tests,
                                         int positions);

} // namespace vysledky
