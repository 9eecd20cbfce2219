/*
 * Three widgets for a sectioned test, each built from its Designer form and hidden at first.
 * SectionControls carries the mark, previous, review and end-section controls, and SectionReview
 * lists the open section's questions and emits questionChosen with a position in the whole test.
 * BreakScreen counts a break down on a MonotonicClock and emits finished once. Each widget's
 * writeCaptions sets its texts in the interface language, and setCaption gives a button one
 * QShortcut that clicks it. SectionReview::fill reads a SectionRun, so it must run again whenever
 * that run changes before the list is shown.
 */
#include "sectionscreens.h"

#include "sectionrun.h"
#include "texts.h"
#include "ui_breakscreen.h"
#include "ui_sectioncontrols.h"
#include "ui_sectionreview.h"

#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>

namespace testrunner {

namespace {

// Right of "Další", where the feedback shows the answer time; and under the heading's line,
// which keeps the time line in view.
const QPoint ControlsPlace(800, 472);
const QPoint ReviewPlace(0, 60);

// The captions stay as they are: the keys are shortcuts, named in the tooltips. A key presses
// its control at once, where a button's own shortcut would press it a moment later and move the
// focus off the answer.
void setCaption(QAbstractButton* button, Text caption, Text key) {
    button->setText(localized(caption));
    // A shortcut made by an earlier call is reused and only its key changes, so writeCaptions can
    // run again without stacking shortcuts.
    auto* shortcut = button->findChild<QShortcut*>();
    if (!shortcut) {
        shortcut = new QShortcut(button);
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            // A hidden or disabled button ignores its key, so the key of a screen out of view does
            // nothing.
            if (button->isVisible() && button->isEnabled()) {
                button->click();
            }
        });
    }
    shortcut->setKey(QKeySequence(localized(key)));
    // The tooltip shows the key in the platform's native notation.
    button->setToolTip(shortcut->key().toString(QKeySequence::NativeText));
}

QString reviewItemText(const SectionRun& run, int position) {
    // Example: an answered, marked position 3 becomes sectionReviewItem with 4 and the answered
    // and marked texts joined by a comma.
    QStringList states{
        localized(run.Answered(position) ? Text::sectionAnswered : Text::sectionUnanswered)};
    if (run.Marked(position)) {
        states << localized(Text::sectionMarked);
    }
    return localized(Text::sectionReviewItem).arg(position + 1).arg(states.join(", "));
}

} // namespace

SectionControls::SectionControls(QWidget* window)
    : QWidget(window), ui(std::make_unique<Ui::SectionControls>()) {
    ui->setupUi(this);
    setObjectName("SectionControls");
    move(ControlsPlace);
    // Only the student's toggles reach markToggled, because showQuestion blocks the signal when it
    // sets the box.
    connect(ui->MarkForReview, &QCheckBox::toggled, this, &SectionControls::markToggled);
    hide();
}

SectionControls::~SectionControls() = default;

void SectionControls::writeCaptions() {
    setCaption(ui->MarkForReview, Text::sectionMark, Text::sectionMarkKey);
    setCaption(ui->PreviousQuestion, Text::sectionPrevious, Text::sectionPreviousKey);
    setCaption(ui->OpenSectionReview, Text::sectionReview, Text::sectionReviewKey);
    setCaption(ui->EndSection, Text::sectionEnd, Text::sectionEndKey);
}

void SectionControls::showQuestion(bool marked, bool first) {
    // Without the blocker, setting the box for a newly shown question would emit toggled as if the
    // student had marked it.
    const QSignalBlocker quiet(ui->MarkForReview);
    ui->MarkForReview->setChecked(marked);
    ui->PreviousQuestion->setEnabled(!first);
}

QCheckBox* SectionControls::mark() const {
    return ui->MarkForReview;
}
QPushButton* SectionControls::previous() const {
    return ui->PreviousQuestion;
}
QPushButton* SectionControls::review() const {
    return ui->OpenSectionReview;
}
QPushButton* SectionControls::end() const {
    return ui->EndSection;
}

SectionReview::SectionReview(QWidget* window)
    : QWidget(window), ui(std::make_unique<Ui::SectionReview>()) {
    ui->setupUi(this);
    setObjectName("SectionReview");
    move(ReviewPlace);
    // Enter opens the question chosen, as a click does.
    connect(ui->ReviewQuestions, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The row is offset by first_, so row 2 of a section starting at position 20 emits 22.
        emit questionChosen(first_ + ui->ReviewQuestions->row(item));
    });
    connect(ui->ReviewQuestions, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        emit questionChosen(first_ + ui->ReviewQuestions->row(item));
    });
    hide();
}

SectionReview::~SectionReview() = default;

void SectionReview::writeCaptions() {
    setCaption(ui->BackToQuestion, Text::sectionBack, Text::sectionBackKey);
    setCaption(ui->ReviewEndSection, Text::sectionEnd, Text::sectionEndKey);
    ui->ReviewQuestions->setAccessibleName(localized(Text::sectionReviewList));
}

void SectionReview::fill(const SectionRun& run, int current) {
    // first_ is kept for the item handlers, which turn rows back into positions.
    first_ = run.First();
    // The title gets the section number counted from 1, the section count, and the counts of
    // unanswered and marked questions.
    ui->ReviewTitle->setText(localized(Text::sectionReviewTitle)
                                 .arg(run.Open() + 1)
                                 .arg(run.Sections())
                                 .arg(run.Unanswered().size())
                                 .arg(run.MarkedPositions().size()));
    ui->ReviewTitle->setAccessibleName(ui->ReviewTitle->text());
    QListWidget* list = ui->ReviewQuestions;
    list->clear();
    for (int p = run.First(); p < run.End(); ++p) {
        auto* item = new QListWidgetItem(reviewItemText(run, p), list);
        // Unanswered or marked questions are bold so they stand out in the list.
        if (!run.Answered(p) || run.Marked(p)) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
    // current is clamped into the list, so a position outside the open section selects the nearest
    // end row.
    list->setCurrentRow(std::clamp(current - first_, 0, list->count() - 1));
    list->doItemsLayout(); // laid out in the grid's columns while still hidden
}

QListWidget* SectionReview::questions() const {
    return ui->ReviewQuestions;
}
QPushButton* SectionReview::back() const {
    return ui->BackToQuestion;
}
QPushButton* SectionReview::end() const {
    return ui->ReviewEndSection;
}

BreakScreen::BreakScreen(QWidget* window, const MonotonicClock& clock)
    : QWidget(window), ui(std::make_unique<Ui::BreakScreen>()), clock_(clock),
      timer_(new QTimer(this)) {
    ui->setupUi(this);
    setObjectName("BreakScreen");
    timer_->setObjectName("BreakTimer");
    // Four ticks a second keep the shown seconds within a quarter second of the clock.
    timer_->setInterval(250);
    connect(timer_, &QTimer::timeout, this, &BreakScreen::refresh);
    connect(ui->ContinueAfterBreak, &QPushButton::clicked, this, &BreakScreen::finish);
    hide();
}

BreakScreen::~BreakScreen() = default;

void BreakScreen::writeCaptions() {
    ui->ContinueAfterBreak->setText(localized(Text::breakContinue));
    // The note needs a section count, so it is written only once sections_ is positive; for closed
    // 0 of 3 sections it gets 1, 3 and 2.
    if (sections_ > 0) {
        ui->BreakNote->setText(
            localized(Text::breakNote).arg(closed_ + 1).arg(sections_).arg(closed_ + 2));
        ui->BreakNote->setAccessibleName(ui->BreakNote->text());
    }
}

void BreakScreen::begin(int closed, int sections, int minutes) {
    closed_ = closed;
    sections_ = sections;
    // The end is fixed on the clock, so the countdown follows elapsed time rather than the number
    // of timer ticks.
    endsAt_ = clock_.now() + std::chrono::minutes(minutes);
    writeCaptions();
    show();
    raise();
    // Calling refresh at once shows the time without waiting for the first tick.
    timer_->start();
    refresh();
}

void BreakScreen::refresh() {
    // A tick still queued after the screen is hidden does nothing.
    if (isHidden()) {
        return;
    }
    // Rounding up shows 0:00 only when the break is over; 61.2 seconds left shows as 1:02.
    const auto left = std::chrono::ceil<std::chrono::seconds>(endsAt_ - clock_.now()).count();
    ui->BreakLeft->setText(
        localized(Text::breakLeft).arg(QString::fromStdString(FormatMinutesSeconds(left))));
    ui->BreakLeft->setAccessibleName(ui->BreakLeft->text());
    // Reaching zero ends the break just as the continue button does.
    if (left <= 0) {
        finish();
    }
}

QPushButton* BreakScreen::goOn() const {
    return ui->ContinueAfterBreak;
}

void BreakScreen::finish() {
    // The hidden check lets only the first of the button and the countdown act, so finished is
    // emitted once per break.
    if (isHidden()) {
        return;
    }
    timer_->stop();
    hide();
    emit finished();
}

} // namespace testrunner
