#include "harness.h"
#include "texts.h"

#include <filesystem>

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
    start(QString::fromStdString(path));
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
    EXPECT_EQ(prompter.informations(), QStringList{localized(Text::text35)});
    EXPECT_TRUE(prompter.exitCodes.empty());

    for (int p : {0, 1, 2}) {
        clickButton("Dalsi");
        const int record = window->package().Form().QuestionNumbers[static_cast<std::size_t>(p)];
        EXPECT_EQ(text("Dotaz1"), QString("r%1 question").arg(record));
    }
}

TEST_F(ClassExam, AnEnglishExamEndsTheProgramAfterTheMessage) {
    start(QString::fromStdString(writePackage(exam(1))));
    takeExam();
    EXPECT_TRUE(std::filesystem::exists(dir.file("RESULT.DAT")));
    EXPECT_EQ(prompter.informations().size(), 1);
    EXPECT_EQ(prompter.exitCodes, std::vector<int>{0});
}

TEST_F(ClassExam, AFailedResultLeavesNoPartialFileAndTheReviewWorks) {
    std::filesystem::create_directory(dir.file("RESULT.DAT.part"));
    start(QString::fromStdString(writePackage(exam(0))));
    takeExam();
    EXPECT_EQ(prompter.errors(), QStringList{"Access denied"});
    EXPECT_FALSE(std::filesystem::exists(dir.file("RESULT.DAT")));
    EXPECT_TRUE(prompter.informations().isEmpty());
    clickButton("Dalsi");
    EXPECT_EQ(text("Dotaz1"), "r11 question");
}

TEST_F(ClassExam, APackageOfAnotherKeyIsReadAndAnsweredWithThatKey) {
    PackageContents contents = exam(0);
    contents.scrambleKey = 0x33;
    start(QString::fromStdString(writePackage(contents)), 0, 0x33);
    EXPECT_EQ(window->package().Header().Title, "Zkouška z řízení");
    takeExam();
    EXPECT_EQ(DecodeResultFile(dir.file("RESULT.DAT"), 0x33).title, "Zkouška z řízení");
    EXPECT_NE(DecodeResultFile(dir.file("RESULT.DAT")).title, "Zkouška z řízení");
}

TEST_F(ClassExam, OrdinaryPackagesLeaveAnExistingResultAlone) {
    WriteBytes(dir.file("RESULT.DAT"), "old result");
    start(QString::fromStdString(writePackage(SimplePackage(pfShortTest, 0, 5, 150))));
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    EXPECT_EQ(ReadBytes(dir.file("RESULT.DAT")), "old result");
}

} // namespace
