/*
 * Tests for reading an input file, writing a package, loading a question bank from a table or a
 * JSON bank, checking pictures and building a whole package. Each test gets a fresh TempDir from
 * the BankFiles fixture. It writes its inputs there with WriteBytes and then calls the functions
 * under test. Problems are gathered in a BankProblems and compared as joined text. ErrorOf turns a
 * thrown BankError into its message. TableRows builds a semicolon table of as many valid rows as a
 * build needs, so that a single test can reach the form count and the picture checks.
 */
#include "bankfile.h"
#include "build.h"
#include "files.h"
#include "fixtures.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace mkpackage;

// Returns the message of a BankError that the action throws, or an empty string when the action
// returns normally. Any other exception passes through and fails the test, so an empty result
// always means nothing was refused.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BankError& e) {
        return e.what();
    }
    return "";
}

// Header row of the twelve columns, separated by semicolons. Every row that TableRows adds must
// bring twelve cells to match it.
const std::string Table =
    "area;question;answer1;answer2;answer3;answer4;reason1;reason2;reason3;reason4;explanation;"
    "picture\n";

// Builds count rows whose area alternates 1, 2, 1, 2 by r % 2, so 60 rows give 30 records of each
// area. Only the first data row names the picture, and that row is spreadsheet row 2 because the
// header is row 1.
std::string TableRows(int count, const std::string& picture = "") {
    std::string rows = Table;
    for (int r = 0; r < count; ++r) {
        // Six semicolons follow answer d, which leaves reason1 to reason4 and the explanation
        // empty; the picture is the twelfth cell.
        rows += std::to_string(1 + r % 2) + ";Otázka " + std::to_string(r) + ";a;b;c;d;;;;;;" +
                (r == 0 ? picture : "") + "\n";
    }
    return rows;
}

// Each test gets a new temporary folder. file() turns a name in that folder into the QString path
// that the bank functions take, and file("") gives the folder itself as the base for relative
// names.
class BankFiles : public ::testing::Test {
  protected:
    QString file(const std::string& name) const { return QString::fromStdString(dir.file(name)); }

    TempDir dir;
};

// A FIFO or a device as input once hung mkpackage for good, and /dev/zero ended it with a bare
// std::bad_alloc.
TEST_F(BankFiles, InputThatIsNoRegularFileOrTooBigIsRefusedByName) {
    // A folder with a bank file's name, to be refused as input.
    std::filesystem::create_directory(dir.path() / "folder.json");
    WriteBytes(dir.file("big.json"), "");
    // resize_file makes the file one byte over the limit without writing it. The expected text
    // below shows that the limit is 67108864 bytes and that the size is reported before anything
    // is read.
    std::filesystem::resize_file(dir.file("big.json"), MaxBankFileBytes + 1);
    // Each input is paired with a fragment of its error. The search uses find because each message
    // starts with the full path.
    std::vector<std::pair<QString, std::string>> cases = {
        {file("folder.json"), "folder.json: Access denied"},
        {file("big.json"), "big.json: is 67108865 bytes long; at most 67108864 bytes are read"},
        {file("none.json"), "none.json: File not found"},
    };
#ifndef _WIN32 // FIFOs and devices as POSIX has them
    // This FIFO never gets a writer, so the read can only return if it is refused by the file's
    // type.
    ASSERT_EQ(mkfifo(dir.file("fifo.json").c_str(), 0600), 0);
    cases.push_back({file("fifo.json"), dir.file("fifo.json") + ": Not a regular file"});
    // /dev/zero is a character device whose reads never reach an end, so it too must be refused by
    // type and not by its length.
    cases.push_back({"/dev/zero", "/dev/zero: Not a regular file"});
#endif
    for (const auto& [path, message] : cases) {
        // The content is discarded; only the error matters. An empty error fails the EXPECT below,
        // and the message is printed with it.
        const std::string error = ErrorOf([&] { ReadInputFile(path); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
    // A small regular file is read back byte for byte, so the checks above refuse only what they
    // should.
    WriteBytes(dir.file("small.json"), "{}");
    EXPECT_EQ(ReadInputFile(file("small.json")), "{}");
}

TEST_F(BankFiles, OutputOnAFifoWithoutReaderOrAFolderIsRefusedAndLeftAlone) {
    std::filesystem::create_directory(dir.path() / "folder.dat");
#ifndef _WIN32 // FIFOs as POSIX has them
    ASSERT_EQ(mkfifo(dir.file("fifo.dat").c_str(), 0600), 0);
    // The write to a FIFO that no one reads must end in an error naming the file, and the FIFO
    // must be left as it was rather than replaced by a regular file.
    EXPECT_NE(ErrorOf([&] {
                  WriteOutputOrBankError(file("fifo.dat"), "bytes");
              }).find("fifo.dat: Not a regular file"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo.dat")));
#endif
    EXPECT_NE(ErrorOf([&] {
                  WriteOutputOrBankError(file("folder.dat"), "bytes");
              }).find("folder.dat: Access denied"),
              std::string::npos);
    // A folder in place of the output is refused, and the folder is neither removed nor replaced.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.dat")));
}

// recordsFrom is resolved against the base that file("") gives, so the same bank text can take its
// records from a CSV table or from another JSON bank.
TEST_F(BankFiles, RecordsComeFromATableOrAnotherBank) {
    WriteBytes(dir.file("otazky.csv"), TableRows(3));
    WriteBytes(dir.file("other.json"), R"({"records": [{"empty": true}, {"empty": true}]})");
    BankProblems problems;
    // A bank without records, left open so that each case can close it with a recordsFrom file
    // name.
    const std::string head = R"({"title": "T", "language": 0, "forms": [], "recordsFrom": )";
    // Index 2 is the third table row, which TableRows titles "Otázka 2".
    EXPECT_EQ(
        LoadQuestionBank(QByteArray::fromStdString(head + R"("otazky.csv"})"), file(""), problems)
            .records.at(2)
            .Question,
        "Otázka 2");
    // The other bank holds two empty records, and both are kept as records.
    EXPECT_EQ(
        LoadQuestionBank(QByteArray::fromStdString(head + R"("other.json"})"), file(""), problems)
            .records.size(),
        2u);
    // problems is shared by both loads, so this single check covers them both.
    EXPECT_EQ(Joined(problems.errors()), "");
}

// Every problem is prefixed with the file it belongs to. Bank keys are tied to the bank path and
// cells to the table path with row and column. The order of the expected text shows the forms
// check reported after the records are read.
TEST_F(BankFiles, ProblemsOfTheRecordsFileNameIt) {
    // The second data row has area 12, which is out of the range 0 to 10, in spreadsheet row 3.
    WriteBytes(dir.file("otazky.csv"), Table + "1;Q;a;b;c;d;;;;;;\n12;Q;a;b;c;d;;;;;;\n");
    // "Forms" with a capital letter is an unknown key, so the bank has neither forms nor
    // generateForms, which yields the third error.
    WriteBytes(dir.file("bank.json"),
               R"({"title": "T", "language": 0, "Forms": [], "recordsFrom": "otazky.csv"})");
    // Built with the bank's path so that bank-level messages are prefixed with it.
    BankProblems problems(file("bank.json"));
    LoadQuestionBank(file("bank.json"), problems);
    EXPECT_EQ(Joined(problems.errors()),
              dir.file("bank.json") +
                  ": Forms: unknown key; a bank takes title, language, flags, "
                  "examShape, forms, generateForms, records, recordsFrom\n" +
                  dir.file("otazky.csv") +
                  ", row 3, column A (area): must be a whole number from 0 to 10 (0: an empty "
                  "record)\n" +
                  dir.file("bank.json") + ": forms: give either forms or generateForms\n");
}

// Of four named pictures, one exists, one is absent and one is a folder. The three-byte name is
// not counted, so named is 3, and only gone.png and folder.png are missing, which gives 2. The
// empty record adds nothing.
TEST_F(BankFiles, MissingPicturesAreWarnedAboutAndCounted) {
    WriteBytes(dir.file("here.png"), "png");
    std::filesystem::create_directory(dir.path() / "folder.png");
    std::vector<formats::DataRecord> records = {MakeRecord(1, "a"), MakeRecord(1, "b"),
                                                MakeRecord(1, "c"), MakeRecord(1, "d"),
                                                EmptyRecord()};
    records[0].PictureFile = "here.png";
    records[1].PictureFile = "gone.png";
    records[2].PictureFile = "folder.png";
    records[3].PictureFile = "abc"; // three bytes: the runner shows no picture
    BankProblems problems;
    // InJson({}) places each problem as records[i].picture. The base folder is the one in which
    // the pictures are looked for.
    const PictureCheck check = CheckPictures(records, RecordPlaces::InJson({}), file(""), problems);
    EXPECT_EQ(check.named, 3);
    EXPECT_EQ(check.missing, 2);
    const std::string whereToCopy = "; the test runner looks for pictures in the folder it is "
                                    "started from, so copy it beside the package and start the "
                                    "runner there\n";
    EXPECT_EQ(Joined(problems.warnings()),
              "records[1].picture: gone.png is not in " + dir.path().string() + whereToCopy +
                  "records[2].picture: folder.png is not in " + dir.path().string() + whereToCopy);
}

// 60 rows of areas 1 and 2 and a missing picture, built into two forms with the flags shortTest
// and classExam.
TEST_F(BankFiles, BuildFromATableSaysWhichPicturesAreMissing) {
    WriteBytes(dir.file("otazky.csv"), TableRows(60, "obrazek.png"));
    BankProblems problems;
    // The fields are the input, the output, the scramble key, the table options (title, language,
    // flags, number of forms) and an empty last part.
    BuildRequest request{file("otazky.csv"),
                         file("zkouska.dat"),
                         DefaultScrambleKey,
                         {"Zkouška", 0, {"shortTest", "classExam"}, 2},
                         {}};
    const std::string summary = BuildPackage(request, problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    // The warning names row 2, column L, where TableRows put the picture name; obrazek.png is
    // never written, so it is missing.
    EXPECT_NE(Joined(problems.warnings())
                  .find("otazky.csv, row 2, column L (picture): obrazek.png is not in"),
              std::string::npos)
        << Joined(problems.warnings());
    // With these flags a form has 50 positions. Both areas hold 30 records, so each form takes 25
    // and 25, as the line further down expects.
    EXPECT_NE(summary.find("\"Zkouška\", language 0, a classroom exam (shortTest, classExam) has "
                           "50 positions, 2 forms"),
              std::string::npos)
        << summary;
    // Only one row names a picture, so there is 1 picture and 1 of them is missing.
    EXPECT_NE(
        summary.find("60 records (0 empty), 1 pictures, 1 of them missing (see the warnings)"),
        std::string::npos)
        << summary;
    EXPECT_NE(summary.find("form 1: area 1: 25, area 2: 25; correct answer in slot"),
              std::string::npos)
        << summary;
    EXPECT_TRUE(std::filesystem::exists(dir.file("zkouska.dat")));
}

// Ten records cannot fill a 50-position form. The build must report that, and old.dat must keep
// its bytes, so nothing is written when there is an error.
TEST_F(BankFiles, AnErrorWritesNoPackageAndKeepsTheOldOne) {
    WriteBytes(dir.file("otazky.csv"), TableRows(10));
    WriteBytes(dir.file("old.dat"), "old package");
    BankProblems problems;
    BuildRequest request{file("otazky.csv"),
                         file("old.dat"),
                         DefaultScrambleKey,
                         {"T", 0, {"shortTest", "classExam"}, 1},
                         {}};
    BuildPackage(request, problems);
    EXPECT_EQ(Joined(problems.errors()), dir.file("otazky.csv") +
                                             ": a form has 50 positions and needs 50 records "
                                             "that are not empty; the table has 10\n");
    EXPECT_EQ(ReadBytes(dir.file("old.dat")), "old package");
}

// `mkpackage banka.json otazky.csv`, a slip of the output name, overwrote the table the bank
// reads its records from with the package. No file the build reads is written over.
TEST_F(BankFiles, NoOutputOverwritesAFileTheBuildReads) {
    // Three files the build reads: the table, a picture named by the first row and the bank that
    // points to the table.
    WriteBytes(dir.file("otazky.csv"), TableRows(60, "obrazek.png"));
    WriteBytes(dir.file("obrazek.png"), "picture");
    WriteBytes(dir.file("banka.json"),
               R"({"title": "T", "language": 0, "flags": ["shortTest", "classExam"], )"
               R"("generateForms": {"count": 1}, "recordsFrom": "otazky.csv"})");
    // Copies taken before any build, to prove afterwards that no refused build touched these
    // files.
    const std::string bank = ReadBytes(dir.file("banka.json"));
    const std::string table = ReadBytes(dir.file("otazky.csv"));
    // Each output name collides with one input, and the role text tells which kind of input it is.
    const std::pair<std::string, std::string> cases[] = {
        {"otazky.csv", "(the file the records are read from)"},
        {"obrazek.png", "(a picture of a question)"},
        {"banka.json", "(a bank)"},
    };
    for (const auto& [output, role] : cases) {
        BankProblems problems;
        // The empty options leave the bank's own settings in force. The error is attached to the
        // bank file for every collision, even when the colliding file is the table or the picture.
        BuildPackage({file("banka.json"), file(output), DefaultScrambleKey, {}, {}}, problems);
        EXPECT_EQ(Joined(problems.errors()), dir.file("banka.json") + ": the package " +
                                                 dir.file(output) + " would overwrite " +
                                                 dir.file(output) + " " + role +
                                                 ", which the build reads; give the package "
                                                 "another name\n");
    }
    BankProblems fromTable;
    // A table given as both the input and the output is refused just the same.
    BuildPackage({file("otazky.csv"),
                  file("otazky.csv"),
                  DefaultScrambleKey,
                  {"T", 0, {"shortTest", "classExam"}, 1},
                  {}},
                 fromTable);
    EXPECT_NE(Joined(fromTable.errors()).find("would overwrite"), std::string::npos);
    // After all four refused builds every input still holds its original bytes.
    EXPECT_EQ(ReadBytes(dir.file("banka.json")), bank);
    EXPECT_EQ(ReadBytes(dir.file("otazky.csv")), table);
    EXPECT_EQ(ReadBytes(dir.file("obrazek.png")), "picture");
}

#ifndef _WIN32 // links as POSIX has them
// An output name that was a link had its target replaced: the link itself is replaced now.
TEST_F(BankFiles, APackageNamedByALinkReplacesTheLinkNotItsTarget) {
    WriteBytes(dir.file("otazky.csv"), TableRows(60));
    WriteBytes(dir.file("elsewhere.dat"), "someone's file");
    // zkouska.dat is a symbolic link to another file, and the package is written under the link's
    // name.
    std::filesystem::create_symlink(dir.file("elsewhere.dat"), dir.file("zkouska.dat"));
    BankProblems problems;
    BuildPackage({file("otazky.csv"),
                  file("zkouska.dat"),
                  DefaultScrambleKey,
                  {"T", 0, {"shortTest", "classExam"}, 1},
                  {}},
                 problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    // The link's target keeps its text, the name becomes a regular file and that file holds a
    // package.
    EXPECT_EQ(ReadBytes(dir.file("elsewhere.dat")), "someone's file");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("zkouska.dat")));
    // The first two bytes belong to a package with the one-letter title "T", which shows that the
    // file holds a package and not the text of the target.
    EXPECT_EQ(ReadBytes(dir.file("zkouska.dat")).substr(0, 2), std::string("\1\0", 2))
        << "a package: the length of its title, one byte";
}
#endif

// The options of a table speak for themselves in problems (they once spoke of JSON fields),
// and --seed draws other forms (every package of a table once had the same ones).
TEST_F(BankFiles, ATableAloneTakesTitleAndSeedFromTheOptions) {
    // 120 rows give 60 records of each area, enough for a 50-position form.
    WriteBytes(dir.file("otazky.csv"), TableRows(120));
    // Rebuilds out.dat with the given title and seed, the fifth field of the options, and returns
    // the bytes written.
    const auto build = [&](const QString& title, std::uint32_t seed, BankProblems& problems) {
        BuildPackage({file("otazky.csv"),
                      file("out.dat"),
                      DefaultScrambleKey,
                      {title, 0, {"shortTest", "classExam"}, 1, seed},
                      {}},
                     problems);
        return ReadBytes(dir.file("out.dat"));
    };
    BankProblems problems;
    const std::string seedOne = build("T", 1, problems);
    const std::string seedTwo = build("T", 2, problems);
    EXPECT_EQ(Joined(problems.errors()), "");
    EXPECT_NE(seedOne, seedTwo);
    // The same seed again gives byte-identical output, so the forms drawn depend only on the seed.
    EXPECT_EQ(build("T", 1, problems), seedOne);
    // An empty title and a title of spaces alike count as none; 61 bytes is one byte over the
    // limit of 60.
    const std::pair<QString, std::string> titles[] = {
        {"", "--title: a package needs a title\n"},
        {" ", "--title: a package needs a title\n"},
        {QString(61, 'x'), "--title: is 61 bytes long; at most 60 fit\n"},
    };
    for (const auto& [title, error] : titles) {
        // A fresh BankProblems for each title, so that each error is compared alone. The bytes
        // that build returns come from an earlier out.dat and are ignored.
        BankProblems refused;
        build(title, 1, refused);
        EXPECT_EQ(Joined(refused.errors()), error);
    }
}

// With domain names the report (TEST.DAT) names areas 1 to 3, with phase names 1 to 6, and
// neither shows an area above 6: such questions are asked and never reported.
TEST_F(BankFiles, AreasTheReportOfThePackageLeavesOutAreWarnedAbout) {
    // By r < 10 ? 1 + r / 5, rows 0 to 4 get area 1 and rows 5 to 9 area 2; r = 10 gets area 5 and
    // r = 11 area 8. In the spreadsheet these are rows 12 and 13.
    std::string rows = Table;
    for (int r = 0; r < 12; ++r) {
        rows += std::to_string(r < 10 ? 1 + r / 5 : (r == 10 ? 5 : 8)) + ";Q;a;b;c;d;;;;;;\n";
    }
    WriteBytes(dir.file("otazky.csv"), rows);
    // Builds with the given flags and returns only the warnings.
    const auto warnings = [&](const QStringList& flags) {
        BankProblems problems;
        BuildPackage(
            {file("otazky.csv"), file("out.dat"), DefaultScrambleKey, {"T", 0, flags, 1}, {}},
            problems);
        return Joined(problems.warnings());
    };
    // domainAreas warns about both area 5, which it shows without a name, and area 8, which it
    // leaves out.
    EXPECT_EQ(warnings({"domainAreas"}),
              dir.file("otazky.csv") +
                  ", row 12, column A (area): area 5 (1 question): with domainAreas the test "
                  "report names areas 1 to 3 only, and shows area 5 without a name\n" +
                  dir.file("otazky.csv") +
                  ", row 13, column A (area): area 8 (1 question): with domainAreas the test "
                  "report shows areas 1 to 6 only, and leaves area 8 out\n");
    // phaseAreas names areas up to 6, so only area 8 draws a warning.
    EXPECT_EQ(warnings({"phaseAreas"}),
              dir.file("otazky.csv") +
                  ", row 13, column A (area): area 8 (1 question): with phaseAreas the test "
                  "report shows areas 1 to 6 only, and leaves area 8 out\n");
    EXPECT_EQ(warnings({}), "") << "chapters name all ten areas";
}

// Czech under a Czech locale: every message of mkpackage was English.
TEST_F(BankFiles, MessagesAreCzechUnderACzechLocale) {
    // One data row with area 12, whose error is read in Czech.
    WriteBytes(dir.file("otazky.csv"), Table + "12;Q;a;b;c;d;;;;;;\n");
    // SelectLanguage changes the language for everything after it. It is set back before any
    // check, so a failed expectation cannot leave later tests in Czech.
    SelectLanguage(QLocale(QLocale::Czech));
    BankProblems problems;
    BuildPackage({file("otazky.csv"), file("out.dat"), DefaultScrambleKey, {"T", 0, {}, 1}, {}},
                 problems);
    SelectLanguage(QLocale(QLocale::English));
    EXPECT_EQ(Joined(problems.errors()),
              dir.file("otazky.csv") +
                  ", řádek 2, sloupec A (area): musí být celé číslo od 0 do 10 (0: prázdný "
                  "záznam)\n");
}

} // namespace
