#include "harness.h"

#include <QImage>
#include <QTest>

#include <filesystem>

namespace {

class Review : public WindowTest {
  protected:
    // A 150-question test over seven records; the answers of `right` positions are correct.
    template <typename Right> void takeTest(formats::PackageContents contents, Right right) {
        startOn(contents);
        clickButton("Button1");
        const formats::TestForm& form = window->package().Form();
        for (int p = 0; p < window->session().QuestionCount; ++p) {
            const int key = form.AnswerKeys[static_cast<std::size_t>(p)];
            answerAndNext(right(p) ? key : (key + 1) % 4);
        }
    }

    QColor banner() const { return control<QLabel>("Hura")->palette().color(QPalette::Window); }
};

TEST_F(Review, AfterAFailedTestARightAnswerGetsTheGreenBanner) {
    takeTest(SimplePackage(formats::pfShortTest, 0, 7, 150), [](int p) { return p == 0; });
    EXPECT_EQ(text("Hura"), "Nesplnil jste kritéria testu");
    EXPECT_EQ(banner(), QColor(255, 0, 0));

    clickButton("Dalsi");
    EXPECT_TRUE(visible("Hura"));
    EXPECT_EQ(text("Hura"), "Správně. Stiskněte Další.");
    EXPECT_EQ(banner(), QColor(0, 128, 0));
    clickButton("Dalsi");
    EXPECT_FALSE(visible("Hura"));
    EXPECT_TRUE(visible("LabelSp"));
}

TEST_F(Review, TheSummaryShownAgainAfterTheReviewLooksAsTheFirstTime) {
    formats::PackageContents contents = SimplePackage(formats::pfShortTest, 0, 7, 150);
    // The last position asks record 149 % 7 = 2: long reasons size its review fields otherwise.
    for (auto& reason : contents.records[2].Reasons) {
        reason = std::string(150, 'd');
    }
    contents.records[5].Question = std::string(300, 'q');
    takeTest(contents, [](int p) { return p % 2 == 0; }); // position 149 answered wrong
    QTest::qWait(20);
    const QImage first = window->grab().toImage();
    EXPECT_EQ(text("Cas"), "Cas");

    for (int p = 0; p < 150; ++p) {
        clickButton("Dalsi");
    }
    EXPECT_TRUE(visible("LabelSp")); // the last review step showed a wrong answer
    EXPECT_NE(text("Cas"), "Cas");
    clickButton("Dalsi");
    QTest::qWait(20);
    EXPECT_EQ(window->session().CurrentIndex, -1);
    EXPECT_EQ(text("Cas"), "Cas");
    EXPECT_FALSE(visible("LabelSp"));
    EXPECT_TRUE(window->grab().toImage() == first);
}

// Changing the package under a running test: the question that cannot be read is never scored,
// and no earlier question stays on screen under its heading.
struct StopCase {
    const char* name;
    int answeredBefore; // positions answered before the package is cut short
    bool learning;
};

void PrintTo(const StopCase& c, std::ostream* out) {
    *out << c.name;
}

class RunStop : public WindowTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RunStop, AQuestionThatCannotBeReadStopsTheRunUnscored) {
    const StopCase& c = GetParam();
    // Records larger than the reader's buffer, so that every record is read from the file.
    formats::PackageContents contents = SimplePackage(formats::pfShortTest, 0, 7, 150);
    for (formats::DataRecord& record : contents.records) {
        record.Explanation = std::string(5000, 'e');
    }
    const std::string path = writePackage(contents);
    start(path);
    if (c.answeredBefore == 0) {
        std::filesystem::resize_file(path, 100);
    }
    // Clicked without the toolkit's event delivery: an error left out of the handler would
    // reach the test here.
    EXPECT_NO_THROW(button(c.learning ? "Button4" : "Button1")->click());
    for (int p = 0; p < c.answeredBefore; ++p) {
        answerAndNext(window->package().Form().AnswerKeys[static_cast<std::size_t>(p)]);
        if (c.learning) {
            if (p + 1 == c.answeredBefore) {
                std::filesystem::resize_file(path, 100);
            }
            EXPECT_NO_THROW(button("Dalsi")->click());
        }
    }
    if (!c.learning && c.answeredBefore > 0) {
        std::filesystem::resize_file(path, 100);
        chooseSlot(window->package().Form().AnswerKeys[c.answeredBefore]);
        EXPECT_NO_THROW(button("Dalsi")->click());
    }
    const int stoppedAt = c.answeredBefore + (c.learning || c.answeredBefore == 0 ? 0 : 1);
    const QString message = QString("Testový balík je poškozen: otázku %1 (záznam %2) nelze "
                                    "přečíst (test.dat: Čtení za koncem souboru). V testu nelze "
                                    "pokračovat.")
                                .arg(stoppedAt + 1)
                                .arg(stoppedAt % 7);
    EXPECT_EQ(prompter.errors(), QStringList{message});
    EXPECT_EQ(text("Dotaz1"), message);
    EXPECT_FALSE(button("Dalsi")->isEnabled());
    for (const char* hidden : {"Panel1", "Otazka", "RadioGroup1", "Memo2", "Memo3", "Memo4",
                               "Memo5", "Hura", "LabelSp", "Vysvetleni", "Cas", "Image1"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    // Nothing brings the run back: neither a choice nor Next.
    window->findChild<QRadioButton*>("RadioItem0")->setChecked(true);
    EXPECT_FALSE(button("Dalsi")->isEnabled());
    for (int i = 0; i < 3; ++i) {
        button("Dalsi")->click();
    }
    EXPECT_EQ(prompter.errors().size(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT")));
    int answered = 0;
    for (int area = 1; area <= 10; ++area) {
        answered += window->session().AreaCorrect[static_cast<std::size_t>(area)];
    }
    EXPECT_EQ(answered, c.learning ? 0 : c.answeredBefore + (c.answeredBefore > 0 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Table, RunStop,
                         ::testing::Values(StopCase{"atTheFirstQuestion", 0, false},
                                           StopCase{"inTheMiddleOfATest", 3, false},
                                           StopCase{"inALearningRun", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
