/*
 * Runs the progress dialog. The constructor starts reading the report file on a worker thread
 * through QtConcurrent, and a QFutureWatcher carries the progress and the result back to the GUI
 * thread. When a result arrives, fill() builds the chart with its legend, the table, the findings,
 * the unread lines and the practice choice from read_, and sets filled_. filled_ decides whether a
 * language change refills everything or only rewrites the reading line. The practice list comes
 * from the offerFor_ callback and ends in practiceRequested with the checked areas and the limit.
 */
#include "progresswindow.h"

#include "errortexts.h"
#include "ioerror.h"
#include "progresschart.h"
#include "progresssummary.h"
#include "progresstexts.h"
#include "texts.h"
#include "ui_progresswindow.h"

#include <QPromise>
#include <QPushButton>
#include <QtConcurrent>

#include <algorithm>

namespace testrunner {

namespace {

constexpr int AreaRole = Qt::UserRole;
// Progress is reported in thousandths of the file, whatever its size.
constexpr int ReadingSteps = 1000; // the progress bar's range

} // namespace

ProgressWindow::ProgressWindow(const std::string& path, OfferFor offerFor, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProgressWindow>()), offerFor_(std::move(offerFor)),
      path_(path) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint); // as the main window, which it would hide behind
    // Practice stays disabled until fill() has an offer to show.
    ui->PracticeGroup->setEnabled(false);
    connect(ui->PracticeStart, &QPushButton::clicked, this, &ProgressWindow::startPractice);
    connect(ui->PracticeAreas, &QListWidget::itemChanged, this, &ProgressWindow::enableStart);
    connect(ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    if (path.empty()) {
        // Without a path there is nothing to read: the window fills at once from the empty
        // history.
        fill();
        return;
    }
    writeReportsLine();
    connect(&reading_, &QFutureWatcher<Reading>::progressValueChanged, ui->Reading,
            &QProgressBar::setValue);
    connect(&reading_, &QFutureWatcher<Reading>::finished, this, [this] {
        // A reading stopped by cancelling adds no result, so nothing is filled then.
        if (reading_.future().resultCount() > 0) {
            read_ = reading_.result();
            fill();
        }
    });
    reading_.setFuture(QtConcurrent::run([path](QPromise<Reading>& promise) {
        promise.setProgressRange(0, ReadingSteps);
        Reading reading;
        try {
            reading.history =
                ReadReportHistory(path, [&promise](std::uint64_t done, std::uint64_t total) {
                    promise.setProgressValue(
                        static_cast<int>(done * ReadingSteps / std::max<std::uint64_t>(total, 1)));
                    return !promise.isCanceled();
                });
        } catch (const IoError& e) {
            // A read failure is still a result: the window fills from the empty history and
            // writeReportsLine shows the error.
            reading.failure = e;
        } catch (const ReadingStopped&) {
            return;
        }
        promise.addResult(std::move(reading));
    }));
}

ProgressWindow::~ProgressWindow() {
    // Cancelling and then waiting means no reading is left running once the window is gone.
    reading_.cancel();
    reading_.waitForFinished();
}

bool ProgressWindow::filled() const {
    return filled_;
}

void ProgressWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (filled_) {
            fill();
        } else {
            writeReportsLine();
        }
    }
    QDialog::changeEvent(event);
}

void ProgressWindow::refreshOffer() {
    if (filled_) {
        // The list is cleared first, since fillPractice only adds items.
        ui->PracticeAreas->clear();
        fillPractice(offerFor_(read_.history));
    }
}

void ProgressWindow::writeReportsLine() {
    // The failure is checked first, since a failed reading also leaves the window filled.
    if (read_.failure) {
        ui->ReportsLine->setText(FileErrorText(*read_.failure));
    } else if (path_.empty()) {
        ui->ReportsLine->setText(localized(Text::progressNoFile).arg("TEST.DAT"));
    } else if (filled_) {
        ui->ReportsLine->setText(ReportsLine(read_.history, "TEST.DAT"));
    } else {
        ui->ReportsLine->setText(localized(Text::progressReading).arg(DisplayName(path_)));
    }
}

// Fills, or fills again in the language now in force, everything the reading gave.
void ProgressWindow::fill() {
    const ReportHistory& history = read_.history;
    filled_ = true;
    ui->Reading->hide();
    writeReportsLine();
    // The chart model is set before fillLegend, which reads the series back from the chart; the
    // lists are cleared because fill runs again on each language change.
    ui->Chart->setModel(MakeProgressChart(history));
    ui->ChartLegend->clear();
    ui->PracticeAreas->clear();
    fillLegend();
    fillTable(history);

    QStringList findings = WeakAreaLines(history);
    if (const QString trend = TrendText(history); !trend.isEmpty()) {
        // The trend, when there is one, heads the findings above the weak-area lines.
        findings.prepend(trend);
    }
    ui->WeakAreas->setText(findings.join("\n"));
    ui->WeakAreas->setVisible(!findings.isEmpty());
    const QStringList unread = UnreadLines(history);
    ui->UnreadLines->setText(unread.join("\n"));
    ui->UnreadArea->setVisible(!unread.isEmpty()); // a long list scrolls in its own room

    ui->PracticeGroup->setEnabled(true);
    fillPractice(offerFor_(history));
}

void ProgressWindow::fillLegend() {
    for (const ChartSeries& series : ui->Chart->model().series) {
        new QListWidgetItem(LegendIcon(series), series.name, ui->ChartLegend);
    }
}

void ProgressWindow::fillTable(const ReportHistory& history) {
    const auto areas = AreasOf(history);
    QStringList headers{localized(Text::progressDate)};
    for (const AreaScore& area : areas) {
        headers << AreaLabel(area);
    }
    headers << localized(Text::progressAverage);
    ui->Attempts->setColumnCount(static_cast<int>(headers.size()));
    ui->Attempts->setHorizontalHeaderLabels(headers);
    ui->Attempts->setRowCount(static_cast<int>(history.attempts.size()));
    QStringList numbers; // the attempts' numbers in the whole file
    const auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        ui->Attempts->setItem(row, column, item);
    };
    for (int row = 0; row < ui->Attempts->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        const Attempt& attempt = history.attempts[index];
        numbers << QString::number(AttemptNumber(history, index));
        cell(row, 0, AttemptDate(attempt));
        int column = 1;
        for (const AreaScore& area : areas) {
            const auto percent = PercentOf(attempt, area);
            // A missing score shows as a dash.
            cell(row, column++, percent ? QString::number(*percent) + " %" : QString("–"));
        }
        const auto average = AveragePercent(attempt);
        cell(row, column, average ? QString::number(*average) + " %" : QString("–"));
    }
    ui->Attempts->setVerticalHeaderLabels(numbers);
    ui->Attempts->resizeColumnsToContents();
}

void ProgressWindow::fillPractice(const PracticeOffer& offer) {
    for (const PracticeArea& area : offer.areas) {
        auto* item = new QListWidgetItem(
            localized(Text::practiceAreaQuestions).arg(area.label).arg(area.questions),
            ui->PracticeAreas);
        item->setData(AreaRole, area.area);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // Weak areas start checked; setting the check state emits itemChanged, which runs
        // enableStart.
        item->setCheckState(area.weak ? Qt::Checked : Qt::Unchecked);
    }
    const bool available = offer.unavailable.isEmpty();
    ui->PracticeAreas->setEnabled(available);
    ui->PracticeLimit->setEnabled(available);
    ui->PracticeNote->setText(offer.unavailable);
    ui->PracticeNote->setVisible(!available);
    enableStart();
    if (!available) {
        ui->PracticeStart->setEnabled(false);
    }
}

void ProgressWindow::enableStart() {
    ui->PracticeStart->setEnabled(ui->PracticeAreas->isEnabled() && !chosenAreas().empty());
}

std::set<int> ProgressWindow::chosenAreas() const {
    std::set<int> areas;
    for (int row = 0; row < ui->PracticeAreas->count(); ++row) {
        const QListWidgetItem* item = ui->PracticeAreas->item(row);
        if (item->checkState() == Qt::Checked) {
            // The area number kept under AreaRole; the set drops repeats and keeps the numbers in
            // order.
            areas.insert(item->data(AreaRole).toInt());
        }
    }
    return areas;
}

void ProgressWindow::startPractice() {
    const std::set<int> areas = chosenAreas();
    // The choice is read before accept() closes the dialog, and the request is sent after it.
    const int limit = ui->PracticeLimit->value();
    accept();
    emit practiceRequested(areas, limit);
}

} // namespace testrunner
