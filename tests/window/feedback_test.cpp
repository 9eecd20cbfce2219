#include "harness.h"
#include "texts.h"

#include <QTest>

namespace {

class Feedback : public WindowTest {
  protected:
    // Learning run over records a, b, c with the given keys; answers `given` at position 0.
    void learnFirst(std::vector<std::uint8_t> keys, int given) {
        PackageContents contents;
        TestForm form;
        for (std::size_t p = 0; p < keys.size(); ++p) {
            form.QuestionNumbers[p] = static_cast<std::int32_t>(p);
            form.AnswerKeys[p] = keys[p];
            contents.records.push_back(MakeRecord(1, std::string(1, char('a' + p))));
        }
        contents.forms.push_back(form);
        startOn(contents);
        clickButton("Button4");
        answerAndNext(given);
    }

    void nextQuestionAnswered(int given) {
        clickButton("Dalsi");
        answerAndNext(given);
    }

    void expectWrong(const std::string& tag, int shownAnswer) {
        const QString t = QString::fromStdString(tag);
        EXPECT_EQ(text("Memo2"), t + " answer 0");
        EXPECT_EQ(text("Memo3"), t + " reason 0");
        EXPECT_EQ(text("Memo4"), t + QString(" answer %1").arg(shownAnswer));
        EXPECT_EQ(text("Memo5"), t + QString(" reason %1").arg(shownAnswer));
        EXPECT_TRUE(visible("LabelSp"));
        EXPECT_TRUE(visible("Memo4"));
        EXPECT_TRUE(visible("Memo5"));
        EXPECT_FALSE(visible("Hura"));
        EXPECT_EQ(memo("Memo4")->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    void expectRight(const std::string& tag) {
        EXPECT_EQ(text("Memo2"), QString::fromStdString(tag) + " answer 0");
        EXPECT_EQ(text("Memo3"), QString::fromStdString(tag) + " reason 0");
        EXPECT_FALSE(visible("LabelSp"));
        EXPECT_FALSE(visible("Memo4"));
        EXPECT_FALSE(visible("Memo5"));
        EXPECT_TRUE(visible("Hura"));
        EXPECT_EQ(text("Hura"), localized(Text::text27));
    }
};

TEST_F(Feedback, WrongAnswerWithKeyTwoShowsTheAnswerTheUserSaw) {
    learnFirst({2}, 0);
    expectWrong("a", 2);
}

TEST_F(Feedback, WithKeyZeroTheGivenSlotIsTheShownAnswer) {
    learnFirst({0}, 3);
    expectWrong("a", 3);
}

TEST_F(Feedback, RightAnswerShowsTheBanner) {
    learnFirst({2}, 2);
    expectRight("a");
}

TEST_F(Feedback, RightAfterWrongAndWrongAfterRight) {
    learnFirst({1, 3, 0}, 0);
    expectWrong("a", 1);
    nextQuestionAnswered(3);
    expectRight("b");
    nextQuestionAnswered(2);
    expectWrong("c", 2);
}

TEST_F(Feedback, ControlStatesOfBothLayouts) {
    learnFirst({2, 0}, 1);
    EXPECT_FALSE(visible("RadioGroup1"));
    EXPECT_TRUE(visible("LabelSpr"));
    EXPECT_TRUE(visible("Vysvetleni"));
    EXPECT_TRUE(visible("Cas"));
    EXPECT_EQ(text("Vysvetleni"), "a explanation");
    EXPECT_EQ(text("Cas"), "  1.0 s");
    EXPECT_EQ(text("Dotaz1"), "a question");
    EXPECT_TRUE(button("Dalsi")->isEnabled());

    clickButton("Dalsi");
    EXPECT_TRUE(visible("RadioGroup1"));
    for (const char* hidden : {"LabelSpr", "LabelSp", "Vysvetleni", "Cas", "Hura", "Image1"}) {
        EXPECT_FALSE(visible(hidden)) << hidden;
    }
    for (const char* name : {"Memo2", "Memo3", "Memo4", "Memo5"}) {
        EXPECT_TRUE(visible(name)) << name;
    }
    EXPECT_EQ(memo("Memo4")->palette().color(QPalette::Text),
              window->palette().color(QPalette::WindowText));
    EXPECT_EQ(memo("Memo5")->palette().color(QPalette::Text),
              window->palette().color(QPalette::WindowText));
    EXPECT_EQ(text("Otazka"), "Otázka 2:");
    EXPECT_FALSE(button("Dalsi")->isEnabled());
}

TEST_F(Feedback, ReasonsAreSizedEachByItsOwnLength) {
    PackageContents contents;
    DataRecord record = MakeRecord(1, "a");
    record.Reasons[0] = std::string(211, 'r');
    record.Reasons[1] = std::string(71, 'r');
    contents.records = {record};
    contents.forms = {MakeForm({0}, {0})};
    startOn(contents);
    clickButton("Button4");
    answerAndNext(1);
    EXPECT_EQ(memo("Memo2")->font().pointSize(), 14);
    EXPECT_EQ(memo("Memo3")->font().pointSize(), 8);
    EXPECT_EQ(memo("Memo4")->font().pointSize(), 14);
    EXPECT_EQ(memo("Memo5")->font().pointSize(), 12);
}

TEST_F(Feedback, ASampleQuestionWithItsPictureInBothLayouts) {
    const std::string samples = SAMPLES_SOURCE_DIR;
    std::filesystem::copy_file(samples + "/pictures/sitovy-graf.png", dir.file("sitovy-graf.png"));
    PackageContents contents;
    DataRecord record = MakeRecord(4, "net");
    record.PictureFile = "sitovy-graf.png";
    contents.records = {record};
    contents.forms = {MakeForm({0}, {1})};
    startOn(contents);
    clickButton("Button4");
    EXPECT_TRUE(visible("Image1"));
    answerAndNext(1);
    expectRight("net");
    EXPECT_TRUE(visible("Image1"));
}

} // namespace
