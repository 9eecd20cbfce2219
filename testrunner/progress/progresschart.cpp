#include "progresschart.h"

#include "progresssummary.h"
#include "progresstexts.h"
#include "texts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QValueAxis>

#include <algorithm>
#include <optional>

namespace testrunner {

namespace {

constexpr int MarkerSize = 11;

// Circle, square, triangle, diamond, cross and their outlines: a shape per area series.
QImage markerImage(int index, const QColor& colour) {
    QImage image(MarkerSize * 2, MarkerSize * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(3, 3, image.width() - 6, image.height() - 6);
    const bool filled = index / 5 % 2 == 0;
    painter.setPen(QPen(colour, 2.5));
    painter.setBrush(filled ? QBrush(colour) : Qt::NoBrush);
    QPainterPath path;
    switch (index % 5) {
    case 0:
        path.addEllipse(box);
        break;
    case 1:
        path.addRect(box);
        break;
    case 2:
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.bottomRight());
        path.lineTo(box.bottomLeft());
        path.closeSubpath();
        break;
    case 3:
        path.moveTo(box.center().x(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.center().x(), box.bottom());
        path.lineTo(box.left(), box.center().y());
        path.closeSubpath();
        break;
    default:
        path.moveTo(box.topLeft());
        path.lineTo(box.bottomRight());
        path.moveTo(box.topRight());
        path.lineTo(box.bottomLeft());
        break;
    }
    painter.drawPath(path);
    return image;
}

// Added before its pen is set, so that the chart's theme gives it a colour of its own.
QLineSeries* lineSeries(QChart* chart, const QString& name, std::optional<QPen> pen = {}) {
    auto* series = new QLineSeries;
    series->setName(name);
    chart->addSeries(series);
    if (pen) {
        series->setPen(*pen);
    }
    return series;
}

// The attempts from `first` on, labelled "7<br>2026-12-15" as rich text, which is how the axis
// draws its labels: each label gets the room it needs, and the texts of the file are escaped.
class AttemptLabels : public QObject {
  public:
    AttemptLabels(QCategoryAxis* axis, const ReportHistory& history, std::size_t first)
        : QObject(axis), axis_(axis), first_(static_cast<int>(first)) {
        const QFontMetrics metrics(axis->labelsFont());
        for (std::size_t i = first; i < history.attempts.size(); ++i) {
            const QString number = QString::number(AttemptNumber(history, i));
            const QString date = AttemptDate(history.attempts[i]);
            labels_ << number + "<br>" + date.toHtmlEscaped();
            widest_ = std::max(
                {widest_, metrics.horizontalAdvance(number), metrics.horizontalAdvance(date)});
        }
    }

    // Every n-th attempt, the smallest n whose labels fit the plot's width.
    void fit(qreal plotWidth) {
        const auto count = static_cast<int>(labels_.size());
        int step = 1;
        while (step < count && (count + step - 1) / step * (widest_ + LabelRoom) > plotWidth) {
            ++step;
        }
        if (step == step_) {
            return;
        }
        step_ = step;
        for (const QString& label : axis_->categoriesLabels()) {
            axis_->remove(label);
        }
        for (int i = 0; i < count; i += step) {
            axis_->append(labels_[i], first_ + i);
        }
    }

  private:
    static constexpr int LabelRoom = 24; // the axis' padding and a gap between two labels

    QCategoryAxis* axis_;
    int first_;
    QStringList labels_;
    int widest_ = 0;
    int step_ = 0;
};

QCategoryAxis* attemptAxis(QChart* chart, const ReportHistory& history, std::size_t first) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const auto count = history.attempts.size();
    axis->setRange(static_cast<qreal>(first) - 0.5,
                   static_cast<qreal>(std::max<std::size_t>(count, 1) - 1) + 0.5);
    const auto total = history.skippedReports + count;
    axis->setTitleText(count - first == total
                           ? localized(Text::progressAttempt)
                           : localized(Text::progressRecentAttempts).arg(count - first).arg(total));
    auto* labels = new AttemptLabels(axis, history, first);
    labels->fit(600); // until the chart is laid out
    QObject::connect(chart, &QChart::plotAreaChanged, labels,
                     [labels](const QRectF& plot) { labels->fit(plot.width()); });
    return axis;
}

} // namespace

QChart* MakeProgressChart(const ReportHistory& history) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    const std::size_t count = history.attempts.size();
    const std::size_t first = count > ChartedAttempts ? count - ChartedAttempts : 0;
    const auto x = [](std::size_t i) { return static_cast<qreal>(i); };

    int index = 0;
    for (const AreaScore& area : AreasOf(history)) {
        QLineSeries* series = lineSeries(chart, AreaLabel(area));
        const QColor colour = series->color();
        series->setPen(QPen(colour, 1.5));
        series->setLightMarker(markerImage(index++, colour));
        series->setMarkerSize(MarkerSize);
        for (std::size_t i = first; i < count; ++i) {
            if (const auto percent = PercentOf(history.attempts[i], area)) {
                series->append(x(i), *percent);
            }
        }
    }
    QLineSeries* average = lineSeries(chart, localized(Text::progressAverage), QPen(Qt::black, 4));
    average->setPointsVisible(true);
    for (std::size_t i = first; i < count; ++i) {
        if (const auto percent = AveragePercent(history.attempts[i])) {
            average->append(x(i), *percent);
        }
    }
    if (const auto trend = AverageTrend(history)) {
        QLineSeries* line =
            lineSeries(chart, localized(Text::progressTrend), QPen(Qt::darkGray, 2, Qt::DashLine));
        line->append(x(first), trend->start + trend->slope * x(first));
        line->append(x(count - 1), trend->start + trend->slope * x(count - 1));
    }
    const int pass = ProgressPassLine();
    QLineSeries* passLine = lineSeries(chart, localized(Text::progressPassLine).arg(pass),
                                       QPen(QColor(200, 0, 0), 2, Qt::DashDotLine));
    passLine->append(x(first) - 0.5, pass);
    passLine->append(x(std::max<std::size_t>(count, 1) - 1) + 0.5, pass);

    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(6); // every 20 %: readable also in a low window
    percent->setLabelFormat("%d %");
    QCategoryAxis* attempts = attemptAxis(chart, history, first);
    chart->addAxis(attempts, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(attempts);
        series->attachAxis(percent);
    }
    return chart;
}

QIcon LegendIcon(const QLineSeries& series) {
    if (!series.lightMarker().isNull()) {
        return QIcon(QPixmap::fromImage(series.lightMarker()));
    }
    QPixmap stroke(MarkerSize * 3, MarkerSize * 2);
    stroke.fill(Qt::transparent);
    QPainter painter(&stroke);
    painter.setPen(series.pen());
    painter.drawLine(0, stroke.height() / 2, stroke.width(), stroke.height() / 2);
    return QIcon(stroke);
}

} // namespace testrunner
