#include "chartview.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

ChartModel TwoBandChart() {
    ChartModel chart;
    chart.title = "Výsledky";
    chart.x = {"pásmo", -0.5, 2.5, {{0, "0–9"}, {1, "10–19", false}, {2, "20–29"}}};
    chart.y = {"studentů", 0, 4, {{0, "0"}, {4, "4"}}};
    ChartSeries passed;
    passed.kind = ChartSeries::Kind::Bars;
    passed.name = "splnili";
    passed.points = {{0, 0}, {1, 2.5}, {2, 3}};
    ChartSeries line;
    line.name = "hranice 50 %";
    line.describePoints = false;
    line.points = {{1.5, 0}, {1.5, 4}};
    chart.series = {passed, line};
    return chart;
}

// The figures reach a screen reader: places by their labels, also those not drawn, empty bars
// left out, a line that says all by its name only; numbers as the user writes them.
TEST(ChartView, TheDescriptionStatesTheFigures) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Czech));
    ChartView view;
    view.setModel(TwoBandChart());
    EXPECT_EQ(view.accessibleName(), "Výsledky");
    EXPECT_EQ(view.accessibleDescription(),
              "Výsledky. studentů / pásmo. splnili – 10–19: 2,5, 20–29: 3. hranice 50 %");
    QLocale::setDefault(before);
}

// Labels too many for the width are thinned to every n-th, each whole and apart; with room
// every drawn label stands.
TEST(ChartView, XLabelsThinToWhatFits) {
    ChartModel chart;
    chart.x = {"pokus", -0.5, 19.5, {}};
    for (int i = 0; i < 20; ++i) {
        chart.x.labels.push_back({double(i), QString("%1\n2026-12-%2").arg(i + 1).arg(i + 10)});
    }
    chart.y = {"", 0, 100, {{0, "0 %"}, {100, "100 %"}}};
    ChartView view;
    view.setModel(chart);
    for (const int width : {300, 700, 2400}) {
        view.resize(width, 300);
        const auto placed = view.placedXLabels();
        ASSERT_FALSE(placed.empty()) << width;
        const std::size_t step = 20 / placed.size() + (20 % placed.size() ? 1 : 0);
        QRect before;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].first, chart.x.labels[i * step].text) << width;
            EXPECT_TRUE(view.rect().contains(placed[i].second)) << width;
            EXPECT_FALSE(placed[i].second.intersects(before)) << width;
            before = placed[i].second;
        }
        if (width == 2400) {
            EXPECT_EQ(placed.size(), 20);
        } else {
            EXPECT_LT(placed.size(), 20) << width;
        }
    }
}

} // namespace
