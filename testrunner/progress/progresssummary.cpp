/*
 * Reduces a report history to the figures the progress views show, keeping no state between calls.
 * AreasOf gathers each distinct area once, as SameArea decides, and orders them for the columns.
 * PercentOf and AveragePercent read a single attempt, and AverageTrend fits a line through the
 * averages. LatestScored and ScoredBefore skip attempts without areas, and WeakestAreas uses them
 * to compare the latest scored attempt with the scored one before it.
 */
#include "progresssummary.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace testrunner {

namespace {

bool listedBefore(const AreaScore& a, const AreaScore& b) {
    // Unknown names after the known tables, the unnamed domain areas after the named ones.
    const int aNumber = a.area == 0 ? 99 : a.area;
    const int bNumber = b.area == 0 ? 99 : b.area;
    return std::tie(a.kind, aNumber, a.name) < std::tie(b.kind, bNumber, b.name);
}

} // namespace

std::vector<AreaScore> AreasOf(const ReportHistory& history) {
    std::vector<AreaScore> areas;
    for (const Attempt& attempt : history.attempts) {
        for (const AreaScore& score : attempt.areas) {
            // A linear search per score: the first score met for an area is the one kept.
            if (std::none_of(areas.begin(), areas.end(),
                             [&](const AreaScore& known) { return SameArea(known, score); })) {
                areas.push_back(score);
            }
        }
    }
    std::sort(areas.begin(), areas.end(), listedBefore);
    return areas;
}

std::optional<int> PercentOf(const Attempt& attempt, const AreaScore& area) {
    for (const AreaScore& score : attempt.areas) {
        if (SameArea(score, area)) {
            return score.percent;
        }
    }
    return std::nullopt;
}

std::optional<int> AveragePercent(const Attempt& attempt) {
    if (attempt.areas.empty()) {
        return std::nullopt;
    }
    int sum = 0;
    for (const AreaScore& score : attempt.areas) {
        sum += score.percent;
    }
    // lround rounds halves away from zero: areas at 67 and 68 average 67.5 and give 68.
    return static_cast<int>(std::lround(static_cast<double>(sum) / attempt.areas.size()));
}

std::optional<TrendLine> AverageTrend(const ReportHistory& history) {
    double n = 0, sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (std::size_t i = 0; i < history.attempts.size(); ++i) {
        if (const auto average = AveragePercent(history.attempts[i])) {
            // x is the index among all attempts, so an attempt without areas leaves a gap rather
            // than drawing the later ones closer. With averages 50, 60 and 70 at 0, 1 and 2 the
            // fit gives slope 10 and start 50.
            const double x = static_cast<double>(i);
            n += 1;
            sumX += x;
            sumY += *average;
            sumXX += x * x;
            sumXY += x * *average;
        }
    }
    const double spread = n * sumXX - sumX * sumX;
    if (n < 2 || spread == 0) {
        return std::nullopt;
    }
    TrendLine line;
    line.slope = (n * sumXY - sumX * sumY) / spread;
    line.start = (sumY - line.slope * sumX) / n;
    return line;
}

std::optional<std::size_t> ScoredBefore(const ReportHistory& history, std::size_t attempt) {
    // i-- > 0 tests before stepping down, so the loop visits attempt - 1 down to 0 without
    // wrapping the unsigned index; attempt 0 gives nothing.
    for (std::size_t i = attempt; i-- > 0;) {
        if (!history.attempts[i].areas.empty()) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LatestScored(const ReportHistory& history) {
    return ScoredBefore(history, history.attempts.size());
}

std::vector<WeakArea> WeakestAreas(const ReportHistory& history, std::size_t count) {
    const auto latest = LatestScored(history);
    if (!latest) {
        return {};
    }
    const auto before = ScoredBefore(history, *latest);
    std::vector<WeakArea> areas;
    for (const AreaScore& score : history.attempts[*latest].areas) {
        WeakArea weak{score, std::nullopt};
        if (before) {
            if (const auto earlier = PercentOf(history.attempts[*before], score)) {
                weak.change = score.percent - *earlier;
            }
        }
        areas.push_back(weak);
    }
    std::stable_sort(areas.begin(), areas.end(), [](const WeakArea& a, const WeakArea& b) {
        return a.score.percent < b.score.percent;
    });
    areas.resize(std::min(areas.size(), count));
    return areas;
}

} // namespace testrunner
