#include "harness.h"
#include "timeline.h"

#include <QTest>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

class TimeLineTest : public WindowTest {
  protected:
    QLabel* line() const { return control<QLabel>("TimeLine"); }
    QString refreshed() const {
        window->findChild<TimeLine*>("TimeLine")->refresh();
        return line()->text();
    }
    bool red() const { return line()->palette().color(QPalette::WindowText) == QColor(200, 0, 0); }
};

TEST_F(TimeLineTest, ShowsThePositionAndTheTimeLeftOfTheLimit) {
    startOn(SimplePackage(formats::pfShortTest, 0, 5, 150)); // 180 minutes
    EXPECT_FALSE(visible("TimeLine"));
    clickButton("Button1");
    EXPECT_TRUE(visible("TimeLine"));
    EXPECT_EQ(line()->text(), "Otázka 1 z 150 · zbývá 3:00:00");

    clock.advance(seconds(12) + milliseconds(300));
    EXPECT_EQ(refreshed(), "Otázka 1 z 150 · zbývá 2:59:47");
    answerAndNext(0); // 13.3 s for the first question
    EXPECT_EQ(line()->text(), "Otázka 2 z 150 · zbývá 2:59:46");

    // The time of the questions answered and of the current one count, as the verdict adds them.
    clock.advance(seconds(3 * 3600 - 14)); // 0.7 s before the limit
    EXPECT_EQ(refreshed(), "Otázka 2 z 150 · zbývá 0:00:00");
    EXPECT_FALSE(red());
    clock.advance(milliseconds(700)); // exactly at the limit: still within it
    EXPECT_EQ(refreshed(), "Otázka 2 z 150 · zbývá 0:00:00");
    EXPECT_FALSE(red());
    clock.advance(milliseconds(100));
    EXPECT_EQ(refreshed(), "Otázka 2 z 150 · limit překročen o 0:00:01");
    EXPECT_TRUE(red());
    clock.advance(seconds(132));
    EXPECT_EQ(refreshed(), "Otázka 2 z 150 · limit překročen o 0:02:13");

    // Over the limit the test goes on; the evaluation judges the time.
    answerAndNext(0);
    EXPECT_EQ(window->session().Mode, rmTest);
    EXPECT_EQ(line()->text(), "Otázka 3 z 150 · limit překročen o 0:02:14");
    for (int p = 2; p < 150; ++p) {
        answerAndNext(window->package().Form().AnswerKeys[static_cast<std::size_t>(p)]);
    }
    EXPECT_EQ(text("Hura"), "Nesplnil jste kritéria testu");
    EXPECT_FALSE(visible("TimeLine"));
}

TEST_F(TimeLineTest, RenewsItselfEachSecond) {
    startOn(SimplePackage(0, 0));
    clickButton("Button1");
    EXPECT_EQ(line()->text(), "Otázka 1 z 170 · zbývá 3:50:00");
    clock.advance(seconds(90));
    EXPECT_TRUE(QTest::qWaitFor([this] { return line()->text().endsWith("3:48:30"); }, 2500));
}

TEST_F(TimeLineTest, ALearningRunShowsThePositionOnlyInEnglishToo) {
    startOn(SimplePackage(0, 1));
    clickButton("Button4");
    EXPECT_EQ(line()->text(), "Question 1 of 170");
    clock.advance(seconds(100000));
    answerAndNext(1);
    EXPECT_EQ(line()->text(), "Question 1 of 170");
    clickButton("Dalsi");
    EXPECT_EQ(refreshed(), "Question 2 of 170");
    EXPECT_FALSE(red());
}

TEST_F(TimeLineTest, EnglishTimeTexts) {
    startOn(SimplePackage(formats::pfPhaseAreas, 1)); // 240 minutes
    clickButton("Button1");
    EXPECT_EQ(line()->text(), "Question 1 of 170 · 4:00:00 left");
    clock.advance(std::chrono::minutes(242));
    EXPECT_EQ(refreshed(), "Question 1 of 170 · limit exceeded by 0:02:00");
}

// The new controls stand in space no specified control uses: they overlap none of them.
TEST_F(TimeLineTest, NewControlsStandInFreeSpace) {
    startOn(SimplePackage(0, 0));
    for (const char* added : {"TimeLine", "ReviewProgressButton"}) {
        const QRect place = control<QWidget>(added)->geometry();
        for (const char* name :
             {"Otazka", "Dotaz1", "Memo2", "Memo3", "Memo4", "Memo5", "Vysvetleni", "Cas", "Hura",
              "Dalsi", "RadioGroup1", "LabelSpr", "LabelSp"}) {
            EXPECT_FALSE(place.intersects(control<QWidget>(name)->geometry())) << added << name;
        }
        EXPECT_TRUE(window->rect().contains(place)) << added;
    }
    const QRect onPanel = control<QWidget>("ProgressButton")->geometry();
    for (const char* name : {"Memo1", "StatusLine", "Button1", "Button2", "Button4"}) {
        EXPECT_FALSE(onPanel.intersects(control<QWidget>(name)->geometry())) << name;
    }
    EXPECT_TRUE(window->rect().contains(onPanel));
}

// A message stands over the window as the step has left it: the time line names the question
// whose picture is missing, and it is gone once the test is over.
TEST_F(TimeLineTest, AMessageStandsOverTheLineOfWhatIsOnScreen) {
    struct Under {
        QString heading, line;
        bool lineShown;
    };
    std::vector<Under> underMessages;
    prompter.whileShown = [&](const RecordingPrompter::Message&) {
        underMessages.push_back({text("Otazka"), line()->text(), visible("TimeLine")});
    };
    formats::PackageContents contents = SimplePackage(0, 0, 4, 170);
    contents.records[2].PictureFile = "chybi.png";
    startOn(contents);
    clickButton("Button1");
    answerAndNext(0);
    answerAndNext(0);
    ASSERT_EQ(underMessages.size(), 1u);
    EXPECT_EQ(underMessages[0].heading, "Otázka 3:");
    EXPECT_TRUE(underMessages[0].line.startsWith("Otázka 3 z 170 · "))
        << underMessages[0].line.toStdString();
    EXPECT_TRUE(underMessages[0].lineShown);
    window.reset();

    underMessages.clear();
    startOn(SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 4, 50));
    clickButton("Button1");
    for (int p = 0; p < 50; ++p) {
        answerAndNext(0);
    }
    ASSERT_EQ(underMessages.size(), 1u); // the result file's message
    EXPECT_FALSE(underMessages[0].lineShown);
}

} // namespace
