#include "harness.h"
#include "texts.h"

#include <QTest>
#include <QTimer>

namespace {

class Startup : public WindowTest {};

struct StartupCase {
    std::uint8_t flags;
    int questions;
    int minutes;
    bool classExam;
};

void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << "flags " << int(c.flags);
}

class StartupTable : public WindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTable, RunParametersWelcomeTextAndLearningButton) {
    const StartupCase& c = GetParam();
    startOn(SimplePackage(c.flags));
    EXPECT_EQ(window->session().QuestionCount, c.questions);
    EXPECT_EQ(window->session().TimeLimitMinutes, c.minutes);
    EXPECT_EQ(visible("Button4"), !c.classExam);
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_TRUE(button("Button4")->isEnabled());
    EXPECT_FALSE(visible("StatusLine"));
    const QString welcome = localized(c.classExam ? Text::text34 : Text::text23);
    EXPECT_EQ(text("Memo1"), welcome.split("\r\n").join("\n"));
    EXPECT_EQ(memo("Memo1")->font().pointSize(), 16);
}

INSTANTIATE_TEST_SUITE_P(SixRows, StartupTable,
                         ::testing::Values(StartupCase{pfShortTest | pfClassExam, 50, 60, true},
                                           StartupCase{pfShortTest, 150, 180, false},
                                           StartupCase{pfClassExam | pfPhaseAreas, 170, 240, true},
                                           StartupCase{pfClassExam, 170, 230, true},
                                           StartupCase{pfPhaseAreas, 170, 240, false},
                                           StartupCase{0, 170, 230, false}));

TEST_F(Startup, StartButtonsStayDisabledUntilTheTimerFiresOnce) {
    StartOptions options;
    options.packagePath = QString::fromStdString(writePackage(SimplePackage(0)));
    window = std::make_unique<TForm1>(options, clock);
    window->show();
    QTest::qWait(300);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    EXPECT_FALSE(window->session().StartupDone);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->session().StartupDone; }, 3000));
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->findChild<QTimer*>("Start")->isActive());
}

TEST_F(Startup, WithoutAPackageAskedForAndCancelledNothingCanStart) {
    start(QString());
    EXPECT_EQ(prompter.fileDialogs, 1);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    EXPECT_TRUE(visible("Button4"));
    EXPECT_TRUE(visible("StatusLine"));
    EXPECT_EQ(text("StatusLine"), localized(Text::noPackage));
    EXPECT_EQ(window->session().QuestionCount, 170);
    EXPECT_EQ(window->session().TimeLimitMinutes, 230);
    EXPECT_TRUE(prompter.errors().isEmpty());
}

TEST_F(Startup, APackageChosenInTheDialogIsOpened) {
    prompter.fileDialogAnswer = QString::fromStdString(writePackage(SimplePackage(pfShortTest)));
    start(QString());
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_EQ(window->session().QuestionCount, 150);
}

TEST_F(Startup, APackageWithoutFormsOffersNoRun) {
    PackageContents contents = SimplePackage(0);
    contents.forms.clear();
    startOn(contents);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    EXPECT_EQ(text("StatusLine"), localized(Text::noForms));
    EXPECT_TRUE(prompter.errors().isEmpty());
}

TEST_F(Startup, UnreadablePackagesShowTheErrorAndAreNotRetried) {
    const std::string full = EncodePackage(SimplePackage(0));
    WriteBytes(dir.file("short.dat"), full.substr(0, 300));
    const std::pair<QString, QString> cases[] = {
        {QString::fromStdString(dir.file("short.dat")), "Read past end of file"},
        {QString::fromStdString(dir.file("missing.dat")), "File not found"},
        {QString::fromStdString(dir.path().string()), "Access denied"},
    };
    for (const auto& [path, message] : cases) {
        prompter.messages.clear();
        start(path);
        QTest::qWait(50);
        EXPECT_EQ(prompter.errors(), QStringList{message}) << path.toStdString();
        EXPECT_FALSE(button("Button1")->isEnabled());
        EXPECT_FALSE(button("Button4")->isEnabled());
        EXPECT_EQ(text("Memo1"), localized(Text::text23).split("\r\n").join("\n"));
    }
    EXPECT_EQ(window->session().QuestionCount, 170); // a missing file counts as no package
}

TEST_F(Startup, AFailedHeaderLeavesTheRunParametersUnset) {
    WriteBytes(dir.file("short.dat"), EncodePackage(SimplePackage(0)).substr(0, 300));
    start(QString::fromStdString(dir.file("short.dat")));
    EXPECT_EQ(window->session().QuestionCount, 0);
    EXPECT_EQ(window->session().TimeLimitMinutes, 0);
}

TEST_F(Startup, AFormNumberBeyondThePackageIsAClearError) {
    start(QString::fromStdString(writePackage(SimplePackage(0))), 1);
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].contains("Test form 1 does not exist"));
    EXPECT_FALSE(button("Button1")->isEnabled());
}

TEST_F(Startup, EndButtonEndsWithExitCodeZero) {
    startOn(SimplePackage(0));
    clickButton("Button2");
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

} // namespace
