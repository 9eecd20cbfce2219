/*
 * Runs class exams through the window and checks RESULT.DAT, the messages and the review that
 * follows. The ClassExam fixture builds a 50-question exam in a shuffled order, and takeExam
 * answers it in a fixed pattern while counting the right answers. Because each question is worth 2
 * %, tests expect a written percent of right * 2. The prompter records every message and is
 * scripted through choiceAnswers and saveDialogAnswers, which is how the tests take the retry,
 * save-elsewhere and give-up paths when a write fails. Other tests cover a full disk, a failing
 * TEST.DAT report, a different scramble key and Czech number settings.
 */
#include "harness.h"
#include "reportreader.h"
#include "texts.h"

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

class ClassExam : public WindowTest {
  protected:
    // A 50-question exam over 60 records whose form asks them in a shuffled order.
    formats::PackageContents exam(std::uint8_t language) {
        formats::PackageContents contents =
            SimplePackage(formats::pfShortTest | formats::pfClassExam, language, 60, 50);
        contents.header.Title = "Zkouška z řízení";
        formats::TestForm& form = contents.forms[0];
        for (int p = 0; p < 50; ++p) {
            // 37 and 60 share no factor, so positions 0 to 49 get distinct records, for example
            // 0→11, 1→48, 2→25; the reviews below expect "r11 question" first.
            form.QuestionNumbers[static_cast<std::size_t>(p)] = (p * 37 + 11) % 60;
        }
        return contents;
    }

    // Gives slot (p + p / 4) % 4 at position p and returns how many were right.
    int takeExam() {
        clickButton("Button1");
        int right = 0;
        for (int p = 0; p < 50; ++p) {
            // Positions 0–3 give slots 0,1,2,3, positions 4–7 give 1,2,3,0, and so on, shifting by
            // one every four questions.
            const int slot = (p + p / 4) % 4;
            right += slot == window->package().Form().AnswerKeys[static_cast<std::size_t>(p)];
            answerAndNext(slot);
        }
        return right;
    }
};

TEST_F(ClassExam, ACzechExamWritesTheResultAndReviewsTheRightQuestions) {
    // A RESULT.DAT of 300 bytes is already there, and the exam is expected to replace it.
    WriteBytes(dir.file("RESULT.DAT"), std::string(300, 'o'));
    const std::string path = writePackage(exam(0), "zkouska.dat");
    start(path);
    const int right = takeExam();

    const formats::ResultRecord result = ReadResult(dir.file("RESULT.DAT"));
    EXPECT_EQ(result.packageFileName, "zkouska.dat");
    EXPECT_EQ(result.title, "Zkouška z řízení");
    // 50 one-second answers are 50/60 = 0.833 minutes, written with three decimals and padded to
    // eight characters.
    EXPECT_EQ(result.minutesText, "   0.833"); // 50 answers of one second each
    EXPECT_EQ(result.percent, static_cast<std::uint32_t>(right * 2));
    // The pass byte is 1 from 50 % up.
    EXPECT_EQ(result.passedByte, right * 2 >= 50 ? 1 : 0);
    for (int p = 0; p < 50; ++p) {
        // Each question's record holds the slot given and the key, which is expected to be p % 4.
        EXPECT_EQ(std::make_pair(result.Given(p), result.Key(p)),
                  std::make_pair((p + p / 4) % 4, p % 4))
            << p;
    }
    EXPECT_EQ(
        prompter.informations(),
        QStringList{"Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli"});
    // A Czech exam leaves the program running after the message.
    EXPECT_TRUE(prompter.exitCodes.empty());

    // "Dalsi" walks the review in form order, so records 11, 48 and 25 are expected.
    for (int p : {0, 1, 2}) {
        clickButton("Dalsi");
        const int record = window->package().Form().QuestionNumbers[static_cast<std::size_t>(p)];
        EXPECT_EQ(text("Dotaz1"), QString("r%1 question").arg(record));
    }
}

// Under the number settings of a Czech user (a decimal comma), the figures of the summary and
// of RESULT.DAT keep their point, and the report's percentages read back.
TEST_F(ClassExam, FiguresKeepTheirPointUnderCzechNumberSettings) {
    // The current setting is copied into a std::string because a later setlocale call may
    // overwrite the string it returns; it is restored at the end.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"), nullptr);
    char comma[8];
    // Checks that the locale really writes a decimal comma, so the test shows that the output
    // keeps its point under it.
    std::snprintf(comma, sizeof comma, "%.1f", 0.5);
    ASSERT_STREQ(comma, "0,5");
    start(writePackage(exam(0)));
    const int right = takeExam();
    EXPECT_EQ(text("Memo3"), "Spotřebováno      0.8 minut");
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT")).minutesText, "   0.833");
    const ReportHistory history = ReadTestReports(ReadBytes(dir.file("TEST.DAT")));
    ASSERT_EQ(history.attempts.size(), 1u);
    std::vector<int> written, expected;
    for (const AreaScore& area : history.attempts[0].areas) {
        written.push_back(area.percent);
    }
    const TestSession& session = window->session();
    for (std::size_t area = 1; area <= 10; ++area) {
        // Only areas with questions are reported; the percent is truncated, so 2 of 3 gives 66.
        if (session.AreaQuestions[area] > 0) {
            expected.push_back(session.AreaCorrect[area] * 100 / session.AreaQuestions[area]);
        }
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT")).percent, static_cast<std::uint32_t>(right * 2));
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// An English exam ends with exit code 0 after its one information message.
TEST_F(ClassExam, AnEnglishExamEndsTheProgramAfterTheMessage) {
    start(writePackage(exam(1)));
    takeExam();
    EXPECT_TRUE(std::filesystem::exists(dir.file("RESULT.DAT")));
    EXPECT_EQ(prompter.informations().size(), 1);
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

// The answers of a result that cannot be written stay in memory: the student may try again or
// save them elsewhere, as often as needed, or give them up after a warning.
enum ResultChoice { Retry, SaveElsewhere, GiveUp };
// Choice indices in the order of the buttons of the warning, "Vzdát se výsledku" then "Zpět";
// ResultChoice follows the order of the first message's three buttons.
enum GiveUpChoice { ReallyGiveUp, Back };

TEST_F(ClassExam, AResultThatCannotBeWrittenCanBeSavedElsewhere) {
    // A directory at RESULT.DAT makes writing fail with an access-denied message.
    std::filesystem::create_directory(dir.file("RESULT.DAT"));
    std::filesystem::create_directory(dir.file("jinde"));
    start(writePackage(exam(0)));
    // Retry fails again, the first save dialog returns an empty path and counts as cancelled, and
    // the second saves to jinde; that makes three questions.
    prompter.choiceAnswers = {Retry, SaveElsewhere, SaveElsewhere};
    prompter.saveDialogAnswers = {"", QString::fromStdString(dir.file("jinde/vysledek.dat"))};
    const int right = takeExam();

    const QString notSaved = "Výsledek testu se nepodařilo uložit (RESULT.DAT: Přístup odepřen). "
                             "Vaše odpovědi jsou zatím jen v paměti programu: zkuste to znovu, "
                             "nebo výsledek uložte jinam.";
    EXPECT_EQ(prompter.questions(), QStringList(3, notSaved)); // the dialog cancelled once
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.messages[0].choices,
              (QStringList{"Zkusit znovu", "Uložit jinam…", "Vzdát se výsledku"}));
    ASSERT_EQ(prompter.saveDialogPaths.size(), 2);
    // The first save dialog offers a path ending in RESULT.DAT.
    EXPECT_TRUE(prompter.saveDialogPaths[0].endsWith("/RESULT.DAT"));
    EXPECT_EQ(ReadResult(dir.file("jinde/vysledek.dat")).percent,
              static_cast<std::uint32_t>(right * 2));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("RESULT.DAT")));
    EXPECT_EQ(prompter.informations(),
              QStringList{"Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT "
                          "učiteli\n\nVýsledek je uložen v souboru " +
                          QString::fromStdString(dir.file("jinde/vysledek.dat")) + "."});
    EXPECT_TRUE(prompter.errors().isEmpty());
    clickButton("Dalsi");
    // The review still works after saving elsewhere.
    EXPECT_EQ(text("Dotaz1"), "r11 question");
}

TEST_F(ClassExam, AResultIsGivenUpOnlyAfterAWarningAndTheReviewStillWorks) {
    std::filesystem::create_directory(dir.file("RESULT.DAT"));
    start(writePackage(exam(0)));
    // Giving up shows a warning; Back returns to the first question, a second GiveUp warns again,
    // and ReallyGiveUp ends it, so there are four questions.
    prompter.choiceAnswers = {GiveUp, Back, GiveUp, ReallyGiveUp};
    takeExam();
    ASSERT_EQ(prompter.questions().size(), 4);
    EXPECT_TRUE(prompter.questions()[1].startsWith("Opravdu se vzdát výsledku?"));
    EXPECT_EQ(prompter.messages[1].choices, (QStringList{"Vzdát se výsledku", "Zpět"}));
    EXPECT_TRUE(prompter.informations().isEmpty());
    EXPECT_TRUE(prompter.errors().isEmpty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("RESULT.DAT")));
    // No file whose name begins "RESULT.DAT." may be left in the directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("RESULT.DAT."), std::string::npos)
            << entry.path();
    }
    EXPECT_TRUE(prompter.exitCodes.empty());
    clickButton("Dalsi");
    EXPECT_EQ(text("Dotaz1"), "r11 question");
}

// A full disk at the end of an exam: the old result stays until the new one can be written.
TEST_F(ClassExam, AFullDiskKeepsTheResultUntilThereIsRoom) {
    WriteBytes(dir.file("RESULT.DAT"), std::string(300, 'o'));
    start(writePackage(exam(0)));
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    rlimit full = unlimited;
    // With the limit set just before the last answer, writing the result fails; the test expects
    // the full-disk message.
    full.rlim_cur = 20; // no file may grow beyond 20 bytes
    std::vector<std::string> resultWhileAsked;
    prompter.choiceAnswers = {Retry, Retry};
    // Runs while each message is shown: for messages with choices it records RESULT.DAT, and after
    // the second one it lifts the limit so that the second Retry can write.
    prompter.whileShown = [&](const RecordingPrompter::Message& message) {
        if (!message.choices.isEmpty()) {
            resultWhileAsked.push_back(ReadBytes(dir.file("RESULT.DAT")));
            if (resultWhileAsked.size() == 2) {
                setrlimit(RLIMIT_FSIZE, &unlimited); // room made on the disk
            }
        }
    };
    clickButton("Button1");
    int right = 0;
    for (int p = 0; p < 50; ++p) {
        const int slot = (p + p / 4) % 4;
        right += slot == window->package().Form().AnswerKeys[static_cast<std::size_t>(p)];
        if (p == 49) {
            setrlimit(RLIMIT_FSIZE, &full);
        }
        answerAndNext(slot);
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);

    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_TRUE(prompter.questions()[0].contains("(RESULT.DAT: Disk je plný)"));
    // Both times the user was asked, the old 300-byte result was still in place.
    EXPECT_EQ(resultWhileAsked, std::vector<std::string>(2, std::string(300, 'o')));
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT")).percent, static_cast<std::uint32_t>(right * 2));
    EXPECT_EQ(prompter.informations(),
              QStringList{"Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT "
                          "učiteli"});
    // The failed TEST.DAT report shows as an error.
    EXPECT_EQ(prompter.errors(), QStringList{"TEST.DAT: Disk je plný"});
}

// A report that cannot be appended to TEST.DAT must not cost the student the result file: it
// is written, its message shown, and then the report's failure, before an English exam ends.
struct ReportFailureCase {
    const char* name;
    std::uint8_t language;
    // "folder" and "fifo" create those at TEST.DAT; any other value is used as the target of a
    // symlink.
    const char* testDat; // what stands at TEST.DAT
    QStringList messages;
    std::vector<int> exitCodes;
};

// Lets GoogleTest print a case by its name.
void PrintTo(const ReportFailureCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportFailure : public ClassExam, public ::testing::WithParamInterface<ReportFailureCase> {};

TEST_P(ReportFailure, StillWritesTheResultFile) {
    const ReportFailureCase& c = GetParam();
    const std::string testDat = dir.file("TEST.DAT");
    if (std::string(c.testDat) == "folder") {
        std::filesystem::create_directory(testDat);
    } else if (std::string(c.testDat) == "fifo") {
        mkfifo(testDat.c_str(), 0600);
    } else {
        // For example a link to /dev/null, which is not a regular file.
        std::filesystem::create_symlink(c.testDat, testDat);
    }
    start(writePackage(exam(c.language)));
    const int right = takeExam();

    QStringList shown;
    for (const auto& message : prompter.messages) {
        // Each message is prefixed by its kind, so both the kinds and the order are compared.
        shown << (message.error ? "error: " : "information: ") + message.text;
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(prompter.exitCodes, c.exitCodes);
    const formats::ResultRecord result = ReadResult(dir.file("RESULT.DAT"));
    EXPECT_EQ(result.percent, static_cast<std::uint32_t>(right * 2));
}

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(
    Table, ReportFailure,
    ::testing::Values(
        ReportFailureCase{"czechFolder",
                          0,
                          "folder",
                          {"information: Pro získání zápočtu pošlete prosím soubor s výsledkem "
                           "RESULT.DAT učiteli",
                           "error: TEST.DAT: Přístup odepřen"},
                          {}},
        ReportFailureCase{"englishFolder",
                          1,
                          "folder",
                          {"information: To get your credit, please send the result file "
                           "RESULT.DAT to your teacher",
                           "error: TEST.DAT: Access denied"},
                          {0}},
        ReportFailureCase{"czechFifo",
                          0,
                          "fifo",
                          {"information: Pro získání zápočtu pošlete prosím soubor s výsledkem "
                           "RESULT.DAT učiteli",
                           "error: TEST.DAT: Není to obyčejný soubor"},
                          {}},
        ReportFailureCase{"englishDevice",
                          1,
                          "/dev/null",
                          {"information: To get your credit, please send the result file "
                           "RESULT.DAT to your teacher",
                           "error: TEST.DAT: Not a regular file"},
                          {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassExam, APackageOfAnotherKeyIsReadAndAnsweredWithThatKey) {
    formats::PackageContents contents = exam(0);
    // The package is written and opened with the same non-default key, and the result must be
    // written with that key too.
    start(writePackage(contents, "test.dat", 0x33), 0, 0x33);
    EXPECT_EQ(window->package().Header().Title, "Zkouška z řízení");
    takeExam();
    EXPECT_EQ(ReadResult(dir.file("RESULT.DAT"), 0x33).title, "Zkouška z řízení");
    // Decoding the result with the default key is refused as OtherKey.
    EXPECT_EQ(formats::DecodeResultFile(dir.file("RESULT.DAT"), DefaultScrambleKey).refusal,
              formats::Refusal::OtherKey);
}

TEST_F(ClassExam, OrdinaryPackagesLeaveAnExistingResultAlone) {
    WriteBytes(dir.file("RESULT.DAT"), "old result");
    // A package that is not a class exam must leave the existing RESULT.DAT bytes untouched.
    start(writePackage(SimplePackage(formats::pfShortTest, 0, 5, 150)));
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(ReadBytes(dir.file("RESULT.DAT")), "old result");
}

} // namespace
