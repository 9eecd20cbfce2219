#pragma once

#include "reportreader.h"

#include <optional>
#include <vector>

namespace testrunner {

// Every area the attempts name, once: by kind, then area number, then name.
std::vector<AreaScore> AreasOf(const ReportHistory& history);

// The score of `area` in the attempt, if it has one.
std::optional<int> PercentOf(const Attempt& attempt, const AreaScore& area);

// The rounded mean of the attempt's area percentages; empty for an attempt without areas.
std::optional<int> AveragePercent(const Attempt& attempt);

// The least-squares line through the averages, attempt 0 being the oldest; empty with fewer
// than two attempts that have an average.
struct TrendLine {
    double start = 0; // at attempt 0
    double slope = 0; // points per attempt
};
std::optional<TrendLine> AverageTrend(const ReportHistory& history);

// How many of the latest attempt's areas count as its weakest.
constexpr std::size_t WeakAreasShown = 3;

struct WeakArea {
    AreaScore score;
    std::optional<int> change; // points since the attempt before; empty when it lacked the area
};

// The index of the latest attempt with areas, and of the one with areas before it.
std::optional<std::size_t> LatestScored(const ReportHistory& history);
std::optional<std::size_t> ScoredBefore(const ReportHistory& history, std::size_t attempt);

// The `count` lowest areas of the latest attempt with areas, the lowest first, with their
// change since the attempt with areas before it.
std::vector<WeakArea> WeakestAreas(const ReportHistory& history, std::size_t count);

} // namespace testrunner
