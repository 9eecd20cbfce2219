#include "progresswindow.h"

#include "progresschart.h"
#include "progresssummary.h"
#include "progresstexts.h"
#include "texts.h"
#include "ui_progresswindow.h"

#include <QChart>
#include <QPushButton>

namespace testrunner {

namespace {

constexpr int AreaRole = Qt::UserRole;

} // namespace

ProgressWindow::ProgressWindow(const ReportHistory& history, const QString& note,
                               const PracticeOffer& offer, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ProgressWindow>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint); // as the main window, which it would hide behind
    ui->ReportsLine->setText(
        note.isEmpty()
            ? localized(Text::progressReports).arg("TEST.DAT").arg(history.attempts.size())
            : note);
    ui->Chart->setChart(MakeProgressChart(history));
    ui->Chart->setRenderHint(QPainter::Antialiasing);
    fillTable(history);

    QStringList findings = WeakAreaLines(history);
    if (const QString trend = TrendText(history); !trend.isEmpty()) {
        findings.prepend(trend);
    }
    ui->WeakAreas->setText(findings.join("\n"));
    ui->WeakAreas->setVisible(!findings.isEmpty());
    const QStringList unread = UnreadLines(history);
    ui->UnreadLines->setText(unread.join("\n"));
    ui->UnreadLines->setVisible(!unread.isEmpty());

    fillPractice(offer);
    connect(ui->PracticeStart, &QPushButton::clicked, this, &ProgressWindow::startPractice);
    connect(ui->PracticeAreas, &QListWidget::itemChanged, this, &ProgressWindow::enableStart);
    connect(ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ProgressWindow::~ProgressWindow() = default;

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
    const auto cell = [this](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        ui->Attempts->setItem(row, column, item);
    };
    for (int row = 0; row < ui->Attempts->rowCount(); ++row) {
        const Attempt& attempt = history.attempts[static_cast<std::size_t>(row)];
        cell(row, 0, AttemptDate(attempt));
        int column = 1;
        for (const AreaScore& area : areas) {
            const auto percent = PercentOf(attempt, area);
            cell(row, column++, percent ? QString::number(*percent) + " %" : QString("–"));
        }
        const auto average = AveragePercent(attempt);
        cell(row, column, average ? QString::number(*average) + " %" : QString("–"));
    }
    ui->Attempts->resizeColumnsToContents();
}

void ProgressWindow::fillPractice(const PracticeOffer& offer) {
    for (const PracticeArea& area : offer.areas) {
        auto* item = new QListWidgetItem(
            localized(Text::practiceAreaQuestions).arg(area.label).arg(area.questions),
            ui->PracticeAreas);
        item->setData(AreaRole, area.area);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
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
            areas.insert(item->data(AreaRole).toInt());
        }
    }
    return areas;
}

void ProgressWindow::startPractice() {
    const std::set<int> areas = chosenAreas();
    const int limit = ui->PracticeLimit->value();
    accept();
    emit practiceRequested(areas, limit);
}

} // namespace testrunner
