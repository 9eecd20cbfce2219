#pragma once

#include "reportreader.h"

class QChart;

namespace testrunner {

// A chart of each area's percentage over the attempts, the average of the areas with its
// trend, and the pass line. Each series has its own marker shape, so that the legend does not
// rest on colour alone; the caller owns the chart.
QChart* MakeProgressChart(const ReportHistory& history);

} // namespace testrunner
