/*
 * Tests how the main window starts up from a test package. Each test builds or writes a package,
 * starts the window through the WindowTest harness and reads the outcome from three places: the
 * controls (which are enabled and visible, and what they say), the run parameters in the session,
 * and the error boxes recorded by the prompter. The cases are packages whose flags set the run, a
 * cancelled or answered file dialog, paths that lead to no package, files that are not packages,
 * damaged forms, a wrong scramble key and a name that is not UTF-8. The file also checks that the
 * program ignores SIGXFSZ and how PlaceOnScreen moves a window so it shows on the available
 * screen.
 */
#include "harness.h"
#include "texts.h"

#include "placement.h"

#include <QImage>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <tuple>

namespace {

// Adds nothing to WindowTest; it only gives the non-parameterised tests their suite name.
class Startup : public WindowTest {};

// One row of the flag table: the header flags, then the question count and time limit they should
// give, and whether the package is a classroom exam, which hides the learning button and picks
// another welcome text.
struct StartupCase {
    std::uint8_t flags;
    int questions;
    int minutes;
    bool classExam;
};

// Lets gtest name a row by its flags alone, since the other fields follow from them.
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << "flags " << int(c.flags);
}

class StartupTable : public WindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTable, RunParametersWelcomeTextAndLearningButton) {
    const StartupCase& c = GetParam();
    startOn(SimplePackage(c.flags));
    EXPECT_EQ(window->session().QuestionCount, c.questions);
    EXPECT_EQ(window->session().TimeLimitMinutes, c.minutes);
    // Button4 starts a learning run, so it is hidden for a classroom exam and shown otherwise.
    EXPECT_EQ(visible("Button4"), !c.classExam);
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_TRUE(button("Button4")->isEnabled());
    EXPECT_FALSE(visible("StatusLine"));
    const QString welcome = localized(c.classExam ? Text::text34 : Text::text23);
    // The localized welcome text breaks lines with CRLF and the memo holds LF, so the expected
    // text is converted before comparing.
    EXPECT_EQ(text("Memo1"), welcome.split("\r\n").join("\n"));
    EXPECT_EQ(memo("Memo1")->font().pointSize(), 16);
}

// The rows show how the flags combine: pfShortTest cuts 170 questions to 150 and 230 minutes to
// 180, or to 50 questions in 60 minutes together with pfClassExam; pfPhaseAreas raises 230 minutes
// to 240; pfClassExam alone changes neither number.
INSTANTIATE_TEST_SUITE_P(
    SixRows, StartupTable,
    ::testing::Values(StartupCase{formats::pfShortTest | formats::pfClassExam, 50, 60, true},
                      StartupCase{formats::pfShortTest, 150, 180, false},
                      StartupCase{formats::pfClassExam | formats::pfPhaseAreas, 170, 240, true},
                      StartupCase{formats::pfClassExam, 170, 230, true},
                      StartupCase{formats::pfPhaseAreas, 170, 240, false},
                      StartupCase{0, 170, 230, false}));

// Builds the window by hand instead of through startOn, so the test can look at it before the
// Start timer has run. 300 ms later both buttons are still off; once StartupDone is set, within 3
// s, they are on and the timer has stopped.
TEST_F(Startup, StartButtonsStayDisabledUntilTheTimerFiresOnce) {
    StartOptions options;
    options.packagePath = writePackage(SimplePackage(0));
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

// SimplePackage with only flags gives a package whose texts are Czech, and the interface switches
// to that language.
TEST_F(Startup, ACzechPackageWelcomesInCzech) {
    startOn(SimplePackage(0));
    EXPECT_EQ(text("Panel1Caption"), "Prověrka znalostí");
    EXPECT_EQ(text("Button1"), "Pokračuj testem");
    EXPECT_EQ(text("Button4"), "Pokračuj výukou");
    EXPECT_EQ(text("Button2"), "Ukonči program");
    EXPECT_TRUE(text("Memo1").startsWith(" Vítejte.\n Účelem tohoto programu je umožnit Vám"));
    EXPECT_TRUE(text("Memo1").endsWith("mohl být jakkoliv zaznamenán."));
}

// An empty path makes the window open one file dialog. The prompter answers nothing, so the
// start-up is cancelled without an error box, and the session keeps the defaults of 170 questions
// and 230 minutes.
TEST_F(Startup, WithoutAPackageAskedForAndCancelledNothingCanStart) {
    start(std::string());
    EXPECT_EQ(prompter.fileDialogs, 1);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    EXPECT_TRUE(visible("Button4"));
    EXPECT_TRUE(visible("StatusLine"));
    EXPECT_EQ(text("StatusLine"), "No test package was chosen, so no test can start.");
    EXPECT_EQ(window->session().QuestionCount, 170);
    EXPECT_EQ(window->session().TimeLimitMinutes, 230);
    EXPECT_TRUE(prompter.errors().isEmpty());
}

// The prompter returns this path from the dialog; 150 questions shows that the short-test flag was
// read from that file.
TEST_F(Startup, APackageChosenInTheDialogIsOpened) {
    prompter.fileDialogAnswer =
        QString::fromStdString(writePackage(SimplePackage(formats::pfShortTest)));
    start(std::string());
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_EQ(window->session().QuestionCount, 150);
}

TEST_F(Startup, APackageWithoutFormsOffersNoRun) {
    formats::PackageContents contents = SimplePackage(0);
    contents.forms.clear();
    startOn(contents);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    EXPECT_EQ(text("StatusLine"), "Testový balík neobsahuje žádný test, test nelze spustit.");
    EXPECT_TRUE(prompter.errors().isEmpty());
}

// What a path that does not lead to a package gives: the error box, which names the file, and the
// status line of the welcome panel. The interface is still in the start language, English.
struct NoPackageCase {
    // Suffix of the gtest name, set by the lambda at the end of the table.
    const char* name;
    // Relative to the test folder unless it starts with '/'; empty means no path at all.
    std::string path;
    // The single error box expected.
    QString error;
    // Expected status line; empty means the line stays hidden.
    QString status;
};

void PrintTo(const NoPackageCase& c, std::ostream* out) {
    *out << c.name;
}

class NoPackageAtThePath : public WindowTest,
                           public ::testing::WithParamInterface<NoPackageCase> {};

// Every row builds the same fixtures: a FIFO, a folder and a package cut to its first 70 bytes.
// Only the row's path is started.
TEST_P(NoPackageAtThePath, IsNamedInTheErrorAndTheStatusLineAndNotRetried) {
    const NoPackageCase& c = GetParam();
    mkfifo(dir.file("pipe.dat").c_str(), 0600);
    std::filesystem::create_directory(dir.file("folder.dat"));
    WriteBytes(dir.file("short.dat"),
               formats::EncodePackage(SimplePackage(0), DefaultScrambleKey).substr(0, 70));
    start(c.path.empty() ? std::string() : c.path.front() == '/' ? c.path : dir.file(c.path));
    // Lets queued events run, so a second attempt would show up as a second error box.
    QTest::qWait(50);
    EXPECT_EQ(prompter.errors(), QStringList{c.error});
    EXPECT_EQ(text("StatusLine"), c.status);
    EXPECT_EQ(visible("StatusLine"), !c.status.isEmpty());
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_FALSE(button("Button4")->isEnabled());
    // No package was read, so the window keeps its start language, English.
    EXPECT_TRUE(text("Memo1").startsWith(" Welcome.\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoPackageAtThePath,
    ::testing::Values(
        NoPackageCase{"missing", "missing.dat", "missing.dat: File not found",
                      "The test package missing.dat was not found, so no test can start."},
        NoPackageCase{"folder", "folder.dat", "folder.dat: It is a folder",
                      "The test package folder.dat is a folder, so no test can start."},
        NoPackageCase{"fifo", "pipe.dat", "pipe.dat: Not a regular file",
                      "The test package pipe.dat cannot be opened (Not a regular file), so no "
                      "test can start."},
        NoPackageCase{"device", "/dev/zero", "/dev/zero: Not a regular file",
                      "The test package /dev/zero cannot be opened (Not a regular file), so no "
                      "test can start."},
        // A header cut short is an error of reading: the start-up ends at it.
        NoPackageCase{"truncatedHeader", "short.dat", "short.dat: Read past end of file", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The table's files sit in the test folder and the error names them by file name alone; a file in
// a subfolder is named with its folder path in native separators.
TEST_F(Startup, AFileInAnotherFolderIsNamedWithItsPath) {
    const std::filesystem::path other = dir.path() / "jinde";
    std::filesystem::create_directory(other);
    start((other / "balik.dat").string());
    const QString shown = QDir::toNativeSeparators(QString::fromStdString(other.string()));
    EXPECT_EQ(prompter.errors(), QStringList{shown + "/balik.dat: File not found"});
}

// Unlike a cancelled dialog, which leaves 170 and 230, a header cut short leaves both run
// parameters at 0.
TEST_F(Startup, AFailedHeaderLeavesTheRunParametersUnset) {
    WriteBytes(dir.file("short.dat"),
               formats::EncodePackage(SimplePackage(0), DefaultScrambleKey).substr(0, 70));
    start(dir.file("short.dat"));
    EXPECT_EQ(window->session().QuestionCount, 0);
    EXPECT_EQ(window->session().TimeLimitMinutes, 0);
}

// Files that cannot be packages by their own layout; each gets the same status line.
TEST_F(Startup, FilesThatCannotBePackagesAreRefusedAtStartUp) {
    // A small bitmap, a package whose first byte is raised to 61 and a package whose form count is
    // raised to 2 while it holds one form: each is refused by its layout.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(QString::fromStdString(dir.file("obrazek.bmp")));
    std::string longTitle = formats::EncodePackage(SimplePackage(0), DefaultScrambleKey);
    longTitle[0] = 61; // a title of 61 bytes
    std::string formsPastTheEnd = formats::EncodePackage(SimplePackage(0), DefaultScrambleKey);
    formsPastTheEnd[formats::FormCountOffset] = 2;
    WriteBytes(dir.file("titulek.dat"), longTitle);
    WriteBytes(dir.file("formy.dat"), formsPastTheEnd);
    for (const char* name : {"obrazek.bmp", "titulek.dat", "formy.dat"}) {
        // Cleared before each file, so errors() shows only that file's error boxes.
        prompter.messages.clear();
        start(dir.file(name));
        EXPECT_EQ(text("StatusLine"),
                  QString("The file %1 is not a test package, so no test can start.").arg(name));
        EXPECT_FALSE(button("Button1")->isEnabled()) << name;
        EXPECT_FALSE(button("Button4")->isEnabled()) << name;
        EXPECT_TRUE(prompter.errors().isEmpty()) << name;
        EXPECT_EQ(text("Button1"), "Continue with test") << name; // the language stays
    }
}

TEST_F(Startup, APackageWhoseFormAsksForMissingRecordsIsDamaged) {
    // Positions 1 to 49 of a classroom exam point past the last record.
    formats::PackageContents contents =
        SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 1, 50);
    for (int p = 1; p < 50; ++p) {
        // Position p asks for record 60 + p, so position 1 asks for record 61, which the status
        // line names as question 2.
        contents.forms[0].QuestionNumbers[static_cast<std::size_t>(p)] = 60 + p;
    }
    startOn(contents);
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_EQ(text("StatusLine"), "Testový balík je poškozen: otázku 2 (záznam 61) nelze přečíst "
                                  "(test.dat: Čtení za koncem souboru), test nelze spustit.");
    EXPECT_TRUE(prompter.errors().isEmpty());
    // After the failed read the package's cursor is left unpositioned.
    EXPECT_EQ(formats::PackagePeer::NextRecord(window->package()), formats::CursorUnpositioned);
}

// Index 150 is past the 150 positions this test uses, so record 500 is never read, and the run can
// start.
TEST_F(Startup, AFormReachingOnlyItsOwnPositionsIsNotDamaged) {
    // A 150-question test whose form asks for a missing record only beyond position 149.
    formats::PackageContents contents = SimplePackage(formats::pfShortTest, 0, 4, 150);
    contents.forms[0].QuestionNumbers[150] = 500;
    startOn(contents);
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_FALSE(visible("StatusLine"));
}

TEST_F(Startup, APackageWhoseNameIsNotUtf8Opens) {
    const std::string name = dir.file("bal\xed"
                                      "k.dat"); // "balík" in Windows-1250
    WritePackage(name, SimplePackage(formats::pfShortTest), DefaultScrambleKey);
    start(name);
    EXPECT_TRUE(prompter.errors().isEmpty());
    EXPECT_TRUE(button("Button1")->isEnabled());
    // The session keeps the name's bytes exactly as the system gave them.
    EXPECT_EQ(window->session().PackagePath, name);
}

// The second argument of start asks for form 9 in a package with only form 0; this gives one error
// box and a status line naming the range 0 to 0.
TEST_F(Startup, AFormNumberBeyondThePackageIsAClearError) {
    start(writePackage(SimplePackage(0)), 9);
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].contains("Test form 9 does not exist"));
    EXPECT_FALSE(button("Button1")->isEnabled());
    EXPECT_TRUE(visible("StatusLine"));
    EXPECT_EQ(text("StatusLine"),
              "The test package has no test form 9 (its forms are 0 to 0), so no test can start.");
}

// Texts descrambled with another key than the package's are no UTF-8: the package is not run.
TEST_F(Startup, APackageReadWithTheWrongKeyOffersNoRun) {
    formats::PackageContents contents = SimplePackage(formats::pfShortTest, 0, 5, 150);
    // A question with letters outside ASCII, so at least one text holds multi-byte UTF-8.
    contents.records[3].Question = "Která technika odhadu používá statistický vztah?";
    // Each package is written with one of these keys and started without a key argument; neither
    // can run. The last start passes 0xA5 to match the writer's key, and then the run is offered.
    for (std::uint8_t key : {std::uint8_t{0x33}, std::uint8_t{0xA5}}) {
        start(writePackage(contents, "test.dat", key));
        EXPECT_FALSE(button("Button1")->isEnabled()) << int(key);
        EXPECT_FALSE(button("Button4")->isEnabled()) << int(key);
        EXPECT_EQ(text("StatusLine"),
                  "Texty testového balíku test.dat nejsou čitelné: balík je připraven s jiným "
                  "klíčem (--scramble-key), nebo je poškozen. Test nelze spustit.")
            << int(key);
        // Each start needs a fresh window.
        window.reset();
    }
    start(writePackage(contents, "test.dat", 0xA5), 0, 0xA5);
    EXPECT_TRUE(button("Button1")->isEnabled());
    EXPECT_FALSE(visible("StatusLine"));
}

// Button2 ends the program; the prompter records the exit code instead of exiting.
TEST_F(Startup, EndButtonEndsWithExitCodeZero) {
    startOn(SimplePackage(0));
    clickButton("Button2");
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

// Under `ulimit -f` the write of a report fails with an error instead of killing the program.
TEST_F(Startup, TheApplicationIgnoresTheFileSizeLimitSignal) {
    // A null new action only reads the current handler of SIGXFSZ, leaving it unchanged.
    struct sigaction action {};
    sigaction(SIGXFSZ, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN);
}

// The window is 955 by 684 and asks for 303,202. On 1024 by 768 it is moved to 1024-955 = 69 and
// 768-684 = 84. On a screen smaller than the window it goes to the screen's corner. An area that
// starts at x 400 or 1280 pulls x up to that edge while y = 202 still fits.
TEST(PlaceOnScreen, KeepsThePositionWhereTheWindowFitsAndMovesItOnScreenElsewhere) {
    const QSize window(955, 684);
    const std::tuple<QRect, QPoint> cases[] = {
        {{0, 0, 1280, 1024}, {303, 202}},     // room enough
        {{0, 0, 1024, 768}, {69, 84}},        // moved left and up just enough
        {{0, 0, 800, 600}, {0, 0}},           // smaller than the window: its top left corner shows
        {{400, 30, 1600, 1200}, {400, 202}},  // a panel on the left
        {{1280, 0, 1280, 1024}, {1280, 202}}, // a second screen to the right
    };
    for (const auto& [available, expected] : cases) {
        EXPECT_EQ(PlaceOnScreen({303, 202}, window, available), expected)
            << available.x() << "," << available.y() << " " << available.width() << "x"
            << available.height();
    }
}

} // namespace
