#pragma once

#include "ioerror.h"
#include "practiceoffer.h"
#include "reportreader.h"

#include <QDialog>
#include <QFutureWatcher>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace testrunner {

namespace Ui {
class ProgressWindow;
}

// The candidate's progress over the attempts of TEST.DAT: the chart of the latest attempts
// with its legend, the table of all, the weakest areas of the latest attempt, what could not be
// read, and the choice of areas to practise. It opens at once and reads the file off the GUI
// thread, showing how far it is. Its texts follow the language in force, also when a package
// read meanwhile changes it.
class ProgressWindow : public QDialog {
    Q_OBJECT

  public:
    // The practice the package offers for the history read.
    using OfferFor = std::function<PracticeOffer(const ReportHistory&)>;

    // Reads the report file at `path`; without a path it says that there is none yet.
    ProgressWindow(const std::string& path, OfferFor offerFor, QWidget* parent);
    ~ProgressWindow() override;

    // Whether the file has been read and shown.
    bool filled() const;
    // Asks again what practice the package offers, as after a package was opened.
    void refreshOffer();

  signals:
    void practiceRequested(std::set<int> areas, int limit);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // What the reading gives the GUI thread: the history, or why there is none.
    struct Reading {
        ReportHistory history;
        std::optional<IoError> failure;
    };

    void fill();
    void writeReportsLine();
    void fillLegend();
    void fillTable(const ReportHistory& history);
    void fillPractice(const PracticeOffer& offer);
    void enableStart();
    void startPractice();
    std::set<int> chosenAreas() const;

    std::unique_ptr<Ui::ProgressWindow> ui;
    OfferFor offerFor_;
    std::string path_;
    QFutureWatcher<Reading> reading_;
    Reading read_;
    bool filled_ = false;
};

} // namespace testrunner
