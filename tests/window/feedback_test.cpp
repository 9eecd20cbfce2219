/*
 * Checks what the learning feedback shows after an answer. It covers which answers and reasons
 * fill the four memos, the red marking, the banner, the controls of the question and feedback
 * layouts, reason font sizes, pictures, and where a missing-picture message appears. The Feedback
 * fixture builds one-form packages, starts learning with Button4 and answers through the harness's
 * clicks and fake clock, then compares texts, visibility and palettes. Screen takes a snapshot of
 * the window from inside the prompter's whileShown hook, so a test can see which layout stood
 * under each message.
 */
#include "harness.h"
#include "texts.h"

#include <QTest>

namespace {

class Feedback : public WindowTest {
  protected:
    // Learning run over records a, b, c with the given keys; answers `given` at position 0.
    void learnFirst(std::vector<std::uint8_t> keys, int given) {
        formats::PackageContents contents;
        formats::TestForm form;
        // Position p asks record p, tagged with the letter 'a' + p, so the tag in each expectation
        // names the position being answered.
        for (std::size_t p = 0; p < keys.size(); ++p) {
            form.QuestionNumbers[p] = static_cast<std::int32_t>(p);
            form.AnswerKeys[p] = keys[p];
            contents.records.push_back(MakeRecord(1, std::string(1, char('a' + p))));
        }
        contents.forms.push_back(form);
        startOn(contents);
        // Button4 starts the learning run, and answerAndNext then chooses the slot, advances the
        // clock one second and presses Dalsi, which opens the feedback.
        clickButton("Button4");
        answerAndNext(given);
    }

    // Must be called while feedback is shown: Dalsi leaves it for the next question, which is then
    // answered.
    void nextQuestionAnswered(int given) {
        clickButton("Dalsi");
        answerAndNext(given);
    }

    // Memo2 and Memo3 hold the record's answer 0 and its reason, while Memo4 and Memo5 hold the
    // answer behind the chosen slot, in red. shownAnswer is that answer's index, not the slot
    // number.
    void expectWrong(const std::string& tag, int shownAnswer) {
        const QString t = QString::fromStdString(tag);
        EXPECT_EQ(text("Memo2"), t + " answer 0");
        EXPECT_EQ(text("Memo3"), t + " reason 0");
        EXPECT_EQ(text("Memo4"), t + QString(" answer %1").arg(shownAnswer));
        EXPECT_EQ(text("Memo5"), t + QString(" reason %1").arg(shownAnswer));
        EXPECT_TRUE(visible("LabelSp"));
        EXPECT_EQ(text("LabelSp"), "Vaše:");
        EXPECT_EQ(text("LabelSpr"), "Správná:");
        EXPECT_TRUE(visible("Memo4"));
        EXPECT_TRUE(visible("Memo5"));
        EXPECT_FALSE(visible("Hura"));
        EXPECT_EQ(memo("Memo4")->palette().color(QPalette::Text), QColor(255, 0, 0));
    }

    // In the right-answer layout only the correct answer and reason remain, the "Vaše" row is
    // hidden and the banner is shown.
    void expectRight(const std::string& tag) {
        EXPECT_EQ(text("Memo2"), QString::fromStdString(tag) + " answer 0");
        EXPECT_EQ(text("Memo3"), QString::fromStdString(tag) + " reason 0");
        EXPECT_FALSE(visible("LabelSp"));
        EXPECT_FALSE(visible("Memo4"));
        EXPECT_FALSE(visible("Memo5"));
        EXPECT_TRUE(visible("Hura"));
        EXPECT_EQ(text("Hura"), "Vaše odpověď je správná");
    }
};

// With key 2, choosing slot 0 shows "a answer 2" as the user's answer: slot 0 held answer 2.
TEST_F(Feedback, WrongAnswerWithKeyTwoShowsTheAnswerTheUserSaw) {
    learnFirst({2}, 0);
    expectWrong("a", 2);
}

// With key 0, the chosen slot 3 shows answer 3 unchanged.
TEST_F(Feedback, WithKeyZeroTheGivenSlotIsTheShownAnswer) {
    learnFirst({0}, 3);
    expectWrong("a", 3);
}

TEST_F(Feedback, RightAnswerShowsTheBanner) {
    learnFirst({2}, 2);
    expectRight("a");
}

// Keys 1, 3, 0 answered with slots 0, 3, 2 give wrong (answer 1), right, then wrong (answer 2), so
// each layout must undo what the one before set.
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
    // The one second that answerAndNext added to the fake clock is shown as "  1.0 s".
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
    // Memo4 and Memo5 were red in the feedback; in the question layout they must be back to the
    // window's text colour.
    EXPECT_EQ(memo("Memo4")->palette().color(QPalette::Text),
              window->palette().color(QPalette::WindowText));
    EXPECT_EQ(memo("Memo5")->palette().color(QPalette::Text),
              window->palette().color(QPalette::WindowText));
    EXPECT_EQ(text("Otazka"), "Otázka 2:");
    // Nothing is chosen yet on question 2, so Dalsi stays disabled.
    EXPECT_FALSE(button("Dalsi")->isEnabled());
}

TEST_F(Feedback, ReasonsAreSizedEachByItsOwnLength) {
    formats::PackageContents contents;
    formats::DataRecord record = MakeRecord(1, "a");
    // Reason 0 has 211 characters and reason 1 has 71; the expected sizes are 8 and 12 points,
    // while the short answers stay at 14.
    record.Reasons[0] = std::string(211, 'r');
    record.Reasons[1] = std::string(71, 'r');
    contents.records = {record};
    contents.forms = {MakeForm({0}, {0})};
    startOn(contents);
    clickButton("Button4");
    // With key 0, choosing slot 1 puts reason 1 in Memo5, so each reason memo must be sized by its
    // own text.
    answerAndNext(1);
    EXPECT_EQ(memo("Memo2")->font().pointSize(), 14);
    EXPECT_EQ(memo("Memo3")->font().pointSize(), 8);
    EXPECT_EQ(memo("Memo4")->font().pointSize(), 14);
    EXPECT_EQ(memo("Memo5")->font().pointSize(), 12);
}

TEST_F(Feedback, ASampleQuestionWithItsPictureInBothLayouts) {
    const std::string samples = SAMPLES_SOURCE_DIR;
    // The package names the picture by file name alone, so it is copied into the working folder.
    std::filesystem::copy_file(samples + "/pictures/sitovy-graf.png", dir.file("sitovy-graf.png"));
    formats::PackageContents contents;
    formats::DataRecord record = MakeRecord(4, "net");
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

// What the window shows while a message is open: the message belongs to the screen under it.
struct Screen {
    QString question;
    bool choices = false, banner = false, yours = false, explanation = false, time = false;
    QString timeText;
};

// The question after a right (0) and a wrong (1) answer misses its picture: its message must
// stand over that question in the question layout, not over the feedback before it, and the
// feedback of a question says nothing more of its picture.
TEST_F(Feedback, AMissingPictureIsReportedOverItsOwnQuestionAndLayout) {
    formats::PackageContents contents;
    for (const char* tag : {"a", "b", "c"}) {
        formats::DataRecord record = MakeRecord(1, tag);
        record.PictureFile = std::string(tag) + "-chybi.png";
        contents.records.push_back(record);
    }
    contents.forms = {MakeForm({0, 1, 2}, {0, 0, 0})};
    startOn(contents);
    std::vector<Screen> screens;
    // Runs while each message is open and records the window under it, in the field order of
    // Screen.
    prompter.whileShown = [&](const RecordingPrompter::Message&) {
        screens.push_back({text("Dotaz1"), visible("RadioGroup1"), visible("Hura"),
                           visible("LabelSp"), visible("Vysvetleni"), visible("Cas"), text("Cas")});
    };
    clickButton("Button4");
    // With key 0, slot 0 is right and slot 1 wrong; the last Dalsi opens question c, whose missing
    // picture gives the third message.
    for (int given : {0, 1}) {
        answerAndNext(given);
        clickButton("Dalsi");
    }
    // One message per question, over the question itself; its feedback does not repeat it.
    // (The first stands over the welcome panel, which the run's start hides last.)
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[0].question, "a question");
    for (std::size_t i : {1u, 2u}) {
        const Screen& shown = screens[i];
        // For i = 1 and 2, 'a' + i gives the tags b and c.
        EXPECT_EQ(shown.question, QString("%1 question").arg(QChar('a' + int(i)))) << i;
        EXPECT_TRUE(shown.choices) << i;
        EXPECT_FALSE(shown.banner) << i;
        EXPECT_FALSE(shown.yours) << i;
        EXPECT_FALSE(shown.explanation) << i;
        EXPECT_FALSE(shown.time) << i;
    }
}

TEST_F(Feedback, AMissingPictureInTheReviewIsReportedOverItsOwnFeedback) {
    // Two records over 150 positions: position p asks record p % 2 with key p % 4.
    formats::PackageContents contents = SimplePackage(formats::pfShortTest, 0, 2, 150);
    contents.records[1].PictureFile = "chybi.png";
    startOn(contents);
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        // Every position gets its own key except position 1, whose key is 1, which is answered
        // with slot 3 and so is wrong.
        answerAndNext(p == 1 ? 3 : window->package().Form().AnswerKeys[std::size_t(p)]);
    }
    clickButton("Dalsi"); // position 1 of the review asks record 1, answered wrong
    std::vector<Screen> screens;
    prompter.whileShown = [&](const RecordingPrompter::Message&) {
        screens.push_back({text("Dotaz1"), visible("RadioGroup1"), visible("Hura"),
                           visible("LabelSp"), visible("Vysvetleni"), visible("Cas"), text("Cas")});
    };
    // Stepping on shows the feedback for record 1, so its message must stand over the wrong-answer
    // row and the recorded time.
    clickButton("Dalsi");
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].question, "r1 question");
    EXPECT_FALSE(screens[0].banner);
    EXPECT_TRUE(screens[0].yours);
    EXPECT_EQ(screens[0].timeText, "  1.0 s");
}

} // namespace
