#pragma once

#include "practiceoffer.h"
#include "reportreader.h"

#include <QDialog>

#include <memory>
#include <set>

namespace testrunner {

namespace Ui {
class ProgressWindow;
}

// The candidate's progress over the attempts of TEST.DAT: the chart, the table of attempts, the
// weakest areas of the latest attempt, what could not be read, and the choice of areas to
// practise.
class ProgressWindow : public QDialog {
    Q_OBJECT

  public:
    // `note` stands in the first line when there is something to say instead of the count.
    ProgressWindow(const ReportHistory& history, const QString& note, const PracticeOffer& offer,
                   QWidget* parent);
    ~ProgressWindow() override;

  signals:
    void practiceRequested(std::set<int> areas, int limit);

  private:
    void fillTable(const ReportHistory& history);
    void fillPractice(const PracticeOffer& offer);
    void enableStart();
    void startPractice();
    std::set<int> chosenAreas() const;

    std::unique_ptr<Ui::ProgressWindow> ui;
};

} // namespace testrunner
