/*
 * Builds the progress chart from the report history over the most recent ChartedAttempts attempts.
 * The series are one line per area, then the average, an optional trend and the pass line. X
 * values are attempt indexes in the history, so the axis starts at first - 0.5 rather than at
 * zero.
 */
#include "progresschart.h"

#include "progresssummary.h"
#include "progresstexts.h"
#include "texts.h"

#include <algorithm>

namespace testrunner {

namespace {

constexpr MarkerShape Shapes[] = {MarkerShape::Circle, MarkerShape::Square, MarkerShape::Triangle,
                                  MarkerShape::Diamond, MarkerShape::Cross};

ChartSeries lineSeries(const QString& name, const QColor& colour, double width,
                       Qt::PenStyle style = Qt::SolidLine) {
    ChartSeries series;
    series.name = name;
    series.colour = colour;
    series.width = width;
    series.style = style;
    return series;
}

// The attempts from `first` on, labelled "7\n2026-12-15".
ChartAxis attemptAxis(const ReportHistory& history, std::size_t first) {
    ChartAxis axis;
    const auto count = history.attempts.size();
    // Each attempt sits in the middle of a unit slot; with no attempts the axis still spans -0.5
    // to 0.5.
    axis.from = static_cast<double>(first) - 0.5;
    axis.to = static_cast<double>(std::max<std::size_t>(count, 1) - 1) + 0.5;
    const auto total = history.skippedReports + count;
    // The plain title appears only when every report is charted. With 3 reports skipped, 12
    // attempts kept and first at 2, the title says 10 of 15.
    axis.title = count - first == total
                     ? localized(Text::progressAttempt)
                     : localized(Text::progressRecentAttempts).arg(count - first).arg(total);
    for (std::size_t i = first; i < count; ++i) {
        axis.labels.push_back(
            {static_cast<double>(i),
             QString::number(AttemptNumber(history, i)) + "\n" + AttemptDate(history.attempts[i])});
    }
    return axis;
}

} // namespace

ChartModel MakeProgressChart(const ReportHistory& history) {
    ChartModel chart;
    const std::size_t count = history.attempts.size();
    // Only the latest ChartedAttempts attempts are charted; the axis title then tells how many of
    // all are shown.
    const std::size_t first = count > ChartedAttempts ? count - ChartedAttempts : 0;
    const auto x = [](std::size_t i) { return static_cast<double>(i); };

    std::size_t index = 0;
    for (const AreaScore& area : AreasOf(history)) {
        ChartSeries series = lineSeries(AreaLabel(area), SeriesColour(index), 1.5);
        series.marker = Shapes[index % 5];
        // Five shapes: filled for series 0 to 4, hollow for 5 to 9 and filled again from 10.
        // Series 7 is a hollow triangle.
        series.markerFilled = index / 5 % 2 == 0;
        ++index;
        for (std::size_t i = first; i < count; ++i) {
            // An attempt without this area gets no point rather than a zero.
            if (const auto percent = PercentOf(history.attempts[i], area)) {
                series.points.emplace_back(x(i), *percent);
            }
        }
        chart.series.push_back(std::move(series));
    }
    ChartSeries average = lineSeries(localized(Text::progressAverage), Qt::black, 4);
    average.marker = MarkerShape::Circle;
    for (std::size_t i = first; i < count; ++i) {
        if (const auto percent = AveragePercent(history.attempts[i])) {
            average.points.emplace_back(x(i), *percent);
        }
    }
    chart.series.push_back(std::move(average));
    if (const auto trend = AverageTrend(history)) {
        ChartSeries line =
            lineSeries(localized(Text::progressTrend), Qt::darkGray, 2, Qt::DashLine);
        // Only the two end points are stored: the trend's value at the first and at the last
        // charted index.
        line.points = {{x(first), trend->start + trend->slope * x(first)},
                       {x(count - 1), trend->start + trend->slope * x(count - 1)}};
        chart.series.push_back(std::move(line));
    }
    const int pass = ProgressPassLine();
    ChartSeries passLine = lineSeries(localized(Text::progressPassLine).arg(pass),
                                      QColor(200, 0, 0), 2, Qt::DashDotLine);
    passLine.describePoints = false;
    // Spans the whole axis, half a slot beyond the first and the last attempt.
    passLine.points = {{x(first) - 0.5, pass},
                       {x(std::max<std::size_t>(count, 1) - 1) + 0.5, pass}};
    chart.series.push_back(std::move(passLine));

    chart.x = attemptAxis(history, first);
    chart.y.from = 0;
    chart.y.to = 100;
    // Six labels: 0, 20, 40, 60, 80 and 100 %.
    for (int percent = 0; percent <= 100; percent += 20) { // readable also in a low window
        chart.y.labels.push_back({static_cast<double>(percent), QString("%1 %").arg(percent)});
    }
    return chart;
}

} // namespace testrunner
