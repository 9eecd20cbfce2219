/*
 * Drives the main window through whole test runs by simulated clicks and a controllable clock,
 * then checks the session's state, the summary's labels, the TEST.DAT report and what the prompter
 * recorded. The fixture sets the date locale to Czech around each test, so the report's first line
 * can be compared with a date built the same way. A helper answers each position either rightly or
 * one slot off. The runs cover a short test by mouse with its review, tallies per area, a report
 * that cannot be written, and a learning run that ends the program.
 */
#include "harness.h"
#include "texts.h"

#include <QTest>

#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

class RunFlow : public WindowTest {
  protected:
    // Dates follow the user's settings for dates; the Czech short date is day.month.year.
    void SetUp() override {
        WindowTest::SetUp();
        // LC_ALL would override LC_TIME, so it is removed before LC_TIME is set.
        unsetenv("LC_ALL");
        setenv("LC_TIME", "cs_CZ.UTF-8", 1);
    }
    void TearDown() override {
        // The locale variable is removed before the base teardown, so later tests do not inherit
        // it.
        unsetenv("LC_TIME");
        WindowTest::TearDown();
    }

    static std::string CzechDateToday() {
        const std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        // tm_mon counts from 0 and tm_year from 1900, and nothing is zero-padded: tm_mday 5 and
        // tm_mon 2 give "5.3." followed by the year.
        return std::to_string(today.tm_mday) + "." + std::to_string(today.tm_mon + 1) + "." +
               std::to_string(today.tm_year + 1900);
    }

    // Answers every position of a test: right where `right(p)` says so, else one slot off.
    template <typename Right> void answerAll(Right right) {
        const formats::TestForm& form = window->package().Form();
        for (int p = 0; p < window->session().QuestionCount; ++p) {
            const int key = form.AnswerKeys[static_cast<std::size_t>(p)];
            // Before each answer is chosen the next button must be disabled; the streamed position
            // names the failing step.
            EXPECT_FALSE(button("Dalsi")->isEnabled()) << p;
            // The wrong slot wraps within 0 to 3: a key of 3 gives slot 0.
            answerAndNext(right(p) ? key : (key + 1) % 4);
        }
    }
};

TEST_F(RunFlow, AWholeTestByMouseEndsOnTheSummaryAndReviewsFromTheFirstQuestion) {
    startOn(SimplePackage(formats::pfShortTest, 0, 7, 150));
    clickButton("Button1");
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(text("Otazka"), "Otázka 1:");

    // The last choice counts, and clicking an answer's text chooses its slot.
    const int key0 = window->package().Form().AnswerKeys[0];
    // A wrong slot is chosen first, so the later click on the key's text must replace it.
    chooseSlot((key0 + 1) % 4);
    EXPECT_TRUE(button("Dalsi")->isEnabled());
    clickAnswerText(key0);
    EXPECT_TRUE(
        control<QRadioButton>(QByteArray("RadioItem" + QByteArray::number(key0)).constData())
            ->isChecked());
    // 12360 ms is stored as 124, tenths of a second rounded, and reviewed later as " 12.4 s".
    clock.advance(std::chrono::milliseconds(12360));
    clickButton("Dalsi");
    EXPECT_EQ(window->session().GivenAnswers[0], key0);
    EXPECT_EQ(window->session().AnswerTimes[0], 124);
    EXPECT_EQ(text("Otazka"), "Otázka 2:");

    // 1 + 107 right of 150: 72 %, over 12.4 s + 149 s.
    const formats::TestForm& form = window->package().Form();
    for (int p = 1; p < 150; ++p) {
        const int key = form.AnswerKeys[static_cast<std::size_t>(p)];
        // (key + 2) % 4 is always a slot other than the key; positions 108 to 149 are answered
        // wrongly.
        answerAndNext(p <= 107 ? key : (key + 2) % 4);
    }
    EXPECT_EQ(window->session().Mode, rmReview);
    // An index of -1 stands for the summary screen.
    EXPECT_EQ(window->session().CurrentIndex, -1);
    EXPECT_FALSE(visible("Otazka"));
    EXPECT_EQ(text("Dotaz1"), "Závěrečný výsledek");
    EXPECT_EQ(text("Memo2"), "72% správných odpovědí");
    // 12.36 s + 149 s = 161.36 s, which is 2.69 minutes, shown rounded to one decimal.
    EXPECT_EQ(text("Memo3"), "Spotřebováno      2.7 minut");
    EXPECT_EQ(text("Hura"), "Splnil jste kritéria testu");
    EXPECT_EQ(control<QLabel>("Hura")->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(text("Vysvetleni"), "V souboru TEST.DAT najdete podrobné výsledky testu Vašich "
                                  "znalostí.Správně. Stiskněte Další.");
    EXPECT_EQ(text("Cas"), "Cas");
    EXPECT_TRUE(button("Dalsi")->isEnabled());

    const std::string report = ReadBytes(dir.file("TEST.DAT"));
    // Only the report's first line, up to its CRLF, carries the date.
    EXPECT_EQ(report.substr(0, report.find("\r\n")), "Test vykonán dne: " + CzechDateToday());
    // This package writes no result file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("RESULT.DAT")));

    // A click on an answer field of the summary records nothing.
    clickAnswerText(3);
    EXPECT_EQ(window->session().GivenAnswers[0], key0);

    clickButton("Dalsi");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_TRUE(visible("Otazka"));
    EXPECT_TRUE(visible("Hura"));
    EXPECT_EQ(text("Hura"), "Správně. Stiskněte Další.");
    EXPECT_EQ(text("Cas"), " 12.4 s");
    // 149 presses step the review from question 1 through question 150.
    for (int p = 1; p < 150; ++p) {
        clickButton("Dalsi");
    }
    EXPECT_EQ(text("Otazka"), "Otázka 150:");
    EXPECT_TRUE(visible("LabelSp"));
    clickButton("Dalsi");
    EXPECT_EQ(window->session().CurrentIndex, -1);
    EXPECT_EQ(text("Dotaz1"), "Závěrečný výsledek");
    // After the summary, the review starts again at question 1.
    clickButton("Dalsi");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(RunFlow, CorrectAnswersAreCountedByTheAreaOfTheQuestionShown) {
    startOn(SimplePackage(0, 0, 3, 170)); // areas 1, 2, 3 in turn
    clickButton("Button1");
    // Areas follow the position mod 3, so only position 0 is right in area 1, every position of
    // area 2 is right, and none of area 3 is.
    answerAll([](int p) { return p % 3 == 1 || p == 0; });
    formats::AreaTallies questions{}, correct{};
    // 170 positions split 57, 57 and 56; area 1's 1 of 57 truncates to 1 %.
    questions[1] = 57;
    questions[2] = 57;
    questions[3] = 56;
    correct[1] = 1;
    correct[2] = 57;
    EXPECT_EQ(window->session().AreaQuestions, questions);
    EXPECT_EQ(window->session().AreaCorrect, correct);
    EXPECT_EQ(
        ReadBytes(dir.file("TEST.DAT")).substr(ReadBytes(dir.file("TEST.DAT")).find("Kapitola")),
        "Kapitola 1-3: 1%\r\nKapitola 4: 100%\r\nKapitola 5: 0%\r\n");
    EXPECT_EQ(text("Hura"), "Nesplnil jste kritéria testu");
    EXPECT_EQ(control<QLabel>("Hura")->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(RunFlow, AReportThatCannotBeWrittenIsShownAfterTheSummary) {
    // A directory standing at the report's path makes writing TEST.DAT fail.
    std::filesystem::create_directory(dir.file("TEST.DAT"));
    startOn(SimplePackage(formats::pfShortTest, 0, 5, 150));
    clickButton("Button1");
    answerAll([](int) { return true; });
    EXPECT_EQ(prompter.errors(), QStringList{"TEST.DAT: Přístup odepřen"});
    EXPECT_EQ(window->session().Mode, rmReview);
    EXPECT_EQ(text("Memo2"), "100% správných odpovědí");
    clickButton("Dalsi");
    // After the error the review still opens at the first record's question.
    EXPECT_EQ(text("Dotaz1"), "r0 question");
}

TEST_F(RunFlow, ALearningRunEndsAfterItsLastFeedback) {
    startOn(SimplePackage(0, 0, 4, 170));
    // Button4 starts a learning run, in which each question is followed by its feedback.
    clickButton("Button4");
    for (int p = 0; p < 170; ++p) {
        EXPECT_EQ(window->session().Mode, rmLearnQuestion);
        answerAndNext(p % 4);
        EXPECT_EQ(window->session().Mode, rmLearnAnswer);
        EXPECT_TRUE(prompter.exitCodes.empty());
        clickButton("Dalsi");
    }
    EXPECT_EQ(prompter.informations(),
              QStringList{"V souboru TEST.DAT najdete podrobné výsledky testu Vašich znalostí."});
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
    // A learning run writes no report and tallies no area.
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT")));
    EXPECT_EQ(window->session().AreaCorrect, formats::AreaTallies{});
}

} // namespace
