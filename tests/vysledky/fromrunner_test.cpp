// The path a classroom exam takes: the runner's window writes RESULT.DAT, the teacher imports it
// with the package, and the gradebook holds what the student answered.
#include "gradebook.h"
#include "harness.h"
#include "importer.h"
#include "packageinfo.h"

#include <filesystem>

namespace {

using namespace vysledky;

class FromRunner : public WindowTest {};

// Keys and answers are non-zero at the first position, where a writer that skipped it would
// leave zeros.
TEST_F(FromRunner, TheTeacherReadsEveryAnswerTheStudentGave) {
    formats::PackageContents contents =
        SimplePackage(formats::pfShortTest | formats::pfClassExam, 0, 60, 50);
    contents.header.Title = "Zkouška z řízení";
    for (int p = 0; p < 50; ++p) {
        contents.forms[0].AnswerKeys[static_cast<std::size_t>(p)] =
            static_cast<std::uint8_t>(3 - p % 4);
    }
    const std::string package = writePackage(contents, "zkouska.dat");
    start(package);
    clickButton("Button1");
    const auto given = [](int p) { return (p + 2) % 4; };
    int right = 0;
    for (int p = 0; p < 50; ++p) {
        answerAndNext(given(p));
        right += given(p) == 3 - p % 4 ? 1 : 0;
    }
    std::filesystem::create_directory(dir.file("novak"));
    std::filesystem::rename(dir.file("RESULT.DAT"), dir.file("novak/RESULT.DAT"));

    Gradebook gradebook(ParseDatabaseLocation(QString::fromStdString(dir.file("kniha.sqlite"))));
    const PackageInfo info = LoadPackageInfo(package, DefaultScrambleKey);
    const ImportTally tally =
        Importer(gradebook, DefaultScrambleKey, &info).Import({dir.file("novak")});
    EXPECT_EQ(tally.Count(ImportedFile::Imported), 1);
    EXPECT_EQ(tally.Count(ImportedFile::Flagged), 0);

    const std::vector<StoredResult> stored = gradebook.Results();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].student, "novak");
    EXPECT_EQ(stored[0].file.title, "Zkouška z řízení");
    EXPECT_EQ(stored[0].file.percent, static_cast<std::uint32_t>(right * 2));
    for (int p = 0; p < 50; ++p) {
        EXPECT_EQ(stored[0].file.Given(p), given(p)) << p;
        EXPECT_EQ(stored[0].file.Key(p), 3 - p % 4) << p;
    }
}

} // namespace
