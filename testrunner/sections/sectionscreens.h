#pragma once

#include "session.h"

#include <QWidget>

#include <chrono>
#include <memory>

class QCheckBox;
class QListWidget;
class QPushButton;
class QTimer;

namespace testrunner {

class SectionRun;

namespace Ui {
class SectionControls;
class SectionReview;
class BreakScreen;
} // namespace Ui

// Beside a sectioned test's question: the mark for review, back to the previous question, the
// section's review and its end.
class SectionControls : public QWidget {
    Q_OBJECT

  public:
    explicit SectionControls(QWidget* window);
    ~SectionControls() override;

    void writeCaptions();
    // The state of the question on screen; the mark's change is not reported as a toggle.
    void showQuestion(bool marked, bool first);
    QCheckBox* mark() const;
    QPushButton* previous() const;
    QPushButton* review() const;
    QPushButton* end() const;

  signals:
    void markToggled(bool marked);

  private:
    std::unique_ptr<Ui::SectionControls> ui;
};

// "Přehled oddílu": each question of the open section, answered or not and marked or not; a
// click or Enter on one opens it.
class SectionReview : public QWidget {
    Q_OBJECT

  public:
    explicit SectionReview(QWidget* window);
    ~SectionReview() override;

    void writeCaptions();
    // Lists the open section of `run`, the position `current` chosen.
    void fill(const SectionRun& run, int current);
    QListWidget* questions() const;
    QPushButton* back() const;
    QPushButton* end() const;

  signals:
    void questionChosen(int position);

  private:
    std::unique_ptr<Ui::SectionReview> ui;
    int first_ = 0;
};

// The break after a section: its own countdown, which no exam clock counts, and "Pokračovat".
// It ends at zero or when the candidate goes on.
class BreakScreen : public QWidget {
    Q_OBJECT

  public:
    BreakScreen(QWidget* window, const MonotonicClock& clock);
    ~BreakScreen() override;

    void writeCaptions();
    // Shows the break after section `closed` (from 0) of `sections`, `minutes` long.
    void begin(int closed, int sections, int minutes);
    // Renews the countdown, and ends the break at zero.
    void refresh();
    QPushButton* goOn() const;

  signals:
    void finished();

  private:
    void finish();

    std::unique_ptr<Ui::BreakScreen> ui;
    const MonotonicClock& clock_;
    QTimer* timer_;
    std::chrono::steady_clock::time_point endsAt_{};
    int closed_ = 0;
    int sections_ = 0;
};

} // namespace testrunner
