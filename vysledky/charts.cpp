/*
 * Builds the two chart models of the results and hands each to its ChartView. ShowScores counts
 * students into ten bands of percent correct, split into passed and failed series, and adds a
 * dashed line at the threshold most students had. ShowFacility draws one bar per position, which
 * falls into one of three coloured series. countAxis and positionAxis make the axes. Each call
 * builds a fresh model, so nothing carries over from one call to the next.
 */
#include "charts.h"

#include "texts.h"

#include "chartview.h"
#include "tablemodels.h"

#include <algorithm>
#include <array>
#include <map>

namespace vysledky {

namespace {

ChartSeries bars(const QString& name, const QColor& colour) {
    ChartSeries series;
    series.kind = ChartSeries::Kind::Bars;
    series.name = name;
    series.colour = colour;
    return series;
}

// The threshold most of the students were held to.
int commonThreshold(const std::vector<const StudentRow*>& students) {
    // std::map keeps thresholds in ascending order and max_element returns the first largest
    // count, so a tie goes to the lowest threshold; with no students the threshold is 50.
    std::map<int, int> counts;
    for (const StudentRow* row : students) {
        ++counts[row->rule.threshold];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return most == counts.end() ? 50 : most->first;
}

// Whole students only: a label per student up to ten, else on round numbers.
ChartAxis countAxis(int highest, const QString& title) {
    ChartAxis axis;
    axis.title = title;
    // At least 1, so an empty class still gets a span.
    axis.to = std::max(1, highest);
    int step = 1;
    // Takes the first round step that leaves at most ten steps: highest 37 fails 1 and 2 and stops
    // at 5, giving labels 0 to 35 on an axis to 37. From 11000 up, the loop ends on 1000 without
    // breaking, so there are more than ten labels.
    for (const int round : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        step = round;
        if (highest / round <= 10) {
            break;
        }
    }
    for (int count = 0; count <= axis.to; count += step) {
        axis.labels.push_back({static_cast<double>(count), QString::number(count)});
    }
    return axis;
}

// Positions numbered under their bars: each of a short test, else the first and every fifth, so
// that the numbers fit at any width; the description names them all.
ChartAxis positionAxis(const std::vector<const ItemRow*>& items) {
    ChartAxis axis;
    // Index i sits at the centre of a bar spanning i - 0.5 to i + 0.5.
    axis.from = -0.5;
    axis.to = static_cast<double>(std::max<std::size_t>(items.size(), 1)) - 0.5;
    axis.grid = false;
    const bool every = items.size() <= 20;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int position = items[i]->position + 1;
        // The third field decides whether the label is drawn: every label up to twenty items,
        // otherwise the first one and positions 5, 10, 15 and so on, counted from 1.
        axis.labels.push_back({static_cast<double>(i), QString::number(position),
                               every || i == 0 || position % 5 == 0});
    }
    axis.title = Texts::tr("pozice");
    return axis;
}

} // namespace

void ShowScores(ChartView* view, const std::vector<const StudentRow*>& students) {
    ChartModel chart;
    chart.title = Texts::tr("Výsledky třídy (bez souborů, které nesedí)");
    chart.legend = true;
    ChartSeries passed = bars(Texts::tr("splnili"), QColor(0, 128, 0));
    ChartSeries failed = bars(Texts::tr("nesplnili"), QColor(210, 40, 40));
    std::array<int, 10> passedBands{}, failedBands{};
    for (const StudentRow* row : students) {
        // The percent is truncated into tens, and 100 joins band 9: 87 goes to band 8, and the
        // last label reads 90–100.
        const int band = std::min<int>(static_cast<int>(row->stored.file.percent) / 10, 9);
        ++(row->Passed() ? passedBands : failedBands)[static_cast<std::size_t>(band)];
    }
    int highest = 0;
    chart.x.from = -0.5;
    chart.x.to = 9.5;
    chart.x.title = Texts::tr("% správných odpovědí");
    for (std::size_t band = 0; band < 10; ++band) {
        const auto at = static_cast<double>(band);
        chart.x.labels.push_back(
            {at, QString("%1–%2").arg(band * 10).arg(band == 9 ? 100 : band * 10 + 9)});
        passed.points.emplace_back(at, passedBands[band]);
        failed.points.emplace_back(at, failedBands[band]);
        // The count axis is sized by the tallest band, with the passed and failed counts added
        // together.
        highest = std::max(highest, passedBands[band] + failedBands[band]);
    }
    chart.y = countAxis(highest, Texts::tr("studentů"));

    // The pass line: band b spans b - 0.5 to b + 0.5.
    const int threshold = commonThreshold(students);
    ChartSeries passLine;
    passLine.name = Texts::tr("hranice splnění %1 %").arg(threshold);
    passLine.colour = Qt::black;
    passLine.width = 2;
    passLine.style = Qt::DashLine;
    passLine.describePoints = false;
    // Threshold 60 gives x = 5.5, the edge between band 5 (50–59) and band 6 (60–69).
    const double x = threshold / 10.0 - 0.5;
    passLine.points = {{x, 0}, {x, chart.y.to}};
    chart.series = {std::move(passed), std::move(failed), std::move(passLine)};
    view->setModel(std::move(chart));
}

void ShowFacility(ChartView* view, const std::vector<const ItemRow*>& items) {
    ChartModel chart;
    chart.title = Texts::tr("Úspěšnost podle pozice");
    chart.legend = true;
    if (!items.empty()) {
        const ItemRow& first = *items.front();
        chart.title += " – " + (first.form ? FormName(*first.form) : KeysName(first.keys));
    }
    ChartSeries usual = bars(Texts::tr("ostatní"), QColor(70, 120, 190));
    ChartSeries hard = bars(Texts::tr("obtížné (pod 30 %)"), QColor(240, 160, 40));
    ChartSeries suspicious =
        bars(Texts::tr("podezřelé (záporná diskriminace)"), QColor(210, 40, 40));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto at = static_cast<double>(i);
        // facilityTenths 734 is drawn as 73.4 %.
        const double facility = items[i]->statistics.facilityTenths / 10.0;
        const bool isSuspicious = IsSuspiciousItem(items[i]->statistics);
        // A suspicious item is never also counted as hard, so each position has its facility in
        // exactly one series and zero in the other two.
        const bool isHard = !isSuspicious && IsHardItem(items[i]->statistics);
        usual.points.emplace_back(at, isSuspicious || isHard ? 0.0 : facility);
        hard.points.emplace_back(at, isHard ? facility : 0.0);
        suspicious.points.emplace_back(at, isSuspicious ? facility : 0.0);
    }
    chart.series = {std::move(usual), std::move(hard), std::move(suspicious)};
    chart.x = positionAxis(items);
    chart.y.title = Texts::tr("% správně");
    chart.y.to = 100;
    for (int percent = 0; percent <= 100; percent += 25) {
        chart.y.labels.push_back({static_cast<double>(percent), QString::number(percent)});
    }
    view->setModel(std::move(chart));
}

} // namespace vysledky
