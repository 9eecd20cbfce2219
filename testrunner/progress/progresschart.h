#pragma once

#include "reportreader.h"

#include <QIcon>

class QChart;
class QLineSeries;

namespace testrunner {

// How many of the latest attempts the chart shows; the table shows them all.
constexpr std::size_t ChartedAttempts = 20;

// A chart of each area's percentage over the latest attempts, the average of the areas with its
// trend, and the pass line. Each series has its own marker shape, so that the legend does not
// rest on colour alone. The chart draws no legend of its own (it would drop the series that do
// not fit and take their names for markup): LegendIcon gives the window each series' sign. The
// attempts on the axis are labelled as many as fit whole, the number above the date. The caller
// owns the chart.
QChart* MakeProgressChart(const ReportHistory& history);

// The series' marker, or a stroke of its line.
QIcon LegendIcon(const QLineSeries& series);

} // namespace testrunner
