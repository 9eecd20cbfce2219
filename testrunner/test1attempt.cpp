// The window's part in keeping a run in progress on disk and continuing it after a crash.
#include "test1.h"

#include "attemptfile.h"
#include "binaryfile.h"
#include "czechcount.h"
#include "errortexts.h"
#include "examshape.h"
#include "prompter.h"
#include "runclock.h"
#include "timeline.h"
#include "ui_test1.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <ctime>

namespace testrunner {

namespace {

// Below the welcome text, above the status line and the start buttons.
const QRect ContinuePlace(76, 536, 558, 56);
const QRect StartAnewPlace(650, 536, 241, 56);
const char* const ReportFile = "TEST.DAT";

std::uint64_t reportFileSize() {
    try {
        return BinaryFile(ReportFile, BinaryFile::Mode::Read).size();
    } catch (const IoError&) {
        return 0;
    }
}

// The tenths an attempt has used by now: a class exam counts the wall clock from its start, its
// breaks aside, so that a closed program gains no time; a practice test counts only the time it
// ran.
std::int64_t usedTenths(const SavedAttempt& attempt, int breakMinutes) {
    const std::int64_t answered = attempt.answeredTenths();
    if (attempt.kind != AttemptKind::ClassExam) {
        return answered;
    }
    const std::int64_t now = std::time(nullptr);
    const std::int64_t breaks =
        attempt.sections ? attempt.sections->BreakSecondsAt(now, breakMinutes) : 0;
    const std::int64_t wall = (now - attempt.startedAt - breaks) * 10;
    return std::max(answered, wall);
}

} // namespace

void TForm1::addAttemptControls() {
    continueAttempt_ = new QPushButton(ui->Panel1);
    continueAttempt_->setObjectName("ContinueAttempt");
    continueAttempt_->setGeometry(ContinuePlace);
    attemptNote_ = new QLabel(ui->Panel1);
    attemptNote_->setObjectName("AttemptNote");
    attemptNote_->setGeometry(ContinuePlace);
    attemptNote_->setTextFormat(Qt::PlainText);
    attemptNote_->setWordWrap(true);
    startAnew_ = new QPushButton(ui->Panel1);
    startAnew_->setObjectName("StartAnew");
    startAnew_->setGeometry(StartAnewPlace);
    hideAttemptOffer();
    setTabOrder(continueAttempt_, startAnew_);
    setTabOrder(startAnew_, ui->Button1);
    connect(continueAttempt_, &QPushButton::clicked, this, [this] {
        handle(&TForm1::continueAttempt);
        followRun();
    });
    connect(startAnew_, &QPushButton::clicked, this, [this] { handle(&TForm1::startAttemptAnew); });
}

void TForm1::hideAttemptOffer() {
    for (QWidget* control :
         {static_cast<QWidget*>(continueAttempt_), static_cast<QWidget*>(attemptNote_),
          static_cast<QWidget*>(startAnew_)}) {
        control->hide();
    }
}

void TForm1::writeAttemptCaptions() {
    startAnew_->setText(localized(Text::attemptStartAnew));
    const SavedAttempt* attempt = offeredAttempt_.attempt ? &*offeredAttempt_.attempt : nullptr;
    if (offeredAttempt_.problem != AttemptProblem::None) {
        attemptNote_->setText(localized(Text::attemptCannotContinue)
                                  .arg(attemptProblemText(offeredAttempt_.problem, attempt)));
        attemptNote_->setAccessibleName(attemptNote_->text());
    } else if (attempt) {
        const int next =
            attempt->sections
                ? std::min(attempt->sections->open, attempt->sections->count - 1) *
                          (attempt->positions / attempt->sections->count) +
                      1
                : std::min<int>(static_cast<int>(attempt->answers.size()) + 1, attempt->positions);
        const QString of =
            localized(CzechTakesZe(attempt->positions) ? Text::attemptOfZe : Text::attemptOf)
                .arg(attempt->positions);
        continueAttempt_->setText(attempt->kind == AttemptKind::Practice
                                      ? localized(Text::attemptContinueUntimed).arg(next).arg(of)
                                      : localized(Text::attemptContinue)
                                            .arg(next)
                                            .arg(of)
                                            .arg(QString::fromStdString(FormatClock(
                                                usedTenths(*attempt, breakMinutes()) / 10))));
    }
}

// Looks for a run in progress once the package is open: one that can go on is offered beside
// a fresh start, one that cannot says why.
void TForm1::offerAttempt() {
    offeredAttempt_ = {};
    packageIdentity_.reset();
    if (ui->Button1->isEnabled()) {
        offeredAttempt_ = LoadAttempt(AttemptFile);
        if (offeredAttempt_.attempt) {
            const formats::ExamShape shape = formats::ExamShapeOf(package_.Header());
            try {
                offeredAttempt_.problem = CheckAttempt(*offeredAttempt_.attempt, packageIdentity(),
                                                       package_.Header().FormCount, shape.classExam,
                                                       shape.positions, options_.formIndex);
            } catch (const IoError&) {
                offeredAttempt_.problem = AttemptProblem::ChangedPackage;
            }
        }
    }
    const bool problem = offeredAttempt_.problem != AttemptProblem::None;
    continueAttempt_->setVisible(offeredAttempt_.attempt && !problem);
    attemptNote_->setVisible(problem);
    startAnew_->setVisible(offeredAttempt_.found());
    writeAttemptCaptions();
}

QString TForm1::attemptProblemText(AttemptProblem problem, const SavedAttempt* attempt) const {
    const QString file = QString::fromStdString(AttemptFile);
    switch (problem) {
    case AttemptProblem::NotAFile:
        return localized(Text::attemptNotAFile).arg(file);
    case AttemptProblem::Link:
        return localized(Text::attemptLink).arg(file);
    case AttemptProblem::Unreadable:
        return localized(Text::attemptUnreadable).arg(file);
    case AttemptProblem::OtherVersion:
        return localized(Text::attemptOtherVersion).arg(file);
    case AttemptProblem::Damaged:
        return localized(Text::attemptDamaged).arg(file);
    case AttemptProblem::OtherPackage:
        return localized(Text::attemptOtherPackage)
            .arg(attempt ? DisplayName(attempt->package.path) : QString());
    case AttemptProblem::ChangedPackage:
        return localized(Text::attemptChangedPackage);
    case AttemptProblem::OtherForm:
    case AttemptProblem::None:
        break;
    }
    return localized(Text::attemptOtherForm);
}

const PackageIdentity& TForm1::packageIdentity() {
    if (!packageIdentity_) {
        packageIdentity_ = IdentifyPackage(session_.PackagePath);
    }
    return *packageIdentity_;
}

void TForm1::startAttemptAnew() {
    try {
        DiscardAttempt(AttemptFile);
    } catch (const IoError& e) {
        prompter().error(this, windowTitle(),
                         localized(Text::attemptNotDiscarded).arg(FileErrorText(e)));
        return;
    }
    offeredAttempt_ = {};
    hideAttemptOffer();
    ui->Button1->setFocus(Qt::OtherFocusReason);
}

// The run continues where its last stored answer left it: the same form and order, the answers
// given, and the time line going on.
void TForm1::continueAttempt() {
    const SavedAttempt attempt = *offeredAttempt_.attempt;
    if (attempt.kind == AttemptKind::Practice) {
        PracticePlan plan;
        for (int p = 0; p < attempt.positions; ++p) {
            const auto at = static_cast<std::size_t>(p);
            plan.form.QuestionNumbers[at] = attempt.practice.questions[at];
            plan.form.AnswerKeys[at] = attempt.practice.keys[at];
        }
        plan.areas = attempt.practice.areas;
        practice_ = std::move(plan);
        session_.Mode = rmLearnQuestion;
    } else {
        // The form the run was taken from, not the one this start chose.
        package_.ReadPackageHeader(session_.PackagePath, static_cast<std::uint8_t>(attempt.form));
        QString status;
        if (!runnable(attempt.positions, status)) {
            showStatus(status);
            return;
        }
        session_.Mode = rmTest;
    }
    session_.QuestionCount = static_cast<std::uint8_t>(attempt.positions);
    restoreAnswers(attempt);
    restoreSections(attempt);
    attempt_ = attempt;
    offeredAttempt_ = {};
    reportWrittenBefore_ = attempt.reportSizeBefore && reportFileSize() > *attempt.reportSizeBefore;
    hideAttemptOffer();
    ui->Panel1->hide();
    ui->Dalsi->show();
    if (attempt.complete()) {
        if (practice_) {
            finishPractice();
        } else {
            EvaluateTest();
        }
        return;
    }
    ui->Otazka->show();
    showHeading();
    ConfigureReviewControls();
    ui->Dalsi->setEnabled(false);
    ShowQuestion(questionNumber(), answerKey());
    // The question on screen has used what the run used beyond its stored answers.
    session_.QuestionShownAt -= std::chrono::milliseconds(
        (usedTenths(attempt, breakMinutes()) - attempt.answeredTenths()) * 100);
    timeLine_->setNote(attempt.kind == AttemptKind::ClassExam ? Text::timeLineWallClock
                                                              : Text::timeLineProgramTime);
    resumeSections();
}

// The answers, their times and the tallies of the areas as the run had them; each answered
// question counts as shown once, as in a run without a stop.
void TForm1::restoreAnswers(const SavedAttempt& attempt) {
    session_.AreaQuestions = {};
    session_.AreaCorrect = {};
    std::fill(session_.AnswerTimes.begin(), session_.AnswerTimes.end(), 0);
    for (std::size_t p = 0; p < attempt.answers.size(); ++p) {
        session_.CurrentIndex = static_cast<std::int16_t>(p);
        session_.GivenAnswers[p] = attempt.answers[p];
        session_.AnswerTimes[p] = attempt.tenths[p];
        if (session_.Mode == rmTest) {
            seekQuestion(questionNumber());
            session_.CountQuestionShown(package_.Record().Area);
            session_.CountAnswer(answerKey(), package_.Record().Area);
        }
    }
    session_.CurrentIndex = static_cast<std::int16_t>(attempt.answers.size());
}

// A new test or practice is kept from its start; what was stored before is gone.
void TForm1::beginAttempt() {
    offeredAttempt_ = {};
    hideAttemptOffer();
    if (session_.Mode != rmTest && !practice_) {
        return; // a learning run keeps nothing to continue
    }
    SavedAttempt attempt;
    try {
        attempt.package = packageIdentity();
        DiscardAttempt(AttemptFile);
    } catch (const IoError& e) {
        if (!attemptFailureShown_) {
            attemptFailureShown_ = true;
            prompter().error(this, windowTitle(),
                             localized(Text::attemptNotKept).arg(FileErrorText(e)));
        }
        return;
    }
    attempt.positions = session_.QuestionCount;
    attempt.startedAt = std::time(nullptr);
    if (practice_) {
        attempt.kind = AttemptKind::Practice;
        for (int p = 0; p < practice_->size(); ++p) {
            const auto at = static_cast<std::size_t>(p);
            attempt.practice.questions.push_back(practice_->form.QuestionNumbers[at]);
            attempt.practice.keys.push_back(SlotBits(practice_->form.AnswerKeys[at]));
        }
        attempt.practice.areas = practice_->areas;
    } else {
        attempt.kind = package_.Header().HasFlag(formats::pfClassExam) ? AttemptKind::ClassExam
                                                                       : AttemptKind::Test;
        attempt.form = package_.FormIndex();
    }
    attempt_ = std::move(attempt);
}

// Stores the answers given so far, before the next question shows; a failure is said once and
// the run goes on.
void TForm1::keepAttempt() {
    if (!attempt_) {
        return;
    }
    // A sectioned test keeps every position: its questions are answered in any order.
    const int answered = sections_                        ? session_.QuestionCount
                         : session_.Mode == rmLearnAnswer ? session_.CurrentIndex + 1
                                                          : session_.CurrentIndex;
    if (sections_) {
        attempt_->sections =
            SectionProgress{sections_->Sections(),   sections_->Open(), sections_->AnsweredBits(),
                            sections_->MarkedBits(), breakSeconds_,     breakStartedAt_};
    }
    attempt_->answers.assign(session_.GivenAnswers.begin(),
                             session_.GivenAnswers.begin() + answered);
    attempt_->tenths.assign(session_.AnswerTimes.begin(), session_.AnswerTimes.begin() + answered);
    if (attempt_->complete()) {
        attempt_->reportSizeBefore = reportFileSize();
    }
    try {
        StoreAttempt(AttemptFile, *attempt_);
    } catch (const IoError& e) {
        // After the last answer the result follows at once: a warning then only confuses.
        if (!attemptFailureShown_ && !attempt_->complete()) {
            attemptFailureShown_ = true;
            prompter().error(this, windowTitle(),
                             localized(Text::attemptNotKept).arg(FileErrorText(e)));
        }
    }
}

// Once the report is written (or the result given up knowingly) nothing is left to continue.
void TForm1::endAttempt() {
    if (!attempt_) {
        return;
    }
    attempt_.reset();
    try {
        DiscardAttempt(AttemptFile);
    } catch (const IoError&) {
        // A stored attempt left behind is complete: continuing it writes no second report.
    }
}

} // namespace testrunner
