/*
 * Computes statistics for each question position over a set of answered tests. A first pass counts
 * each test's right answers. Then, for each position, one pass over the tests that reach it counts
 * students, right answers and choices, and sums the scores on the remaining positions. The
 * facility comes from the counts. The discrimination comes from a correlation built from those
 * sums in the helper above AnalyseItems.
 */
#include "itemanalysis.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vysledky {

namespace {

// Pearson correlation from exact integer sums, so equal data always gives equal figures.
std::optional<int> correlationHundredths(long long n, long long sx, long long sy, long long sxx,
                                         long long syy, long long sxy) {
    // Each term is n squared times a variance, computed exactly in integers. It is zero when every
    // value is equal: for example, all students right gives n·sxx = sx·sx. The correlation is then
    // undefined, so nothing is returned.
    const long long varianceX = n * sxx - sx * sx;
    const long long varianceY = n * syy - sy * sy;
    if (varianceX <= 0 || varianceY <= 0) {
        return std::nullopt;
    }
    const double r = static_cast<double>(n * sxy - sx * sy) /
                     std::sqrt(static_cast<double>(varianceX) * static_cast<double>(varianceY));
    // std::lround rounds halves away from zero, so r = -0.345 gives -35 as the header promises
    // (within floating-point accuracy).
    return static_cast<int>(std::lround(r * 100));
}

} // namespace

std::vector<ItemStatistics> AnalyseItems(const std::vector<const AnsweredTest*>& tests,
                                         int positions) {
    std::vector<int> totals;
    totals.reserve(tests.size());
    for (const AnsweredTest* test : tests) {
        totals.push_back(
            static_cast<int>(std::count(test->right.begin(), test->right.end(), true)));
    }
    std::vector<ItemStatistics> items(static_cast<std::size_t>(positions));
    for (int p = 0; p < positions; ++p) {
        ItemStatistics& item = items[static_cast<std::size_t>(p)];
        long long sy = 0, syy = 0, sxy = 0;
        for (std::size_t i = 0; i < tests.size(); ++i) {
            const AnsweredTest& test = *tests[i];
            // A test with fewer positions than `positions` is skipped here, so `students` can
            // differ from one position to the next.
            if (p >= static_cast<int>(test.right.size())) {
                continue;
            }
            const bool right = test.right[static_cast<std::size_t>(p)];
            // The rest score leaves this position out, so the item is correlated with the other
            // positions only and not with itself.
            const long long rest = totals[i] - (right ? 1 : 0);
            ++item.students;
            item.right += right ? 1 : 0;
            // Choices 1 to 4 map to indices 0 to 3; a chosen value outside that range would index
            // outside the array.
            ++item.chosen[static_cast<std::size_t>(test.chosen[static_cast<std::size_t>(p)] - 1)];
            sy += rest;
            syy += rest * rest;
            sxy += right ? rest : 0;
        }
        if (item.students > 0) {
            // Adding `students` to a numerator over 2·students rounds half up: 2 right of 3 gives
            // (4000 + 3) / 6 = 667, that is 66.7 %.
            item.facilityTenths = (item.right * 2000 + item.students) / (2 * item.students);
        }
        // Right/wrong is 0 or 1, so its sum of squares equals its sum, and `item.right` serves as
        // both sx and sxx. The pairwise sum sxy only gains when right, which the loop keeps.
        item.discriminationHundredths =
            correlationHundredths(item.students, item.right, sy, item.right, syy, sxy);
    }
    return items;
}

} // namespace vysledky
