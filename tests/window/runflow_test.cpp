#include "harness.h"
#include "texts.h"

#include <QDate>
#include <QLocale>
#include <QTest>

#include <filesystem>

namespace {

class RunFlow : public WindowTest {
  protected:
    // Answers every position of a test: right where `right(p)` says so, else one slot off.
    template <typename Right> void answerAll(Right right) {
        const TestForm& form = window->package().Form();
        for (int p = 0; p < window->session().QuestionCount; ++p) {
            const int key = form.AnswerKeys[static_cast<std::size_t>(p)];
            EXPECT_FALSE(button("Dalsi")->isEnabled()) << p;
            answerAndNext(right(p) ? key : (key + 1) % 4);
        }
    }
};

TEST_F(RunFlow, AWholeTestByMouseEndsOnTheSummaryAndReviewsFromTheFirstQuestion) {
    startOn(SimplePackage(pfShortTest, 0, 7, 150));
    clickButton("Button1");
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(text("Otazka"), "Otázka 1:");

    // The last choice counts, and clicking an answer's text chooses its slot.
    const int key0 = window->package().Form().AnswerKeys[0];
    chooseSlot((key0 + 1) % 4);
    EXPECT_TRUE(button("Dalsi")->isEnabled());
    clickAnswerText(key0);
    EXPECT_TRUE(
        control<QRadioButton>(QByteArray("RadioItem" + QByteArray::number(key0)).constData())
            ->isChecked());
    clock.advance(std::chrono::milliseconds(12360));
    clickButton("Dalsi");
    EXPECT_EQ(window->session().GivenAnswers[0], key0);
    EXPECT_EQ(window->session().AnswerTimes[0], 124);
    EXPECT_EQ(text("Otazka"), "Otázka 2:");

    // 1 + 107 right of 150: 72 %, over 12.4 s + 149 s.
    const TestForm& form = window->package().Form();
    for (int p = 1; p < 150; ++p) {
        const int key = form.AnswerKeys[static_cast<std::size_t>(p)];
        answerAndNext(p <= 107 ? key : (key + 2) % 4);
    }
    EXPECT_EQ(window->session().Mode, rmReview);
    EXPECT_EQ(window->session().CurrentIndex, -1);
    EXPECT_FALSE(visible("Otazka"));
    EXPECT_EQ(text("Dotaz1"), localized(Text::text7));
    EXPECT_EQ(text("Memo2"), "72" + localized(Text::text8));
    EXPECT_EQ(text("Memo3"), localized(Text::text9) + "     2.7" + localized(Text::text10));
    EXPECT_EQ(text("Hura"), localized(Text::text5));
    EXPECT_EQ(control<QLabel>("Hura")->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(text("Vysvetleni"), localized(Text::text11) + localized(Text::text12));
    EXPECT_EQ(text("Cas"), "Cas");
    EXPECT_TRUE(button("Dalsi")->isEnabled());

    const std::string report = ReadBytes(dir.file("TEST.DAT"));
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    EXPECT_EQ(report.substr(0, report.find("\r\n")), ("Test vykonán dne: " + date).toStdString());
    EXPECT_FALSE(std::filesystem::exists(dir.file("RESULT.DAT")));

    // A click on an answer field of the summary records nothing.
    clickAnswerText(3);
    EXPECT_EQ(window->session().GivenAnswers[0], key0);

    clickButton("Dalsi");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_TRUE(visible("Otazka"));
    EXPECT_TRUE(visible("Hura"));
    EXPECT_EQ(text("Hura"), localized(Text::text12));
    EXPECT_EQ(text("Cas"), " 12.4 s");
    for (int p = 1; p < 150; ++p) {
        clickButton("Dalsi");
    }
    EXPECT_EQ(text("Otazka"), "Otázka 150:");
    EXPECT_TRUE(visible("LabelSp"));
    clickButton("Dalsi");
    EXPECT_EQ(window->session().CurrentIndex, -1);
    EXPECT_EQ(text("Dotaz1"), localized(Text::text7));
    clickButton("Dalsi");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(RunFlow, CorrectAnswersAreCountedByTheAreaOfTheQuestionShown) {
    startOn(SimplePackage(0, 0, 3, 170)); // areas 1, 2, 3 in turn
    clickButton("Button1");
    answerAll([](int p) { return p % 3 == 1 || p == 0; });
    AreaTallies questions{}, correct{};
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
    EXPECT_EQ(text("Hura"), localized(Text::text6));
    EXPECT_EQ(control<QLabel>("Hura")->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(RunFlow, AReportThatCannotBeWrittenIsShownAfterTheSummary) {
    std::filesystem::create_directory(dir.file("TEST.DAT"));
    startOn(SimplePackage(pfShortTest | pfClassExam, 0, 5, 50));
    clickButton("Button1");
    answerAll([](int) { return true; });
    EXPECT_EQ(prompter.errors(), QStringList{"Access denied"});
    EXPECT_EQ(window->session().Mode, rmReview);
    EXPECT_EQ(text("Memo2"), "100" + localized(Text::text8));
    EXPECT_FALSE(std::filesystem::exists(dir.file("RESULT.DAT")));
    clickButton("Dalsi");
    EXPECT_EQ(text("Dotaz1"), "r0 question");
}

TEST_F(RunFlow, ALearningRunEndsAfterItsLastFeedback) {
    startOn(SimplePackage(0, 0, 4, 170));
    clickButton("Button4");
    for (int p = 0; p < 170; ++p) {
        EXPECT_EQ(window->session().Mode, rmLearnQuestion);
        answerAndNext(p % 4);
        EXPECT_EQ(window->session().Mode, rmLearnAnswer);
        EXPECT_TRUE(prompter.exitCodes.empty());
        clickButton("Dalsi");
    }
    EXPECT_EQ(prompter.informations(), QStringList{localized(Text::text11)});
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT")));
    EXPECT_EQ(window->session().AreaCorrect, AreaTallies{});
}

} // namespace
