#include "progresschart.h"

#include "progresssummary.h"
#include "progresstexts.h"
#include "texts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QValueAxis>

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

QCategoryAxis* attemptAxis(const ReportHistory& history) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int count = static_cast<int>(history.attempts.size());
    // Every attempt gets its label while they fit; beyond that every n-th.
    const int step = std::max(1, count / 12 + 1);
    for (int i = 0; i < count; i += step) {
        axis->append(QString("%1\n%2").arg(i + 1).arg(
                         AttemptDate(history.attempts[static_cast<std::size_t>(i)])),
                     i);
    }
    axis->setRange(-0.5, std::max(0, count - 1) + 0.5);
    axis->setTitleText(localized(Text::progressAttempt));
    return axis;
}

} // namespace

QChart* MakeProgressChart(const ReportHistory& history) {
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    const int count = static_cast<int>(history.attempts.size());

    int index = 0;
    for (const AreaScore& area : AreasOf(history)) {
        QLineSeries* series = lineSeries(chart, AreaLabel(area));
        const QColor colour = series->color();
        series->setPen(QPen(colour, 1.5));
        series->setLightMarker(markerImage(index++, colour));
        series->setMarkerSize(MarkerSize);
        for (int i = 0; i < count; ++i) {
            if (const auto percent =
                    PercentOf(history.attempts[static_cast<std::size_t>(i)], area)) {
                series->append(i, *percent);
            }
        }
    }
    QLineSeries* average = lineSeries(chart, localized(Text::progressAverage), QPen(Qt::black, 4));
    average->setPointsVisible(true);
    for (int i = 0; i < count; ++i) {
        if (const auto percent = AveragePercent(history.attempts[static_cast<std::size_t>(i)])) {
            average->append(i, *percent);
        }
    }
    if (const auto trend = AverageTrend(history)) {
        QLineSeries* line =
            lineSeries(chart, localized(Text::progressTrend), QPen(Qt::darkGray, 2, Qt::DashLine));
        line->append(0, trend->start);
        line->append(count - 1, trend->start + trend->slope * (count - 1));
    }
    const int pass = ProgressPassLine();
    QLineSeries* passLine = lineSeries(chart, localized(Text::progressPassLine).arg(pass),
                                       QPen(QColor(200, 0, 0), 2, Qt::DashDotLine));
    passLine->append(-0.5, pass);
    passLine->append(std::max(0, count - 1) + 0.5, pass);

    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setTickCount(11);
    percent->setLabelFormat("%d %");
    QCategoryAxis* attempts = attemptAxis(history);
    chart->addAxis(attempts, Qt::AlignBottom);
    chart->addAxis(percent, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(attempts);
        series->attachAxis(percent);
    }
    return chart;
}

} // namespace testrunner
