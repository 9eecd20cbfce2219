/*
 * Puts a chart model into words for a screen reader and gives each series a colour by its index.
 * Description joins the title, the axis titles and one part per series with full stops, naming
 * each x position through placeName.
 */
#include "chartmodel.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

QString placeName(const ChartAxis& axis, double at) {
    for (const ChartLabel& label : axis.labels) {
        // Labels match within 1e-9 rather than exactly; the first match gives its text with line
        // breaks turned to spaces, and a position with no label is spelt as a number in the
        // locale.
        if (std::abs(label.at - at) < 1e-9) {
            return QString(label.text).replace('\n', ' ');
        }
    }
    return QLocale().toString(at);
}

} // namespace

QString ChartModel::Description() const {
    QStringList parts;
    if (!title.isEmpty()) {
        parts << title;
    }
    if (!y.title.isEmpty() || !x.title.isEmpty()) {
        parts << y.title + " / " + x.title;
    }
    const QLocale locale;
    for (const ChartSeries& one : series) {
        QStringList figures;
        if (one.describePoints) {
            for (const auto& [at, value] : one.points) {
                if (one.kind == ChartSeries::Kind::Line || value != 0) {
                    figures << placeName(x, at) + ": " + locale.toString(value);
                }
            }
        }
        parts << (figures.isEmpty() ? one.name : one.name + " – " + figures.join(", "));
    }
    return parts.join(". ");
}

QColor SeriesColour(std::size_t index) {
    static const std::array<QColor, 10> colours{
        QColor(32, 159, 223), QColor(120, 180, 50), QColor(246, 166, 37), QColor(109, 95, 213),
        QColor(191, 89, 62),  QColor(0, 128, 128),  QColor(200, 60, 140), QColor(110, 110, 110),
        QColor(150, 110, 20), QColor(20, 60, 160)};
    return colours[index % colours.size()];
}
