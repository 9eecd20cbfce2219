#pragma once

#include "chartmodel.h"
#include "reportreader.h"

namespace testrunner {

// How many of the latest attempts the chart shows; the table shows them all.
constexpr std::size_t ChartedAttempts = 20;

// A chart of each area's percentage over the latest attempts, the average of the areas with its
// trend, and the pass line. Each series has its own marker shape, so that the legend does not
// rest on colour alone. The chart draws no legend of its own: the window lists the series beside
// it, where none is dropped for want of room. The attempts on the axis are labelled with the
// number above the date.
ChartModel MakeProgressChart(const ReportHistory& history);

} // namespace testrunner
