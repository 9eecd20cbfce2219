// A sectioned test beside the specified flow: the question's controls, the section's review and
// end, the break and the section's time. The specified handlers show each question and evaluate
// the run; this part only decides which question comes and when a section closes.
#include "test1.h"

#include "examshape.h"
#include "prompter.h"
#include "sectionrun.h"
#include "sectionscreens.h"
#include "timeline.h"
#include "ui_test1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace testrunner {

namespace {

QString positionList(const std::vector<int>& positions) {
    if (positions.empty()) {
        return localized(Text::sectionNone);
    }
    QStringList numbers;
    for (int p : positions) {
        numbers << QString::number(p + 1);
    }
    return numbers.join(", ");
}

} // namespace

void TForm1::addSectionControls() {
    sectionControls_ = new SectionControls(this);
    sectionReview_ = new SectionReview(this);
    breakScreen_ = new BreakScreen(this, clock_);
    sectionClock_ = new QTimer(this);
    sectionClock_->setObjectName("SectionClock");
    sectionClock_->setInterval(250);
    connect(sectionClock_, &QTimer::timeout, this, [this] {
        // A message open over the window ends nothing: its step looks at the time afterwards.
        if (!QApplication::activeModalWidget()) {
            handle(&TForm1::checkSectionTime);
        }
    });

    const auto step = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, [this, handler] {
            handle(handler);
            followRun();
        });
    };
    step(sectionControls_->previous(), &TForm1::sectionPrevious);
    step(sectionControls_->review(), &TForm1::showSectionReview);
    step(sectionControls_->end(), &TForm1::endSection);
    step(sectionReview_->back(), &TForm1::backToSectionQuestion);
    step(sectionReview_->end(), &TForm1::endSection);
    connect(breakScreen_, &BreakScreen::finished, this, [this] {
        if (sectionsRunning() && ui->Dalsi->isHidden()) {
            handle(&TForm1::startNextSection);
            followRun();
        }
    });
    connect(sectionReview_, &SectionReview::questionChosen, this, [this](int position) {
        if (!sectionReview_->isHidden()) {
            chosenPosition_ = position;
            handle(&TForm1::openChosenQuestion);
            followRun();
        }
    });
    // What is stored goes with the time spent so far: a stop right after it gains none.
    connect(sectionControls_, &SectionControls::markToggled, this, [this](bool marked) {
        if (sectionsRunning()) {
            sections_->SetMarked(session_.CurrentIndex, marked);
            leaveQuestion();
            keepAttempt();
        }
    });
    // After RadioGroup1Click has taken the choice.
    connect(radioItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && sectionsRunning() && !ui->RadioGroup1->isHidden()) {
            sections_->SetAnswered(session_.CurrentIndex);
            leaveQuestion();
            keepAttempt();
        }
    });

    setTabOrder(ui->Dalsi, sectionControls_->mark());
    setTabOrder(sectionControls_->mark(), sectionControls_->previous());
    setTabOrder(sectionControls_->previous(), sectionControls_->review());
    setTabOrder(sectionControls_->review(), sectionControls_->end());
    setTabOrder(sectionControls_->end(), reviewProgress_);
}

void TForm1::writeSectionCaptions() {
    sectionControls_->writeCaptions();
    sectionReview_->writeCaptions();
    breakScreen_->writeCaptions();
    if (!sectionReview_->isHidden()) {
        sectionReview_->fill(*sections_, session_.CurrentIndex);
    }
}

bool TForm1::sectionsRunning() const {
    return sections_ && !sections_->Finished() && session_.Mode == rmTest && !runStopped_;
}

// A test of a sectioned package runs by sections once its first question shows.
void TForm1::beginSections() {
    const formats::ExamShape shape = formats::ExamShapeOf(package_.Header());
    if (runStopped_ || session_.Mode != rmTest || practice_ || !shape.Sectioned() ||
        ui->Panel1->isVisibleTo(this)) {
        return;
    }
    sections_.emplace(session_.QuestionCount, shape.sections, session_.TimeLimitMinutes);
    timeLine_->setSections(&*sections_);
    sectionClock_->start();
    showSectionQuestion();
}

int TForm1::breakMinutes() const {
    return formats::ExamShapeOf(package_.Header()).breakMinutes;
}

std::int64_t TForm1::sectionUsedTenths() const {
    return UsedTenthsOfSections(session_, clock_.now());
}

// The time on screen goes to the question shown, also that of the review opened from it; the
// question stays on screen with its clock going on.
void TForm1::leaveQuestion() {
    const auto now = clock_.now();
    auto& time = session_.AnswerTimes[static_cast<std::size_t>(session_.CurrentIndex)];
    time = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{time} + ElapsedTenths(now - session_.QuestionShownAt), 0x7fffffff));
    session_.QuestionShownAt = now;
}

void TForm1::showSectionQuestion() {
    sectionReview_->hide();
    showHeading();
    ui->Otazka->show();
    ConfigureReviewControls();
    ShowQuestion(questionNumber(), answerKey());
    showSectionControls();
    keepAttempt();
}

// The question on screen as the section has it: its answer chosen, its mark, and the controls.
void TForm1::showSectionControls() {
    const auto position = static_cast<std::size_t>(session_.CurrentIndex);
    if (sections_->Answered(session_.CurrentIndex)) {
        setSelectedSlot(session_.GivenAnswers[position]);
    }
    // An answer is not needed to go on: a question left unanswered counts as wrong.
    ui->Dalsi->setEnabled(true);
    ui->Dalsi->show();
    sectionControls_->showQuestion(sections_->Marked(session_.CurrentIndex),
                                   session_.CurrentIndex == sections_->First());
    sectionControls_->show();
    sectionControls_->raise();
}

// Whether the open section's time is over; then it has been ended.
bool TForm1::sectionTimeOver() {
    if (!sectionsRunning() || !breakScreen_->isHidden()) {
        return false;
    }
    const std::int64_t end = sections_->SectionEndTenths(session_.AnswerTimes);
    if (sectionUsedTenths() < end) {
        return false;
    }
    leaveQuestion();
    // The exam ends at its time: what the clock's step ran beyond it is not the candidate's. An
    // earlier section keeps it, and those after it have that much less, so that the minutes a
    // classroom exam was closed are never dropped.
    if (sections_->LastOpen()) {
        auto& time = session_.AnswerTimes[static_cast<std::size_t>(session_.CurrentIndex)];
        const std::int64_t beyond = UsedTenthsOfSections(session_, session_.QuestionShownAt) - end;
        time -= static_cast<std::int32_t>(std::clamp<std::int64_t>(beyond, 0, time));
    }
    const int closed = sections_->Open();
    hideSectionLayout();
    showRunState();
    prompter().information(
        this, windowTitle(),
        localized(Text::sectionTimeOver).arg(closed + 1).arg(sections_->Sections()));
    closeSection();
    return true;
}

void TForm1::checkSectionTime() {
    if (sectionTimeOver()) {
        followRun();
    }
}

void TForm1::sectionNext() {
    if (sectionTimeOver()) {
        return;
    }
    if (session_.CurrentIndex + 1 >= sections_->End()) {
        showSectionReview(); // after the section's last question its review comes
        return;
    }
    leaveQuestion();
    ++session_.CurrentIndex;
    showSectionQuestion();
}

void TForm1::sectionPrevious() {
    if (!sectionsRunning() || sectionTimeOver() || session_.CurrentIndex <= sections_->First()) {
        return;
    }
    leaveQuestion();
    --session_.CurrentIndex;
    showSectionQuestion();
}

void TForm1::hideSectionLayout() {
    for (QWidget* covered :
         {static_cast<QWidget*>(ui->Otazka), static_cast<QWidget*>(ui->Dotaz1),
          static_cast<QWidget*>(ui->Memo2), static_cast<QWidget*>(ui->Memo3),
          static_cast<QWidget*>(ui->Memo4), static_cast<QWidget*>(ui->Memo5),
          static_cast<QWidget*>(ui->RadioGroup1), static_cast<QWidget*>(ui->Image1),
          static_cast<QWidget*>(ui->Dalsi), static_cast<QWidget*>(sectionControls_)}) {
        covered->hide();
    }
    sectionReview_->hide();
}

void TForm1::hideSectionScreens() {
    for (QWidget* screen :
         {static_cast<QWidget*>(sectionControls_), static_cast<QWidget*>(sectionReview_),
          static_cast<QWidget*>(breakScreen_)}) {
        screen->hide();
    }
    sectionClock_->stop();
}

void TForm1::showSectionReview() {
    if (!sectionsRunning() || sectionTimeOver()) {
        return;
    }
    hideSectionLayout();
    sectionReview_->fill(*sections_, session_.CurrentIndex);
    sectionReview_->show();
    sectionReview_->raise();
}

void TForm1::backToSectionQuestion() {
    if (sectionsRunning() && !sectionTimeOver()) {
        leaveQuestion();
        showSectionQuestion();
    }
}

void TForm1::openChosenQuestion() {
    if (!sectionsRunning() || sectionTimeOver() || !sections_->InOpenSection(chosenPosition_)) {
        return;
    }
    leaveQuestion();
    session_.CurrentIndex = static_cast<std::int16_t>(chosenPosition_);
    showSectionQuestion();
}

// The candidate is asked first, told which questions are unanswered and marked; staying is the
// choice that loses nothing.
void TForm1::endSection() {
    if (!sectionsRunning() || sectionTimeOver()) {
        return;
    }
    const QString question = localized(Text::sectionEndConfirm)
                                 .arg(sections_->Open() + 1)
                                 .arg(sections_->Sections())
                                 .arg(positionList(sections_->Unanswered()))
                                 .arg(positionList(sections_->MarkedPositions()));
    const int choice =
        prompter().choose(this, windowTitle(), question,
                          {localized(Text::sectionStay), localized(Text::sectionEnd)}, 0);
    if (choice != 1 || sectionTimeOver()) {
        return;
    }
    leaveQuestion();
    hideSectionLayout();
    closeSection();
}

// The section on screen is closed for good; the break, the next section or the evaluation
// follows.
void TForm1::closeSection() {
    const int closed = sections_->Open();
    sections_->CloseSection();
    if (sections_->Finished()) {
        finishSections(); // which keeps the run with its unanswered questions wrong
        return;
    }
    if (breakMinutes() > 0) {
        hideSectionLayout();
        showRunState();
        breakStartedAt_ = std::time(nullptr);
        keepAttempt(); // with the break's start: a stop during it spends none of the exam
        breakScreen_->begin(closed, sections_->Sections(), breakMinutes());
        return;
    }
    keepAttempt();
    startNextSection();
}

void TForm1::startNextSection() {
    if (!sectionsRunning()) {
        return;
    }
    if (breakStartedAt_ != 0) {
        breakSeconds_ += std::max<std::int64_t>(std::time(nullptr) - breakStartedAt_, 0);
        breakStartedAt_ = 0;
    }
    breakScreen_->hide();
    session_.CurrentIndex = static_cast<std::int16_t>(sections_->First());
    showSectionQuestion(); // the exam's time goes on from the question shown
}

// An unanswered question counts as wrong: it is given a wrong slot, so that the evaluation, the
// report, the result file and the review all count it so. Each position counts once for its
// area, however often it was shown.
void TForm1::finishSections() {
    sectionClock_->stop();
    timeLine_->setSections(nullptr);
    hideSectionLayout();
    session_.AreaQuestions = {};
    session_.AreaCorrect = {};
    for (int p = 0; p < session_.QuestionCount; ++p) {
        session_.CurrentIndex = static_cast<std::int16_t>(p);
        const auto at = static_cast<std::size_t>(p);
        if (!sections_->Answered(p)) {
            session_.GivenAnswers[at] = static_cast<std::uint8_t>((answerKey() + 1) & 3);
        }
        seekQuestion(questionNumber());
        session_.CountQuestionShown(package_.Record().Area);
        session_.CountAnswer(answerKey(), package_.Record().Area);
    }
    session_.CurrentIndex = session_.QuestionCount;
    // The summary stands in the question's fields, which the section's screens covered.
    for (QWidget* field : {static_cast<QWidget*>(ui->Dotaz1), static_cast<QWidget*>(ui->Memo2),
                           static_cast<QWidget*>(ui->Memo3)}) {
        field->show();
    }
    ui->Dalsi->show();
    ui->Dalsi->setEnabled(true);
    keepAttempt();
    EvaluateTest();
}

// The review after a sectioned test shows a question left unanswered as such, not the wrong
// slot it was scored with.
void TForm1::showUnansweredInReview() {
    if (!sections_ || !sections_->Finished() || session_.Mode != rmReview ||
        session_.CurrentIndex < 0 || sections_->Answered(session_.CurrentIndex) || runStopped_) {
        return;
    }
    ui->Memo4->setPlainText(localized(Text::sectionNoAnswer));
    ui->Memo5->clear();
    ui->Memo5->hide();
}

// A stored sectioned test goes on at the first question of its open section; a break that was
// in progress is over.
void TForm1::restoreSections(const SavedAttempt& attempt) {
    if (!attempt.sections || practice_) {
        return;
    }
    const SectionProgress& stored = *attempt.sections;
    sections_.emplace(attempt.positions, stored.count, session_.TimeLimitMinutes);
    if (!sections_->Restore(stored.open, stored.answered, stored.marked)) {
        sections_.reset();
        throw std::runtime_error(
            localized(Text::attemptDamaged).arg(QString::fromStdString(AttemptFile)).toStdString());
    }
    breakSeconds_ = stored.BreakSecondsAt(std::time(nullptr), breakMinutes());
    breakStartedAt_ = 0;
    if (!sections_->Finished()) {
        session_.CurrentIndex = static_cast<std::int16_t>(sections_->First());
    }
}

void TForm1::resumeSections() {
    if (!sectionsRunning()) {
        return;
    }
    timeLine_->setSections(&*sections_);
    sectionClock_->start();
    showSectionControls();
}

} // namespace testrunner
