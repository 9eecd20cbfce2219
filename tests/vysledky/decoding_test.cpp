#include "resultdecoder.h"
#include "resultfiles.h"
#include "support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vysledky {
namespace {

TEST(Decoding, ReadsEveryFieldAsWritten) {
    TempDir dir;
    ResultShape shape = Answers(30);
    shape.minutes = 12.5;
    const std::string path = WriteResult(dir.file("novak.dat"), Record(shape));
    const DecodeOutcome outcome = DecodeResultFile(path, DefaultScrambleKey);
    ASSERT_TRUE(outcome.result);
    const ResultFile& result = *outcome.result;
    EXPECT_EQ(result.packageFileName, "zkouska.dat");
    EXPECT_EQ(result.title, "Zkouška");
    EXPECT_EQ(result.dateText, "15.12.2026");
    EXPECT_EQ(result.minutesText, "  12.500");
    EXPECT_EQ(result.Minutes(), "12.500");
    EXPECT_DOUBLE_EQ(result.MinutesValue(), 12.5);
    EXPECT_EQ(result.percent, 60u);
    EXPECT_EQ(result.passedByte, 1);
}

struct PositionCase {
    int position, given, key, chosen;
};
void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << "position " << c.position << " given " << c.given << " key " << c.key;
}

class PositionBits : public ::testing::TestWithParam<PositionCase> {};

// g and k from the eight words, and the answer chosen as the package numbers it: the correct
// answer stands in slot k, so slot g shows answer g XOR k.
TEST_P(PositionBits, GivenKeyAndChosenAnswer) {
    const PositionCase c = GetParam();
    ResultFile result;
    SetAnswerBits(result.masks, static_cast<std::uint8_t>(c.position),
                  static_cast<std::uint8_t>(c.given), static_cast<std::uint8_t>(c.key));
    EXPECT_EQ(result.Given(c.position), c.given);
    EXPECT_EQ(result.Key(c.position), c.key);
    EXPECT_EQ(result.ChosenAnswer(c.position), c.chosen);
    EXPECT_EQ(result.Right(c.position), c.given == c.key);
    // No other position is touched.
    for (int p = 0; p < RecordedPositions; ++p) {
        if (p != c.position) {
            EXPECT_EQ(result.Given(p) | result.Key(p), 0) << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PositionBits,
                         ::testing::Values(PositionCase{0, 2, 3, 2}, PositionCase{0, 3, 3, 1},
                                           PositionCase{24, 0, 3, 4}, PositionCase{25, 1, 0, 2},
                                           PositionCase{30, 1, 1, 1}, PositionCase{49, 3, 1, 3},
                                           PositionCase{56, 2, 1, 4}));

struct NameCase {
    const char* path;
    const char* student;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.path;
}

class StudentNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(StudentNames, FromFileOrFolder) {
    EXPECT_EQ(StudentName(GetParam().path), GetParam().student);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StudentNames,
    ::testing::Values(NameCase{"novak.dat", "novak"}, NameCase{"/trida/4A/novak.DAT", "novak"},
                      NameCase{"/trida/novak/RESULT.DAT", "novak"},
                      NameCase{"/trida/Nováková Jana/result.dat", "Nováková Jana"},
                      NameCase{"/trida/novak/Result.Dat", "novak"},
                      NameCase{"/trida/novak/./RESULT.DAT", "novak"},
                      NameCase{"novak.jan.dat", "novak.jan"}, NameCase{"novak", "novak"},
                      NameCase{"/trida/novak/RESULT.DAT.bak", "RESULT.DAT"}));

TEST(StudentNames, ResultInTheWorkingFolderTakesItsName) {
    const auto folder = std::filesystem::current_path().filename().string();
    EXPECT_EQ(StudentName("RESULT.DAT"), folder);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    Refusal refusal;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

std::string validBytes(std::uint8_t key = DefaultScrambleKey) {
    ResultShape shape = Answers(25);
    shape.scrambleKey = key;
    return EncodeResultFile(Record(shape));
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, BadInputIsRefusedWithItsReason) {
    TempDir dir;
    const std::string path = dir.file("bad.dat");
    WriteBytes(path, GetParam().bytes);
    const DecodeOutcome outcome = DecodeResultFile(path, DefaultScrambleKey);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.refusal, GetParam().refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"empty", "", Refusal::Empty},
        RefusalCase{"cutInMasks", validBytes().substr(0, validBytes().size() - 1),
                    Refusal::CutShort},
        RefusalCase{"cutInDate", validBytes().substr(0, 30), Refusal::CutShort},
        RefusalCase{"trailing", validBytes() + "x", Refusal::TrailingBytes},
        RefusalCase{"otherKey", validBytes(0x3C), Refusal::OtherKey},
        RefusalCase{"textReport", "Test vykonán dne: 15.12.2026\r\nPoměry správných odpovědí\r\n",
                    Refusal::NotResultFile},
        RefusalCase{"tooLarge", std::string(MaxResultFileSize + 1, '\0'), Refusal::TooLarge},
        RefusalCase{"plausibleLengthsWrongTime",
                    std::string("\x01\x00x\x01\x00y\x01\x00z\x01\x08\x00", 12) + "ABCDEFGH" +
                        std::string(36, '\0'),
                    Refusal::NotResultFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Refusals, AnotherKeyIsNamed) {
    TempDir dir;
    const std::string path = dir.file("other.dat");
    WriteBytes(path, validBytes(0x3C));
    EXPECT_EQ(DecodeResultFile(path, DefaultScrambleKey).likelyKey, 0x3C);
    EXPECT_TRUE(DecodeResultFile(path, 0x3C).result);
}

TEST(Refusals, FoldersAndMissingFilesAreNoResults) {
    TempDir dir;
    EXPECT_EQ(DecodeResultFile(dir.path().string(), DefaultScrambleKey).refusal,
              Refusal::NotRegularFile);
    const DecodeOutcome missing = DecodeResultFile(dir.file("none.dat"), DefaultScrambleKey);
    EXPECT_EQ(missing.refusal, Refusal::Unreadable);
    EXPECT_EQ(missing.detail, "File not found");
}

TEST(FindResultFiles, SearchesFoldersForDatFilesAndNamesEmptyOnes) {
    TempDir dir;
    const auto root = dir.path();
    std::filesystem::create_directories(root / "trida/novak");
    std::filesystem::create_directories(root / "prazdna/sub");
    WriteBytes((root / "trida/novak/RESULT.DAT").string(), "x");
    WriteBytes((root / "trida/svoboda.dat").string(), "x");
    WriteBytes((root / "trida/TEST.DAT").string(), "x");
    WriteBytes((root / "trida/poznamky.txt").string(), "x");
    std::filesystem::create_directory_symlink(root / "trida", root / "trida/smycka");
    const FoundFiles found = FindResultFiles(
        {(root / "trida").string(), (root / "prazdna").string(), (root / "x.txt").string()});
    EXPECT_EQ(found.files, (std::vector<std::string>{(root / "trida/novak/RESULT.DAT").string(),
                                                     (root / "trida/svoboda.dat").string(),
                                                     (root / "x.txt").string()}));
    EXPECT_EQ(found.emptyFolders, std::vector<std::string>{(root / "prazdna").string()});
}

} // namespace
} // namespace vysledky
