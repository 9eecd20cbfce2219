#pragma once

#include "practiceoffer.h"
#include "reportreader.h"

#include <QDialog>
#include <QFutureWatcher>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace testrunner {

namespace Ui {
class ProgressWindow;
}

// The candidate's progress over the attempts of TEST.DAT: the chart of the latest attempts
// with its legend, the table of all, the weakest areas of the latest attempt, what could not be
// read, and the choice of areas to practise. It opens at once and reads the file off the GUI
// thread, showing how far it is.
class ProgressWindow : public QDialog {
    Q_OBJECT

  public:
    // The practice the package offers for the history read.
    using OfferFor = std::function<PracticeOffer(const ReportHistory&)>;

    // Reads the report file at `path`; without a path it shows `note` instead of the count.
    ProgressWindow(const std::string& path, const QString& note, OfferFor offerFor,
                   QWidget* parent);
    ~ProgressWindow() override;

    // Whether the file has been read and shown.
    bool filled() const;

  signals:
    void practiceRequested(std::set<int> areas, int limit);

  private:
    // What the reading gives the GUI thread: the history, or why there is none.
    struct Reading {
        ReportHistory history;
        QString failure;
    };

    void fill(const Reading& reading, const QString& note);
    void fillLegend();
    void fillTable(const ReportHistory& history);
    void fillPractice(const PracticeOffer& offer);
    void enableStart();
    void startPractice();
    std::set<int> chosenAreas() const;

    std::unique_ptr<Ui::ProgressWindow> ui;
    OfferFor offerFor_;
    QFutureWatcher<Reading> reading_;
    bool filled_ = false;
};

} // namespace testrunner
