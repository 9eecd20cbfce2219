#pragma once

#include "localizedforms.h"
#include "package.h"
#include "session.h"
#include "texts.h"

#include <QString>

#include <memory>
#include <optional>

class QButtonGroup;
class QPlainTextEdit;
class QTimer;
class QWidget;

namespace testrunner {

namespace Ui {
class TForm1;
}

struct StartOptions {
    QString packagePath;          // empty: ask for one when start-up runs
    std::optional<int> formIndex; // empty: a form chosen at random
    std::uint8_t scrambleKey = DefaultScrambleKey;
    int startDelayMs = 1000; // the deferred start-up; tests shorten it
};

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
    const Package& package() const { return package_; }

    static const MonotonicClock& defaultClock();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void StartTimer();
    void PrepareSession(const QString& path);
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

    void stepTest();
    void stepReview();
    void stepLearnAnswer();
    void showQuestionText();
    void showPicture();
    void showHeading();
    void showSummary();
    void showWelcomeText(Text text);
    void writeCaptions();
    int selectedSlot() const;
    void setSelectedSlot(int slot);
    std::int32_t questionNumber() const;
    std::uint8_t answerKey() const;

    std::unique_ptr<Ui::TForm1> ui;
    QTimer* Start = nullptr;
    QButtonGroup* radioItems = nullptr;
    StartOptions options_;
    const MonotonicClock& clock_;
    TestSession session_;
    Package package_;
    TestResults results_;
};

} // namespace testrunner
