#pragma once

#include "chartmodel.h"

#include <QIcon>
#include <QRect>
#include <QWidget>

class QPainter;

// Draws a ChartModel: title, axes with their labels and grid, stacked bars, lines with their
// markers and, when the model asks, a legend underneath. Texts are drawn as plain text. The x
// axis shows as many of its drawn labels as fit whole at the present width, every n-th of them.
// Its accessible name is the title and its description the figures.
class ChartView : public QWidget {
    Q_OBJECT

  public:
    explicit ChartView(QWidget* parent = nullptr);

    void setModel(ChartModel model);
    const ChartModel& model() const;

    // The x labels shown at the present size and where each is drawn.
    std::vector<std::pair<QString, QRect>> placedXLabels() const;

    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Layout;
    Layout layout() const;
    // Places the legend's rows above `bottom`; returns the new bottom.
    int placeLegend(const QRect& area, int bottom, Layout& layout) const;
    // Chooses the x labels that fit whole and places them.
    void placeXLabels(Layout& layout) const;
    void paintGridAndLabels(QPainter& painter, const Layout& layout) const;
    void paintAxisTitles(QPainter& painter, const Layout& layout) const;
    void paintSeries(QPainter& painter, const Layout& layout) const;
    void paintLegend(QPainter& painter, const Layout& layout) const;

    ChartModel model_;
};

// A series' sign for a legend: its marker, its bar colour or a stroke of its line.
QIcon LegendIcon(const ChartSeries& series);
