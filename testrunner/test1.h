#pragma once

#include "attemptfile.h"
#include "ioerror.h"
#include "localizedforms.h"
#include "package.h"
#include "practiceplan.h"
#include "reportreader.h"
#include "sectionrun.h"
#include "session.h"
#include "startoptions.h"
#include "texts.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <set>

class QButtonGroup;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace testrunner {

class BreakScreen;
class SectionControls;
class SectionReview;
class TimeLine;
enum class Screen;
struct PracticeOffer;

namespace Ui {
class TForm1;
}

// The test runner's window: the welcome panel, the question and feedback layouts and the
// summary screen. Its handlers do the steps in order; formats and arithmetic live below it.
class TForm1 : public TLocalizedForm {
    Q_OBJECT

  public:
    explicit TForm1(StartOptions options, const MonotonicClock& clock = defaultClock(),
                    QWidget* parent = nullptr);
    ~TForm1() override;

    void RefreshCaptions() override;

    const TestSession& session() const { return session_; }
    const formats::Package& package() const { return package_; }

    static const MonotonicClock& defaultClock();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void StartTimer();
    void PrepareSession(const std::string& path);
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void RadioGroup1Click();
    void DalsiClick();
    void StartRun();
    void RecordAnswerTime();
    void ShowQuestion(std::int32_t number, std::uint8_t key);
    void ShowQuestionFeedback(std::int32_t number, std::uint8_t key);
    void ConfigureReviewControls();
    void EvaluateTest();
    void WriteResultFiles(const TestResults& results);

    // Runs a handler so that no error leaves it into the toolkit: it goes to the error box.
    void handle(void (TForm1::*handler)());
    std::optional<QString> missingFile(const std::string& path, QString& status) const;
    bool openPackage(const std::string& path, QString& status, std::optional<QString>& errorBox);
    bool runnable(int positions, QString& status);
    void stepTest();
    void stepReview();
    void stepLearnAnswer();
    void seekQuestion(std::int32_t number);
    void showQuestionText();
    void showPicture();
    void showHeading();
    void showSummary();
    void rememberSummaryLook();
    void restoreSummaryLook();
    void stopRun(const QString& message);
    // The path the result was saved at; empty when the student gave it up.
    std::optional<std::string> writeResultFile(const TestResults& results,
                                               const std::string& dateText);
    void showWelcomeText(Text text);
    // The red line above the start buttons; a long one wraps upwards over the welcome text.
    void showStatus(const QString& status);
    void writeCaptions();
    int selectedSlot() const;
    void setSelectedSlot(int slot);
    std::int32_t questionNumber() const;
    std::uint8_t answerKey() const;

    // Beside the specified flow: the keys, the time line, the progress buttons, the names for
    // screen readers and the practice run. They follow the run after each handler.
    void addCompanionControls();
    void writeCompanionCaptions();
    void showRunState();
    void followRun();
    void afterStartup();
    Screen currentScreen() const;
    const formats::TestForm& runForm() const;
    void showProgress();
    // A practice run of the package's records of these areas: in this window before a run,
    // else in the program started again. Never on a class exam.
    void requestPractice(const std::set<int>& areas, int limit);
    PracticeOffer practiceOffer(const ReportHistory& history) const;
    void startRequestedPractice();
    bool practiceEnds() const;
    void finishPractice();

    // The run in progress kept on disk, so that a crash or a closed window loses no answer; the
    // welcome panel offers to continue it (test1attempt.cpp).
    void addAttemptControls();
    void writeAttemptCaptions();
    void hideAttemptOffer();
    void offerAttempt();
    void continueAttempt();
    void startAttemptAnew();
    void beginAttempt();
    void keepAttempt();
    void endAttempt();
    void restoreAnswers(const SavedAttempt& attempt);
    QString attemptProblemText(AttemptProblem problem, const SavedAttempt* attempt) const;
    const PackageIdentity& packageIdentity();

    // What the summary screen shows of the last question; the review changes it, and a summary
    // shown again after the review must look as the first did.
    struct SummaryLook {
        int questionSize = 0;
        std::array<int, 4> answerSizes{};
        QString timeText;
    };

    // A sectioned test: the section's questions in any order, marks, the section's review, its
    // end, the break after it and the section's time (test1sections.cpp).
    void addSectionControls();
    void writeSectionCaptions();
    bool sectionsRunning() const;
    void beginSections();
    std::int64_t sectionUsedTenths() const;
    int breakMinutes() const; // of the package's shape
    void leaveQuestion();
    void showSectionQuestion();
    bool sectionTimeOver();
    void checkSectionTime();
    void sectionNext();
    void sectionPrevious();
    void hideSectionLayout();
    void hideSectionScreens();
    void showSectionReview();
    void backToSectionQuestion();
    void openChosenQuestion();
    void endSection();
    void closeSection();
    void startNextSection();
    void finishSections();
    void showUnansweredInReview();
    void restoreSections(const SavedAttempt& attempt);
    void resumeSections();
    void showSectionControls();

    std::unique_ptr<Ui::TForm1> ui;
    std::array<QPlainTextEdit*, 4> answerFields{}; // Memo2 to Memo5, display slots 0 to 3
    QTimer* Start = nullptr;
    QButtonGroup* radioItems = nullptr;
    StartOptions options_;
    const MonotonicClock& clock_;
    TestSession session_;
    formats::Package package_;
    TestResults results_;
    SummaryLook summaryLook_;
    bool runStopped_ = false;
    int pictureReportedAt_ = -1; // the position whose picture problem was last shown

    TimeLine* timeLine_ = nullptr;
    QPushButton* welcomeProgress_ = nullptr; // on the welcome panel
    QPushButton* reviewProgress_ = nullptr;  // on the summary screen and in the review
    struct PracticeRequest {
        std::set<int> areas;
        int limit = DefaultPracticeQuestions;
    };
    std::optional<PracticeRequest> practiceRequest_;
    std::optional<PracticePlan> practice_;

    std::optional<PackageIdentity> packageIdentity_;
    StoredAttempt offeredAttempt_;        // found at the start, until a run begins
    std::optional<SavedAttempt> attempt_; // the run being kept
    bool attemptFailureShown_ = false;
    bool reportWrittenBefore_ = false; // by the run continued, before it stopped
    QLabel* attemptNote_ = nullptr;
    QPushButton* continueAttempt_ = nullptr;
    QPushButton* startAnew_ = nullptr;

    std::optional<SectionRun> sections_;
    SectionControls* sectionControls_ = nullptr;
    SectionReview* sectionReview_ = nullptr;
    BreakScreen* breakScreen_ = nullptr;
    QTimer* sectionClock_ = nullptr;
    int chosenPosition_ = 0; // in the section's review
    // Wall-clock seconds of the breaks taken, which a class exam's clock leaves out.
    std::int64_t breakSeconds_ = 0;
    std::int64_t breakStartedAt_ = 0; // while a break is on
};

} // namespace testrunner
