#include "harness.h"
#include "texts.h"

#include <filesystem>
#include <sys/stat.h>

namespace {

class ClassExam : public WindowTest {
  protected:
    // A 50-question exam over 60 records whose form asks them in a shuffled order.
    PackageContents exam(std::uint8_t language) {
        PackageContents contents = SimplePackage(pfShortTest | pfClassExam, language, 60, 50);
        contents.header.Title = "Zkouška z řízení";
        TestForm& form = contents.forms[0];
        for (int p = 0; p < 50; ++p) {
            form.QuestionNumbers[static_cast<std::size_t>(p)] = (p * 37 + 11) % 60;
        }
        return contents;
    }

    // Gives slot (p + p / 4) % 4 at position p and returns how many were right.
    int takeExam() {
        clickButton("Button1");
        int right = 0;
        for (int p = 0; p < 50; ++p) {
            const int slot = (p + p / 4) % 4;
            right += slot == window->package().Form().AnswerKeys[static_cast<std::size_t>(p)];
            answerAndNext(slot);
        }
        return right;
    }
};

TEST_F(ClassExam, ACzechExamWritesTheResultAndReviewsTheRightQuestions) {
    WriteBytes(dir.file("RESULT.DAT"), std::string(300, 'o'));
    const std::string path = writePackage(exam(0), "zkouska.dat");
    start(path);
    const int right = takeExam();

    const DecodedResult result = DecodeResultFile(dir.file("RESULT.DAT"));
    EXPECT_TRUE(result.wholeFileRead);
    EXPECT_EQ(result.fileName, "zkouska.dat");
    EXPECT_EQ(result.title, "Zkouška z řízení");
    EXPECT_EQ(result.minutes, "   0.833"); // 50 answers of one second each
    EXPECT_EQ(result.percent, static_cast<std::uint32_t>(right * 2));
    EXPECT_EQ(result.passed, right * 2 >= 50 ? 1 : 0);
    for (int p = 0; p < 50; ++p) {
        EXPECT_EQ(GivenAndKey(result.masks, p), std::make_pair((p + p / 4) % 4, p % 4)) << p;
    }
    EXPECT_EQ(
        prompter.informations(),
        QStringList{"Pro získání zápočtu pošlete prosím soubor s výsledkem RESULT.DAT učiteli"});
    EXPECT_TRUE(prompter.exitCodes.empty());

    for (int p : {0, 1, 2}) {
        clickButton("Dalsi");
        const int record = window->package().Form().QuestionNumbers[static_cast<std::size_t>(p)];
        EXPECT_EQ(text("Dotaz1"), QString("r%1 question").arg(record));
    }
}

TEST_F(ClassExam, AnEnglishExamEndsTheProgramAfterTheMessage) {
    start(writePackage(exam(1)));
    takeExam();
    EXPECT_TRUE(std::filesystem::exists(dir.file("RESULT.DAT")));
    EXPECT_EQ(prompter.informations().size(), 1);
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

TEST_F(ClassExam, AResultThatCannotBeWrittenLeavesTheOldOneAloneAndTheReviewWorks) {
    std::filesystem::create_directory(dir.file("RESULT.DAT"));
    start(writePackage(exam(0)));
    takeExam();
    EXPECT_EQ(prompter.errors(), QStringList{"RESULT.DAT: Přístup odepřen"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("RESULT.DAT")));
    EXPECT_TRUE(prompter.informations().isEmpty());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find("RESULT.DAT."), std::string::npos)
            << entry.path();
    }
    clickButton("Dalsi");
    EXPECT_EQ(text("Dotaz1"), "r11 question");
}

// A report that cannot be appended to TEST.DAT must not cost the student the result file: it
// is written, its message shown, and then the report's failure, before an English exam ends.
struct ReportFailureCase {
    const char* name;
    std::uint8_t language;
    const char* testDat; // what stands at TEST.DAT
    QStringList messages;
    std::vector<int> exitCodes;
};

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
        std::filesystem::create_symlink(c.testDat, testDat);
    }
    start(writePackage(exam(c.language)));
    const int right = takeExam();

    QStringList shown;
    for (const auto& message : prompter.messages) {
        shown << (message.error ? "error: " : "information: ") + message.text;
    }
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(prompter.exitCodes, c.exitCodes);
    const DecodedResult result = DecodeResultFile(dir.file("RESULT.DAT"));
    EXPECT_TRUE(result.wholeFileRead);
    EXPECT_EQ(result.percent, static_cast<std::uint32_t>(right * 2));
}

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
    PackageContents contents = exam(0);
    contents.scrambleKey = 0x33;
    start(writePackage(contents), 0, 0x33);
    EXPECT_EQ(window->package().Header().Title, "Zkouška z řízení");
    takeExam();
    EXPECT_EQ(DecodeResultFile(dir.file("RESULT.DAT"), 0x33).title, "Zkouška z řízení");
    EXPECT_NE(DecodeResultFile(dir.file("RESULT.DAT")).title, "Zkouška z řízení");
}

TEST_F(ClassExam, OrdinaryPackagesLeaveAnExistingResultAlone) {
    WriteBytes(dir.file("RESULT.DAT"), "old result");
    start(writePackage(SimplePackage(pfShortTest, 0, 5, 150)));
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(ReadBytes(dir.file("RESULT.DAT")), "old result");
}

} // namespace
