#include "charts.h"

#include "texts.h"

#include "tablemodels.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace vysledky {

namespace {

QBarSet* barSet(const QString& label, const QColor& colour) {
    auto* set = new QBarSet(label);
    set->setColor(colour);
    set->setBorderColor(colour.darker(120));
    return set;
}

// The threshold most of the students were held to.
int commonThreshold(const std::vector<const StudentRow*>& students) {
    std::map<int, int> counts;
    for (const StudentRow* row : students) {
        ++counts[row->rule.threshold];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](auto a, auto b) { return a.second < b.second; });
    return most == counts.end() ? 50 : most->first;
}

QChart* freshChart(QChartView* view, const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
    view->setRenderHint(QPainter::Antialiasing);
    return chart;
}

// Whole students only: a tick per student up to ten, else ticks on round numbers.
QValueAxis* countAxis(int highest, const QString& title) {
    auto* axis = new QValueAxis;
    axis->setRange(0, std::max(1, highest));
    axis->setLabelFormat("%d");
    if (highest <= 10) {
        axis->setTickCount(std::max(1, highest) + 1);
    } else {
        axis->applyNiceNumbers();
    }
    axis->setTitleText(title);
    axis->setTruncateLabels(false);
    return axis;
}

// Positions numbered under their bars: each of a short test, else the first and every fifth, so
// that the numbers fit at any width.
QCategoryAxis* positionAxis(const std::vector<const ItemRow*>& items) {
    auto* axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setStartValue(-0.5);
    axis->setRange(-0.5, static_cast<double>(std::max<std::size_t>(items.size(), 1)) - 0.5);
    const bool every = items.size() <= 20;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int position = items[i]->position + 1;
        if (every || i == 0 || position % 5 == 0) {
            axis->append(QString::number(position), static_cast<double>(i));
        }
    }
    axis->setTitleText(Texts::tr("pozice"));
    axis->setTruncateLabels(false);
    axis->setGridLineVisible(false);
    return axis;
}

} // namespace

void ShowScores(QChartView* view, const std::vector<const StudentRow*>& students) {
    QChart* chart = freshChart(view, Texts::tr("Výsledky třídy (bez souborů, které nesedí)"));
    QBarSet* passed = barSet(Texts::tr("splnili"), QColor(0, 128, 0));
    QBarSet* failed = barSet(Texts::tr("nesplnili"), QColor(210, 40, 40));
    std::array<int, 10> passedBands{}, failedBands{};
    for (const StudentRow* row : students) {
        const int band = std::min<int>(static_cast<int>(row->stored.file.percent) / 10, 9);
        ++(row->Passed() ? passedBands : failedBands)[static_cast<std::size_t>(band)];
    }
    QStringList bands;
    int highest = 0;
    for (std::size_t band = 0; band < 10; ++band) {
        bands << QString("%1–%2").arg(band * 10).arg(band == 9 ? 100 : band * 10 + 9);
        *passed << passedBands[band];
        *failed << failedBands[band];
        highest = std::max(highest, passedBands[band] + failedBands[band]);
    }
    auto* series = new QStackedBarSeries;
    series->append(passed);
    series->append(failed);
    chart->addSeries(series);

    auto* categories = new QBarCategoryAxis;
    categories->append(bands);
    categories->setTitleText(Texts::tr("% správných odpovědí"));
    categories->setTruncateLabels(false);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    QValueAxis* counts = countAxis(highest, Texts::tr("studentů"));
    chart->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);

    // The pass line: bars stand at whole numbers, so band b spans b - 0.5 to b + 0.5.
    const int threshold = commonThreshold(students);
    auto* passLine = new QLineSeries;
    passLine->setName(Texts::tr("hranice splnění %1 %").arg(threshold));
    const double x = threshold / 10.0 - 0.5;
    passLine->append(x, 0);
    passLine->append(x, std::max(1, highest));
    passLine->setPen(QPen(Qt::black, 2, Qt::DashLine));
    chart->addSeries(passLine);
    auto* place = new QValueAxis;
    place->setRange(-0.5, 9.5);
    place->setVisible(false);
    chart->addAxis(place, Qt::AlignTop);
    passLine->attachAxis(place);
    passLine->attachAxis(counts);
}

void ShowFacility(QChartView* view, const std::vector<const ItemRow*>& items) {
    QString title = Texts::tr("Úspěšnost podle pozice");
    if (!items.empty()) {
        // Only our own words: a chart title takes markup, and file names come from students.
        const ItemRow& first = *items.front();
        title += " – " + (first.form ? FormName(*first.form) : KeysName(first.keys));
    }
    QChart* chart = freshChart(view, title);
    QBarSet* usual = barSet(Texts::tr("ostatní"), QColor(70, 120, 190));
    QBarSet* hard = barSet(Texts::tr("obtížné (pod 30 %)"), QColor(240, 160, 40));
    QBarSet* suspicious =
        barSet(Texts::tr("podezřelé (záporná diskriminace)"), QColor(210, 40, 40));
    for (const ItemRow* item : items) {
        const double facility = item->statistics.facilityTenths / 10.0;
        const bool isSuspicious = IsSuspiciousItem(item->statistics);
        const bool isHard = !isSuspicious && IsHardItem(item->statistics);
        *usual << (isSuspicious || isHard ? 0.0 : facility);
        *hard << (isHard ? facility : 0.0);
        *suspicious << (isSuspicious ? facility : 0.0);
    }
    auto* series = new QStackedBarSeries;
    series->append({usual, hard, suspicious});
    chart->addSeries(series);
    QCategoryAxis* axisX = positionAxis(items);
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    axisY->setRange(0, 100);
    axisY->setLabelFormat("%d");
    axisY->setTitleText(Texts::tr("% správně"));
    axisY->setTruncateLabels(false);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
}

} // namespace vysledky
