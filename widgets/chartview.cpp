/*
 * Lays out and paints a ChartModel in the widget. Each paint and each placedXLabels call builds a
 * fresh Layout from the present size and font: the title off the top, the legend, x title and x
 * label strip off the bottom, then the y title and y labels off the left, the rest being the plot.
 * placeXLabels then picks and places the x labels that fit, and the paint methods read only that
 * Layout and model_, in the order grid and labels, axis titles, series, legend, focus frame.
 */
#include "chartview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int Margin = 8;
constexpr int Gap = 6;
constexpr int MarkerSize = 11;
constexpr int LabelRoom = 16; // between two x labels
constexpr int SwatchWidth = MarkerSize * 3;

void drawMarker(QPainter& painter, const QPointF& centre, const ChartSeries& series) {
    // Pen and brush are set before the shape is chosen, so even MarkerShape::None leaves the
    // painter with them; the pen is always 2.5 pixels, whatever the series' line width.
    const double half = MarkerSize / 2.0;
    const QRectF box(centre.x() - half, centre.y() - half, MarkerSize, MarkerSize);
    painter.setPen(QPen(series.colour, 2.5));
    painter.setBrush(series.markerFilled ? QBrush(series.colour) : Qt::NoBrush);
    QPainterPath path;
    switch (series.marker) {
    case MarkerShape::None:
        return;
    case MarkerShape::Circle:
        path.addEllipse(box);
        break;
    case MarkerShape::Square:
        path.addRect(box);
        break;
    case MarkerShape::Triangle:
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        break;
    case MarkerShape::Diamond:
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.left(), box.center().y());
        path.closeSubpath();
        break;
    // Two open strokes enclose no area, so the brush fills nothing and filled and hollow crosses
    // look alike.
    case MarkerShape::Cross:
        path.moveTo(box.topLeft());
        path.lineTo(box.bottomRight());
        path.moveTo(box.topRight());
        path.lineTo(box.bottomLeft());
        break;
    }
    painter.drawPath(path);
}

QPen linePen(const ChartSeries& series) {
    return QPen(series.colour, series.width, series.style);
}

QSize textSize(const QFontMetrics& metrics, const QString& text) {
    return metrics.size(0, text);
}

} // namespace

// Rectangles in widget coordinates. xAt maps axis.from to the plot's left edge and axis.to to its
// right; yAt maps from to the bottom, so larger values stand higher. Example: from 0, to 10, plot
// left 50 and width 200: value 5 gives x 150.
struct ChartView::Layout {
    QRect title;
    QRectF plot;
    int yLabelsRight = 0;
    QRect yTitle;
    QRect xTitle;
    int xLabelsTop = 0;
    std::vector<std::pair<QString, QRect>> xLabels;
    // Points into model_.series, so a Layout holds only until the next setModel; each is built and
    // used within one paint or placedXLabels call.
    std::vector<std::pair<const ChartSeries*, QRect>> legend;

    double xAt(const ChartAxis& axis, double value) const {
        return plot.left() + (value - axis.from) / (axis.to - axis.from) * plot.width();
    }
    double yAt(const ChartAxis& axis, double value) const {
        return plot.bottom() - (value - axis.from) / (axis.to - axis.from) * plot.height();
    }
};

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus); // a screen reader reaches the figures from the keyboard
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void ChartView::setModel(ChartModel model) {
    model_ = std::move(model);
    if (!model_.title.isEmpty()) {
        setAccessibleName(model_.title);
    }
    setAccessibleDescription(model_.Description());
    update();
}

const ChartModel& ChartView::model() const {
    return model_;
}

QSize ChartView::minimumSizeHint() const {
    return {200, 150};
}

// The y title spans from top to the settled bottom, so everything taken off the bottom (legend, x
// title, x label strip) must be placed before the left side.
ChartView::Layout ChartView::layout() const {
    Layout layout;
    const QFontMetrics metrics = fontMetrics();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);

    int top = area.top();
    if (!model_.title.isEmpty()) {
        layout.title = QRect(area.left(), top, area.width(), metrics.height());
        top += metrics.height() + Gap;
    }
    int bottom = model_.legend ? placeLegend(area, area.bottom(), layout) : area.bottom();
    if (!model_.x.title.isEmpty()) {
        layout.xTitle =
            QRect(area.left(), bottom - boldMetrics.height(), area.width(), boldMetrics.height());
        bottom -= boldMetrics.height() + Gap / 2;
    }
    int labelHeight = 0;
    int widest = 0;
    // Only drawn labels size the strip; with none drawn its height is 0, but the half gap is still
    // taken.
    for (const ChartLabel& label : model_.x.labels) {
        if (label.drawn) {
            const QSize size = textSize(metrics, label.text);
            labelHeight = std::max(labelHeight, size.height());
            widest = std::max(widest, size.width());
        }
    }
    bottom -= labelHeight + Gap / 2;
    // The plot ends at bottom, so labels begin half a gap below it. Example: area bottom 292, no
    // legend or x title, tallest label 14: bottom becomes 275 and labels start at 278.
    layout.xLabelsTop = bottom + Gap / 2;

    int left = area.left();
    if (!model_.y.title.isEmpty()) {
        layout.yTitle = QRect(left, top, boldMetrics.height(), bottom - top);
        left += boldMetrics.height() + Gap / 2;
    }
    int yLabelWidth = 0;
    for (const ChartLabel& label : model_.y.labels) {
        // Every y label widens the column: the drawn flag is not read for the y axis, here or when
        // the labels are painted.
        yLabelWidth = std::max(yLabelWidth, metrics.horizontalAdvance(label.text));
    }
    layout.yLabelsRight = left + yLabelWidth;
    left += yLabelWidth + Gap;
    // The first and the last x label stand half out of the plot.
    const int right = area.right() - widest / 2;
    const int labelTop = metrics.height() / 2; // the top y label stands half above the plot
    // The max with 1 keeps the plot at least a pixel wide and high when the widget is too small
    // for its texts.
    layout.plot = QRectF(left, top + labelTop, std::max(1, right - left),
                         std::max(1, bottom - top - labelTop));

    placeXLabels(layout);
    return layout;
}

// The legend wraps its entries into rows from the bottom up.
int ChartView::placeLegend(const QRect& area, int bottom, Layout& layout) const {
    const QFontMetrics metrics = fontMetrics();
    // Starts with one empty row so rows.back() is valid for the first entry; with no series that
    // empty row still takes a row's height.
    std::vector<std::vector<std::pair<const ChartSeries*, int>>> rows(1);
    int used = 0;
    for (const ChartSeries& series : model_.series) {
        const int width = SwatchWidth + 4 + metrics.horizontalAdvance(series.name) + 16;
        // used > 0 puts an entry wider than the area on a row of its own instead of leaving an
        // empty row before it.
        if (used > 0 && used + width > area.width()) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().emplace_back(&series, width);
        used += width;
    }
    const int rowHeight = std::max(metrics.height(), MarkerSize + 4);
    // Rows are laid top to bottom from the new bottom. Example: bottom 292, two rows of 15: bottom
    // 262, rows at y 263 and 278.
    bottom -= static_cast<int>(rows.size()) * rowHeight;
    int y = bottom + 1;
    for (const auto& row : rows) {
        int rowWidth = 0;
        for (const auto& entry : row) {
            rowWidth += entry.second;
        }
        int x = area.left() + std::max(0, (area.width() - rowWidth) / 2);
        for (const auto& [series, width] : row) {
            layout.legend.emplace_back(series, QRect(x, y, width, rowHeight));
            x += width;
        }
        y += rowHeight;
    }
    bottom -= Gap;
    return bottom;
}

void ChartView::placeXLabels(Layout& layout) const {
    const QFontMetrics metrics = fontMetrics();
    std::vector<const ChartLabel*> xLabels;
    int widest = 0;
    for (const ChartLabel& label : model_.x.labels) {
        if (label.drawn) {
            xLabels.push_back(&label);
            widest = std::max(widest, textSize(metrics, label.text).width());
        }
    }
    // Every n-th drawn label, the smallest n that lets them all stand whole side by side.
    const auto count = static_cast<int>(xLabels.size());
    int step = 1;
    // ceil(count / step) labels each need widest + LabelRoom pixels. Example: 20 labels, widest
    // 30, plot 300 wide: step 3 needs 7 × 46 = 322, step 4 needs 5 × 46 = 230, so labels 0, 4, 8,
    // 12 and 16 show. The loop stops at step = count, leaving only the first label when even one
    // does not fit.
    while (step < count && (count + step - 1) / step * (widest + LabelRoom) > layout.plot.width()) {
        ++step;
    }
    for (int i = 0; i < count; i += step) {
        const ChartLabel& label = *xLabels[static_cast<std::size_t>(i)];
        const QSize size = textSize(metrics, label.text);
        const int centre = static_cast<int>(std::lround(layout.xAt(model_.x, label.at)));
        layout.xLabels.emplace_back(label.text, QRect(centre - size.width() / 2, layout.xLabelsTop,
                                                      size.width(), size.height()));
    }
}

std::vector<std::pair<QString, QRect>> ChartView::placedXLabels() const {
    return layout().xLabels;
}

void ChartView::paintEvent(QPaintEvent*) {
    const Layout layout = this->layout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(layout.title, Qt::AlignHCenter | Qt::AlignTop, model_.title);
    paintGridAndLabels(painter, layout);
    paintAxisTitles(painter, layout);
    paintSeries(painter, layout);
    paintLegend(painter, layout);
    // The focus frame comes last so it lies over everything; the 1 pixel inset keeps the 2 pixel
    // pen inside the widget.
    if (hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 2);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void ChartView::paintGridAndLabels(QPainter& painter, const Layout& layout) const {
    const QColor text = palette().color(QPalette::Text);
    const QColor grid(224, 224, 224);
    const QColor axisColour(140, 140, 140);
    const QRectF& plot = layout.plot;
    for (const ChartLabel& label : model_.y.labels) {
        const double y = layout.yAt(model_.y, label.at);
        if (model_.y.grid) {
            painter.setPen(QPen(grid, 1));
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        painter.setPen(text);
        const int height = fontMetrics().height();
        painter.drawText(QRect(0, static_cast<int>(y) - height / 2, layout.yLabelsRight, height),
                         Qt::AlignRight | Qt::AlignVCenter, label.text);
    }
    for (const auto& [label, place] : layout.xLabels) {
        // Grid lines and ticks follow the centres of the placed labels, so only x labels that are
        // shown get them.
        const double x = place.center().x();
        if (model_.x.grid) {
            painter.setPen(QPen(grid, 1));
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        painter.setPen(QPen(axisColour, 1));
        painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
        painter.setPen(text);
        painter.drawText(place.adjusted(-2, 0, 2, 0), Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.setPen(QPen(axisColour, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

void ChartView::paintAxisTitles(QPainter& painter, const Layout& layout) const {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(layout.xTitle, Qt::AlignHCenter | Qt::AlignVCenter, model_.x.title);
    if (!layout.yTitle.isEmpty()) {
        painter.save();
        // With the origin at the title box's bottom left and turned a quarter left, the box's
        // height becomes the text's width and the title reads bottom to top.
        painter.translate(layout.yTitle.left(), layout.yTitle.bottom());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, layout.yTitle.height(), layout.yTitle.width()),
                         Qt::AlignCenter, model_.y.title);
        painter.restore();
    }
    painter.setFont(font());
}

// Bars of one x stack on those of the series before; lines are drawn with their markers.
void ChartView::paintSeries(QPainter& painter, const Layout& layout) const {
    const QRectF& plot = layout.plot;
    painter.save();
    // Markers may reach MarkerSize past the plot's left, top and right edges, but nothing is drawn
    // below the x axis.
    painter.setClipRect(plot.adjusted(-MarkerSize, -MarkerSize, MarkerSize, 0));
    const double unit = plot.width() / (model_.x.to - model_.x.from);
    // Bars take 60 % of one x unit, at least a pixel. Example: plot 300 wide, x from 0 to 10: unit
    // 30, bars 18.
    const double barWidth = std::max(1.0, unit * 0.6);
    std::vector<std::pair<double, double>> stacked; // x and the height reached so far
    for (const ChartSeries& series : model_.series) {
        if (series.kind == ChartSeries::Kind::Bars) {
            painter.setPen(QPen(series.colour.darker(120), 1));
            painter.setBrush(series.colour);
            for (const auto& [at, value] : series.points) {
                // stacked keeps one running height per x, matched by exact equality. A value of 0
                // or less draws nothing but is still added, so a negative value lowers the base
                // for bars of later series at that x.
                auto base = std::find_if(stacked.begin(), stacked.end(),
                                         [at = at](const auto& bar) { return bar.first == at; });
                if (base == stacked.end()) {
                    base = stacked.insert(stacked.end(), {at, 0.0});
                }
                if (value > 0) {
                    const double x = layout.xAt(model_.x, at);
                    const double low = layout.yAt(model_.y, base->second);
                    const double high = layout.yAt(model_.y, base->second + value);
                    painter.drawRect(QRectF(x - barWidth / 2, high, barWidth, low - high));
                }
                base->second += value;
            }
            continue;
        }
        QPolygonF line;
        // Points are joined in their stored order, unsorted; markers are drawn after the polyline
        // so they cover it.
        for (const auto& [at, value] : series.points) {
            line << QPointF(layout.xAt(model_.x, at), layout.yAt(model_.y, value));
        }
        painter.setPen(linePen(series));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(line);
        for (const QPointF& point : line) {
            drawMarker(painter, point, series);
        }
    }
    painter.restore();
}

void ChartView::paintLegend(QPainter& painter, const Layout& layout) const {
    for (const auto& [series, place] : layout.legend) {
        const QRect swatch(place.left(), place.top(), SwatchWidth, place.height());
        LegendIcon(*series).paint(&painter, swatch);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(place.adjusted(SwatchWidth + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         series->name);
    }
}

QIcon LegendIcon(const ChartSeries& series) {
    QPixmap sign(SwatchWidth, MarkerSize * 2);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(sign.width() / 2.0, sign.height() / 2.0);
    // Bars show as a 10 pixel square in their colours. A marker stands alone only for a solid line
    // thinner than 3; a dashed or thick line shows as a stroke across the whole picture, which
    // carries its style and width, and its marker is left out.
    if (series.kind == ChartSeries::Kind::Bars) {
        painter.setPen(QPen(series.colour.darker(120), 1));
        painter.setBrush(series.colour);
        painter.drawRect(QRectF(centre.x() - 5, centre.y() - 5, 10, 10));
    } else if (series.marker != MarkerShape::None && series.style == Qt::SolidLine &&
               series.width < 3) {
        drawMarker(painter, centre, series);
    } else {
        painter.setPen(linePen(series));
        painter.drawLine(QPointF(0, centre.y()), QPointF(sign.width(), centre.y()));
    }
    return QIcon(sign);
}
