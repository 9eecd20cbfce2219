/*
 * Checks that a run stopped as after a kill is offered again on the next start, and that going on
 * gives the files and results an uninterrupted run would. Each test writes a package, starts the
 * window, answers positions with answerFrom, then drops the window with restart so only the
 * attempt file on disk survives; the next start reads it and shows ContinueAttempt, StartAnew or
 * AttemptNote. referenceRun makes the uninterrupted files first and renames them, so the later run
 * writes fresh ones to compare byte for byte. A parameterized suite arranges foreign or broken
 * attempt files and checks each refusal.
 */
#include "attemptfile.h"
#include "harness.h"
#include "runclock.h"

#include <QTest>

#include <ctime>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

class Resume : public WindowTest {
  protected:
    // A package of two forms that ask the records in other orders, so a form chosen anew
    // would show other questions.
    formats::PackageContents twoForms(std::uint8_t flags, std::uint8_t language, int positions) {
        // The third argument gives 60 records, so a form of 150 positions asks some records more
        // than once.
        formats::PackageContents contents = SimplePackage(flags, language, 60, positions);
        formats::TestForm second = contents.forms[0];
        for (int p = 0; p < positions; ++p) {
            // Because 7 and 60 share no factor, positions 0 to 59 of the second form reach each of
            // the 60 records once: p = 0 asks record 3, p = 1 asks record 10.
            second.QuestionNumbers[static_cast<std::size_t>(p)] = (p * 7 + 3) % 60;
            // Keys cycle 3, 2, 1, 0 from position 0.
            second.AnswerKeys[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(3 - p % 4);
        }
        contents.forms.push_back(second);
        return contents;
    }

    // For p = 3k + r the sum is 4k + r, so the slot is p % 3: p = 7 gives (7 + 2) % 4 = 1. Slot 3
    // is never chosen.
    static int slotAt(int p) { return (p + p / 3) % 4; }

    // Answers positions first up to last - 1 with slotAt, so a resumed run that answers from where
    // it stopped gives the same answers as a reference run.
    void answerFrom(int first, int last) {
        for (int p = first; p < last; ++p) {
            answerAndNext(slotAt(p));
        }
    }

    // The program is gone as after a kill, and started again on the same package.
    void restart(const std::string& path, std::optional<int> form = std::nullopt) {
        // Destroying the window without finishing leaves only what was stored on disk. With no
        // form given, the program chooses one itself.
        window.reset();
        start(path, form);
    }

    // Takes `answers` answers of form 0, stops as after a kill, dates the run's start back and
    // starts again.
    void stopStartedMinutesAgo(const std::string& path, int answers, int minutes) {
        start(path, 0);
        clickButton("Button1");
        answerFrom(0, answers);
        window.reset();
        // The loaded attempt is dereferenced without a check, so the run before must have stored
        // one.
        SavedAttempt attempt = *LoadAttempt(dir.file(AttemptFile)).attempt;
        // 25 minutes moves the start 1500 seconds into the past.
        attempt.startedAt = std::time(nullptr) - minutes * 60;
        StoreAttempt(dir.file(AttemptFile), attempt);
        start(path);
    }

    int reportsIn(const std::string& testDat) {
        const std::string bytes = ReadBytes(testDat);
        int count = 0;
        // Each report in TEST.DAT contains this phrase once; searching on from at + 1 finds the
        // next one.
        for (std::size_t at = bytes.find("Test vykon"); at != std::string::npos;
             at = bytes.find("Test vykon", at + 1)) {
            ++count;
        }
        return count;
    }

    // An uninterrupted run of form `form` with the same answers, whose files are moved aside.
    void referenceRun(const std::string& path, int form, int positions) {
        start(path, form);
        clickButton("Button1");
        answerFrom(0, positions);
        // Moved aside so the run under test writes its own TEST.DAT and RESULT.DAT to compare
        // against these.
        std::filesystem::rename(dir.file("TEST.DAT"), dir.file("reference-TEST.DAT"));
        // RESULT.DAT need not exist after every run, so it is moved only when present.
        if (std::filesystem::exists(dir.file("RESULT.DAT"))) {
            std::filesystem::rename(dir.file("RESULT.DAT"), dir.file("reference-RESULT.DAT"));
        }
        window.reset();
        // Later assertions on the prompter count only the messages of the run under test.
        prompter.messages.clear();
    }
};

TEST_F(Resume, AShortTestGoesOnWhereItStoppedAndReportsOnce) {
    const std::string path = writePackage(twoForms(formats::pfShortTest, 0, 150));
    // Form 1 is the form the interrupted run below uses.
    referenceRun(path, 1, 150);

    start(path, 1);
    clickButton("Button1");
    answerFrom(0, 87);
    EXPECT_TRUE(std::filesystem::exists(dir.file(AttemptFile)));
    // No form is asked for, yet the stored run keeps form 1, as checked below.
    restart(path); // a form chosen at random
    EXPECT_TRUE(visible("ContinueAttempt"));
    EXPECT_TRUE(visible("StartAnew"));
    EXPECT_FALSE(visible("AttemptNote"));
    // 87 answers give question 88; the stored time is 87 seconds, shown as 0:01:27.
    EXPECT_EQ(text("ContinueAttempt"),
              "Pokračovat v rozpracovaném testu — otázka 88 ze 150, uplynulo 0:01:27");
    // Enter must reach the continue button, which the next step relies on.
    EXPECT_EQ(window->focusWidget(), button("ContinueAttempt"));

    pressKey(Qt::Key_Return);
    EXPECT_FALSE(visible("Panel1"));
    EXPECT_EQ(window->package().FormIndex(), 1);
    EXPECT_EQ(text("Otazka"), "Otázka 88:");
    const int record = window->package().Form().QuestionNumbers[87];
    EXPECT_EQ(text("Dotaz1"), QString("r%1 question").arg(record));
    EXPECT_TRUE(text("TimeLine").startsWith("Otázka 88 ze 150") ||
                text("TimeLine").startsWith("Otázka 88 z 150"));
    EXPECT_TRUE(text("TimeLine").endsWith("počítá se jen čas v programu"))
        << text("TimeLine").toStdString();
    answerFrom(87, 150);

    // Equal bytes show that the resumed run's report is exactly the uninterrupted one.
    EXPECT_EQ(ReadBytes(dir.file("TEST.DAT")), ReadBytes(dir.file("reference-TEST.DAT")));
    EXPECT_EQ(reportsIn(dir.file("TEST.DAT")), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
    // 150 seconds make 2.5 minutes.
    EXPECT_EQ(text("Memo3"), "Spotřebováno      2.5 minut"); // 150 answers of a second
}

TEST_F(Resume, AClassExamWritesTheResultAnUninterruptedRunWould) {
    const std::string path =
        writePackage(twoForms(formats::pfShortTest | formats::pfClassExam, 0, 50), "zkouska.dat");
    // The reference and the interrupted run both use form 0, so their results can be compared
    // position by position.
    referenceRun(path, 0, 50);

    start(path, 0);
    clickButton("Button1");
    answerFrom(0, 20);
    restart(path);
    clickButton("ContinueAttempt");
    // A class exam counts wall-clock time, so the time line says the exam goes on outside the
    // program.
    EXPECT_TRUE(text("TimeLine").endsWith("čas zkoušky běží i mimo program"));
    answerFrom(20, 50);

    const formats::ResultRecord expected = ReadResult(dir.file("reference-RESULT.DAT"));
    const formats::ResultRecord result = ReadResult(dir.file("RESULT.DAT"));
    EXPECT_EQ(result.percent, expected.percent);
    EXPECT_EQ(result.passedByte, expected.passedByte);
    EXPECT_EQ(result.minutesText, expected.minutesText);
    for (int p = 0; p < 50; ++p) {
        EXPECT_EQ(std::make_pair(result.Given(p), result.Key(p)),
                  std::make_pair(expected.Given(p), expected.Key(p)))
            << p;
    }
    EXPECT_EQ(ReadBytes(dir.file("TEST.DAT")), ReadBytes(dir.file("reference-TEST.DAT")));
}

// Killed after the report was appended but before the run was closed: going on evaluates the
// answers again, writes the result again, and appends no second report.
TEST_F(Resume, AStopWhileTheFilesAreWrittenWritesNoSecondReport) {
    const std::string path =
        writePackage(twoForms(formats::pfShortTest | formats::pfClassExam, 0, 50), "zkouska.dat");
    start(path, 0);
    std::string storedWhileSaving;
    // The hook copies the attempt file while a message is shown, which is the state on disk while
    // the results are written.
    prompter.whileShown = [&](const RecordingPrompter::Message&) {
        storedWhileSaving = ReadBytes(dir.file(AttemptFile));
    };
    clickButton("Button1");
    answerFrom(0, 50);
    // Fails the test if no message was shown or the attempt file was empty at that moment.
    ASSERT_FALSE(storedWhileSaving.empty());
    const std::string result = ReadBytes(dir.file("RESULT.DAT"));
    std::filesystem::remove(dir.file("RESULT.DAT"));
    // Removing RESULT.DAT and putting back the stored state makes the folder look as after a kill
    // during writing.
    WriteBytes(dir.file(AttemptFile), storedWhileSaving);
    prompter.whileShown = nullptr;
    prompter.messages.clear();

    restart(path);
    EXPECT_EQ(text("ContinueAttempt"),
              "Pokračovat v rozpracovaném testu — otázka 50 z 50, uplynulo 0:00:50");
    clickButton("ContinueAttempt");
    EXPECT_EQ(text("Memo2"),
              QString("%1% správných odpovědí").arg(ReadResult(dir.file("RESULT.DAT")).percent));
    EXPECT_EQ(reportsIn(dir.file("TEST.DAT")), 1);
    WriteBytes(dir.file("first-RESULT.DAT"), result);
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT")).percent,
              ReadResult(dir.file("first-RESULT.DAT")).percent);
    // Exactly one information message is shown by the resumed run.
    EXPECT_EQ(prompter.informations().size(), 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));

    // Killed after the last answer was stored but before the report: the report is written once.
    WriteBytes(dir.file(AttemptFile), storedWhileSaving);
    // Without TEST.DAT the kill falls before the report, so going on must write it, once.
    std::filesystem::remove(dir.file("TEST.DAT"));
    restart(path);
    clickButton("ContinueAttempt");
    EXPECT_EQ(reportsIn(dir.file("TEST.DAT")), 1);
}

TEST_F(Resume, StartingAnewKeepsNothingOfTheOldRun) {
    const std::string path = writePackage(twoForms(formats::pfShortTest, 0, 150));
    start(path, 0);
    clickButton("Button1");
    answerFrom(0, 10);
    restart(path);
    // Starting anew deletes the attempt file and moves the focus to Button1.
    clickButton("StartAnew");
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
    EXPECT_FALSE(visible("ContinueAttempt"));
    EXPECT_FALSE(visible("StartAnew"));
    EXPECT_EQ(window->focusWidget(), button("Button1"));
    restart(path);
    EXPECT_FALSE(visible("ContinueAttempt"));

    // A test started over an offered one is a new run too.
    start(path, 0);
    clickButton("Button1");
    answerFrom(0, 5);
    restart(path, 0);
    clickButton("Button1");
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
    answerFrom(0, 2);
    restart(path);
    EXPECT_EQ(text("ContinueAttempt"),
              "Pokračovat v rozpracovaném testu — otázka 3 ze 150, uplynulo 0:00:02");
}

TEST_F(Resume, AnEnglishPackageOffersInEnglish) {
    // Language 1 gives the English texts checked below.
    const std::string path = writePackage(twoForms(0, 1, 170));
    start(path, 0);
    clickButton("Button1");
    answerFrom(0, 3);
    restart(path);
    EXPECT_EQ(text("ContinueAttempt"),
              "Continue the unfinished test — question 4 of 170, 0:00:03 used");
    EXPECT_EQ(text("StartAnew"), "Start again");
}

// A class exam counts the wall clock from its start: the minutes the program was closed are
// spent, and the time line says so.
TEST_F(Resume, AClassExamCountsTheTimeTheProgramWasClosed) {
    const std::string path =
        writePackage(twoForms(formats::pfShortTest | formats::pfClassExam, 0, 50), "zkouska.dat");
    stopStartedMinutesAgo(path, 10, 25);
    // The second may tick over between storing the backdated start and showing the offer.
    EXPECT_TRUE(text("ContinueAttempt").endsWith("uplynulo 0:25:00") ||
                text("ContinueAttempt").endsWith("uplynulo 0:25:01"));
    clickButton("ContinueAttempt");
    // With 60 as the first argument, the 25 backdated minutes leave about 35 * 60 = 2100 seconds,
    // within two seconds.
    const TimeLeft left = TimeLeftOf(60, UsedTenths(window->session(), clock.now()));
    EXPECT_NEAR(static_cast<double>(left.seconds), 35 * 60, 2);
    answerFrom(10, 50);
    // 25 minutes and 40 answers of a second.
    EXPECT_NEAR(std::stod(ReadResult(dir.file("RESULT.DAT")).minutesText), 25.0 + 40.0 / 60, 0.05);
}

// A practice test counts only the time the program ran, whenever it was started.
TEST_F(Resume, APracticeTestCountsOnlyTheTimeItRan) {
    const std::string path = writePackage(twoForms(formats::pfShortTest, 0, 150));
    // The start is backdated as for the class exam above, but must not count here.
    stopStartedMinutesAgo(path, 10, 25);
    EXPECT_TRUE(text("ContinueAttempt").endsWith("uplynulo 0:00:10"));
    clickButton("ContinueAttempt");
    // 10 answers of a second are 100 tenths; the 25 backdated minutes are ignored.
    EXPECT_EQ(UsedTenths(window->session(), clock.now()), 100);
}

// One way a stored attempt can be unusable, with the note the start must show for it.
struct AttemptProblemCase {
    const char* name;
    // Leaves what the case needs in the folder, beside the package `path`.
    void (*arrange)(const TempDir& dir, const std::string& path);
    // Form passed to start; nullopt lets the program choose, 1 asks for a form the stored attempt
    // does not have.
    std::optional<int> form;
    const char* note;
};

// Gives each parameterized case its name in test output.
void PrintTo(const AttemptProblemCase& c, std::ostream* out) {
    *out << c.name;
}

class ResumeRefused : public Resume, public ::testing::WithParamInterface<AttemptProblemCase> {};

// Stores a class-exam attempt for the package at path with three answers and three times, started
// now, and returns it so a case can alter it and store it again.
SavedAttempt StoredFor(const TempDir& dir, const std::string& path) {
    SavedAttempt a;
    a.package = IdentifyPackage(path);
    a.kind = AttemptKind::ClassExam;
    a.positions = 50;
    a.answers = {1, 2, 3};
    a.tenths = {10, 10, 10};
    a.startedAt = std::time(nullptr);
    StoreAttempt(dir.file(AttemptFile), a);
    return a;
}

const AttemptProblemCase AttemptProblemCases[] = {
    {"another package",
     [](const TempDir& dir, const std::string& path) {
         SavedAttempt a = StoredFor(dir, path);
         // The note names the other package's file.
         a.package.path = dir.file("jiny.dat");
         StoreAttempt(dir.file(AttemptFile), a);
     },
     std::nullopt,
     "V rozpracovaném testu nelze pokračovat: patří k jinému balíčku testů (jiny.dat)."},
    {"the package's bytes changed",
     [](const TempDir& dir, const std::string& path) {
         SavedAttempt a = StoredFor(dir, path);
         // Flipping one bit makes the identity differ from the package on disk.
         a.package.checksum ^= 1;
         StoreAttempt(dir.file(AttemptFile), a);
     },
     std::nullopt, "V rozpracovaném testu nelze pokračovat: balíček testů se od té doby změnil."},
    {"another form asked for",
     [](const TempDir& dir, const std::string& path) { StoredFor(dir, path); }, 1,
     "V rozpracovaném testu nelze pokračovat: patří k jiné variantě testu."},
    {"damaged",
     [](const TempDir& dir, const std::string& path) {
         StoredFor(dir, path);
         std::string bytes = ReadBytes(dir.file(AttemptFile));
         // Alters the character right after the answers label, so the stored content no longer
         // agrees with itself.
         bytes[bytes.find("answers ") + 8] = '2';
         WriteBytes(dir.file(AttemptFile), bytes);
     },
     std::nullopt, "V rozpracovaném testu nelze pokračovat: soubor ATTEMPT.DAT je poškozený."},
    {"another version",
     [](const TempDir& dir, const std::string&) {
         // A first line with another version number and an unreadable body.
         WriteBytes(dir.file(AttemptFile), "testrunner-attempt 9\nwhatever\n");
     },
     std::nullopt,
     "V rozpracovaném testu nelze pokračovat: soubor ATTEMPT.DAT uložila jiná verze programu."},
    {"a folder",
     [](const TempDir& dir, const std::string&) {
         // A folder where the attempt file belongs; it cannot be removed as a file, as checked in
         // the test.
         std::filesystem::create_directory(dir.file(AttemptFile));
     },
     std::nullopt,
     "V rozpracovaném testu nelze pokračovat: na místě souboru ATTEMPT.DAT je složka nebo jiný "
     "objekt."},
#ifndef _WIN32
    {"a link",
     [](const TempDir& dir, const std::string& path) {
         // Only outside Windows: the attempt file is moved and a symbolic link to it put in its
         // place.
         StoredFor(dir, path);
         std::filesystem::rename(dir.file(AttemptFile), dir.file("elsewhere"));
         std::filesystem::create_symlink(dir.file("elsewhere"), dir.file(AttemptFile));
     },
     std::nullopt,
     "V rozpracovaném testu nelze pokračovat: ATTEMPT.DAT je odkaz a program odkazy nenásleduje."},
#endif
};

// Whatever stands in the way is said, and nothing of it reaches a result: a run started anew
// writes the answers given in it alone.
TEST_P(ResumeRefused, SaysWhyAndStartsAnew) {
    const AttemptProblemCase& c = GetParam();
    const std::string path =
        writePackage(twoForms(formats::pfShortTest | formats::pfClassExam, 0, 50), "zkouska.dat");
    c.arrange(dir, path);
    start(path, c.form);
    // A refused attempt shows the note and the StartAnew button, never the continue button.
    EXPECT_FALSE(visible("ContinueAttempt"));
    EXPECT_TRUE(visible("AttemptNote"));
    EXPECT_TRUE(visible("StartAnew"));
    EXPECT_EQ(text("AttemptNote"), c.note);
    EXPECT_EQ(window->focusWidget(), button("Button1"));

    clickButton("Button1");
    for (int p = 0; p < 50; ++p) {
        // Every answer is slot 0, so any other value in the result would have come from the three
        // stored answers.
        answerAndNext(0);
    }
    const formats::ResultRecord result = ReadResult(dir.file("RESULT.DAT"));
    for (int p = 0; p < 50; ++p) {
        EXPECT_EQ(result.Given(p), 0) << p;
    }
    // A folder stays in place, so one error says the run cannot be stored; any other case leaves
    // no file and no link behind.
    if (std::filesystem::is_directory(dir.file(AttemptFile))) {
        EXPECT_EQ(prompter.errors().size(), 1); // said once that nothing can be kept
    } else {
        EXPECT_TRUE(prompter.errors().isEmpty());
        EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
        EXPECT_FALSE(std::filesystem::is_symlink(dir.file(AttemptFile)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResumeRefused, ::testing::ValuesIn(AttemptProblemCases));

#ifndef _WIN32
// A full disk while the state is stored: the run goes on, says so once, and loses nothing else.
TEST_F(Resume, AFullDiskWhileStoringIsSaidOnceAndLosesNothingElse) {
    const std::string path = writePackage(twoForms(formats::pfShortTest, 0, 150));
    start(path, 0);
    clickButton("Button1");
    // RLIMIT_FSIZE limits the size of files this process writes; the soft limit of 100 bytes makes
    // larger attempt writes fail.
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit full = unlimited;
    full.rlim_cur = 100;
    // These three answers are stored before the limit takes effect.
    answerFrom(0, 3);
    setrlimit(RLIMIT_FSIZE, &full);
    answerFrom(3, 8);
    // The limit is lifted again so the rest of the run can store normally.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(
        prompter.errors()[0].startsWith("Průběh testu nelze ukládat (ATTEMPT.DAT: Disk je plný)"));
    // The failed writes left the earlier stored file with its three answers intact.
    EXPECT_EQ(LoadAttempt(dir.file(AttemptFile)).attempt->answers.size(), 3u);
    answerFrom(8, 150);
    EXPECT_EQ(reportsIn(dir.file("TEST.DAT")), 1);
    // No second error once storing works again.
    EXPECT_EQ(prompter.errors().size(), 1);
}
#endif

TEST_F(Resume, APracticeRunGoesOnWithItsOwnQuestions) {
    const std::string path = writePackage(twoForms(formats::pfShortTest, 0, 150));
    // A practice run over areas 2 and 5, eight questions long.
    extraOptions.practiceAreas = std::set<int>{2, 5};
    extraOptions.practiceLimit = 8;
    start(path, 0);
    std::vector<QString> asked;
    for (int p = 0; p < 3; ++p) {
        asked.push_back(text("Dotaz1"));
        answerAndNext(1);
        clickButton("Dalsi"); // past the feedback
    }
    asked.push_back(text("Dotaz1"));
    // Cleared before the restart, so the resumed run must take its questions from the attempt file
    // rather than from the options.
    extraOptions = {};
    restart(path);
    // A practice offer shows no elapsed time.
    EXPECT_EQ(text("ContinueAttempt"), "Pokračovat v rozpracovaném testu — otázka 4 z 8");
    clickButton("ContinueAttempt");
    EXPECT_EQ(text("Dotaz1"), asked[3]);
    for (int p = 3; p < 8; ++p) {
        answerAndNext(1);
        clickButton("Dalsi");
    }
    ASSERT_EQ(prompter.informations().size(), 1);
    // The finished practice run exits with code 0, once.
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
    EXPECT_FALSE(std::filesystem::exists(dir.file(AttemptFile)));
}

} // namespace
