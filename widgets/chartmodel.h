#pragma once

#include <QColor>
#include <QString>
#include <Qt>

#include <cstddef>
#include <utility>
#include <vector>

// What a chart shows, apart from how it is drawn: lines and stacked bars over a numbered axis.

// A label on an axis. One that is not drawn still names its place in the description, so that a
// crowded axis can show every fifth position and a screen reader still hears each one.
struct ChartLabel {
    double at = 0;
    QString text; // may hold line breaks
    bool drawn = true;
};

struct ChartAxis {
    QString title;
    double from = 0;
    double to = 1;
    std::vector<ChartLabel> labels;
    bool grid = true;
};

enum class MarkerShape { None, Circle, Square, Triangle, Diamond, Cross };

struct ChartSeries {
    enum class Kind { Line, Bars };
    Kind kind = Kind::Line;
    QString name;
    QColor colour;
    double width = 1.5;
    Qt::PenStyle style = Qt::SolidLine;
    MarkerShape marker = MarkerShape::None;
    bool markerFilled = true;
    // A line whose name says all, such as a pass line, is left out of the description's figures.
    bool describePoints = true;
    // (x, y); bars stand at x and are stacked on the bars of the series before them.
    std::vector<std::pair<double, double>> points;
};

struct ChartModel {
    QString title;
    ChartAxis x;
    ChartAxis y;
    std::vector<ChartSeries> series;
    bool legend = false; // drawn under the plot

    // The figures in words, for a screen reader: the title, the axes, then each series with its
    // values by their labels on the x axis. Bars of height 0 are left out.
    QString Description() const;
};

// Colours that stay apart from each other on white; cycles after ten.
QColor SeriesColour(std::size_t index);
