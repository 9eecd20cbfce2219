/*
 * Exercises the result-file decoder, the student-name rule and the folder walk through their
 * public calls. Each decoding test writes a record with the support helpers into a temporary
 * folder, or builds its bytes in memory, and decodes it with a scramble key. It then checks either
 * the record's fields or the single refusal reason with its extras, such as the likely key or the
 * errno. Answer positions are checked bit by bit through SetAnswer and the read-back accessors.
 * The walk tests build real folder trees, links, a path past PATH_MAX and a descriptor shortage,
 * then compare every entry the walk reports, in order, with an expected list.
 */
#include "resultfile.h"
#include "resultfiles.h"
#include "support.h"

#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace vysledky {
namespace {

TEST(Decoding, ReadsEveryFieldAsWritten) {
    TempDir dir;
    ResultShape shape = Answers(30);
    // Minutes that are not whole, so the padded text, its trimmed form and its numeric value can
    // be told apart below.
    shape.minutes = 12.5;
    const std::string path = WriteResult(dir.file("novak.dat"), Record(shape));
    const formats::DecodeOutcome outcome = formats::DecodeResultFile(path, DefaultScrambleKey);
    ASSERT_TRUE(outcome.result);
    const formats::ResultRecord& result = *outcome.result;
    EXPECT_EQ(result.packageFileName, "zkouska.dat");
    EXPECT_EQ(result.title, "Zkouška");
    EXPECT_EQ(result.dateText, "15.12.2026");
    // The time text is kept as stored, padded to eight characters; Minutes() gives it without the
    // leading spaces and MinutesValue() as a number.
    EXPECT_EQ(result.minutesText, "  12.500");
    EXPECT_EQ(result.Minutes(), "12.500");
    EXPECT_DOUBLE_EQ(result.MinutesValue(), 12.5);
    // 30 right out of the exam's 50 positions give 60.
    EXPECT_EQ(result.percent, 60u);
    EXPECT_EQ(result.passedByte, 1);
}

// One row of the table: the answer position, the two-bit given and key values, and the expected
// 1-based chosen answer.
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
    formats::ResultRecord result;
    result.SetAnswer(c.position, static_cast<std::uint8_t>(c.given),
                     static_cast<std::uint8_t>(c.key));
    EXPECT_EQ(result.Given(c.position), c.given);
    EXPECT_EQ(result.Key(c.position), c.key);
    // Chosen is (given XOR key) + 1: given 2 and key 3 give 1, so answer 2; given 3 and key 3 give
    // 0, so answer 1.
    EXPECT_EQ(result.ChosenAnswer(c.position), c.chosen);
    EXPECT_EQ(result.Right(c.position), c.given == c.key);
    // No other position is touched.
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        if (p != c.position) {
            // Any bit set elsewhere would show up as a nonzero given or key at that position.
            EXPECT_EQ(result.Given(p) | result.Key(p), 0) << p;
        }
    }
}

// The positions cover both ends of the even words (0, 24) and of the odd words (25 up to 56), each
// with several given and key pairs.
INSTANTIATE_TEST_SUITE_P(Table, PositionBits,
                         ::testing::Values(PositionCase{0, 2, 3, 2}, PositionCase{0, 3, 3, 1},
                                           PositionCase{24, 0, 3, 4}, PositionCase{25, 1, 0, 2},
                                           PositionCase{30, 1, 1, 1}, PositionCase{49, 3, 1, 3},
                                           PositionCase{56, 2, 1, 4}));

// Position 24 is the last of the even words, 25 the first of the odd ones.
TEST(PositionBits, TheWordsChangeAtPosition25) {
    formats::ResultRecord last;
    last.SetAnswer(24, 1, 2);
    // Given bit 0 lands in word 0 and key bit 1 in word 6, both at bit 24; the even words hold
    // positions 0 to 24, each at its own bit.
    EXPECT_EQ(last.masks, (formats::AnswerMasks{1u << 24, 0, 0, 0, 0, 0, 1u << 24, 0}));
    formats::ResultRecord first;
    first.SetAnswer(25, 2, 1);
    // Given bit 1 lands in word 3 and key bit 0 in word 5, both at bit 0; position 25 starts the
    // odd words, so position p uses bit p - 25 there.
    EXPECT_EQ(first.masks, (formats::AnswerMasks{0, 0, 0, 1, 0, 1, 0, 0}));
}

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

// The name is the file's stem, or the folder's name when the file is RESULT.DAT in any case. Path
// parts that are '.' are skipped and surrounding spaces and tabs are trimmed. Bytes that are not
// UTF-8, and control characters, are written as \xNN. Only the last extension is dropped, so
// RESULT.DAT.bak gives RESULT.DAT.
const std::vector<NameCase> Names = {
    {"novak.dat", "novak"},
    {"/trida/4A/novak.DAT", "novak"},
    {"/trida/novak/RESULT.DAT", "novak"},
    {"/trida/Nováková Jana/result.dat", "Nováková Jana"},
    {"/trida/novak/Result.Dat", "novak"},
    {"/trida/novak/./RESULT.DAT", "novak"},
    {"novak.jan.dat", "novak.jan"},
    {"novak", "novak"},
    {"/trida/ Novák Jan .dat", "Novák Jan"},
    {"/trida/\tnovak/RESULT.DAT", "novak"},
#ifndef _WIN32 // names there are UTF-16, never bytes that are no UTF-8
    {"/trida/nov\xE1k.dat", "nov\\xe1k"},
#endif
    {"/trida/novak\n[ok].dat", "novak\\x0a[ok]"},
    {"/trida/novak/RESULT.DAT.bak", "RESULT.DAT"},
};
INSTANTIATE_TEST_SUITE_P(Table, StudentNames, ::testing::ValuesIn(Names));

TEST(StudentNames, ResultInTheWorkingFolderTakesItsName) {
    const auto folder = std::filesystem::current_path().filename().string();
    // With no folder in the path, the name of the working folder is used.
    EXPECT_EQ(StudentName("RESULT.DAT"), folder);
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    formats::Refusal refusal;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// A well-formed file of 25 right answers, scrambled with the given key; the refusal cases cut it,
// extend it or scramble it with another key.
std::string validBytes(std::uint8_t key = DefaultScrambleKey) {
    return formats::EncodeResult(Record(Answers(25)), key);
}

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, BadInputIsRefusedWithItsReason) {
    TempDir dir;
    const std::string path = dir.file("bad.dat");
    WriteBytes(path, GetParam().bytes);
    const formats::DecodeOutcome outcome = formats::DecodeResultFile(path, DefaultScrambleKey);
    EXPECT_FALSE(outcome.result);
    EXPECT_EQ(outcome.refusal, GetParam().refusal);
}

// Empty input is told apart from a cut one. A file one byte over MaxResultFileSize is refused for
// its size whatever its content. One extra byte after a whole record gives TrailingBytes, not
// NotResultFile.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        RefusalCase{"empty", "", formats::Refusal::Empty},
        RefusalCase{"cutInMasks", validBytes().substr(0, validBytes().size() - 1),
                    formats::Refusal::CutShort},
        RefusalCase{"cutInDate", validBytes().substr(0, 30), formats::Refusal::CutShort},
        RefusalCase{"trailing", validBytes() + "x", formats::Refusal::TrailingBytes},
        RefusalCase{"otherKey", validBytes(0x3C), formats::Refusal::OtherKey},
        RefusalCase{"textReport", "Test vykonán dne: 15.12.2026\r\nPoměry správných odpovědí\r\n",
                    formats::Refusal::NotResultFile},
        RefusalCase{"tooLarge", std::string(formats::MaxResultFileSize + 1, '\0'),
                    formats::Refusal::TooLarge},
        RefusalCase{"plausibleLengthsWrongTime",
                    std::string("\x01\x00x\x01\x00y\x01\x00z\x01\x08\x00", 12) + "ABCDEFGH" +
                        std::string(36, '\0'),
                    formats::Refusal::NotResultFile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Refusals, AnotherKeyIsNamed) {
    TempDir dir;
    const std::string path = dir.file("other.dat");
    WriteBytes(path, validBytes(0x3C));
    // Refusing with the default key, the decoder reports the key the bytes were scrambled with,
    // and decoding with that key then succeeds.
    EXPECT_EQ(formats::DecodeResultFile(path, DefaultScrambleKey).likelyKey, 0x3C);
    EXPECT_TRUE(formats::DecodeResultFile(path, 0x3C).result);
}

// Keys from 128 up, the last of them too, are named as the lower ones are.
TEST(Refusals, AnotherKeyFrom128UpIsNamed) {
    // The loop covers the upper half of the byte values, up to 0xFF itself.
    for (const std::uint8_t key : {0x80, 0xC8, 0xFF}) {
        const formats::DecodeOutcome outcome =
            formats::DecodeResult(validBytes(key), DefaultScrambleKey);
        EXPECT_EQ(outcome.refusal, formats::Refusal::OtherKey) << int(key);
        EXPECT_EQ(outcome.likelyKey, key);
        EXPECT_TRUE(formats::DecodeResult(validBytes(key), key).result) << int(key);
    }
}

TEST(Refusals, FoldersAndMissingFilesAreNoResults) {
    TempDir dir;
    // A folder is refused by its kind rather than read; a missing file is Unreadable and carries
    // errno ENOENT.
    EXPECT_EQ(formats::DecodeResultFile(dir.path().string(), DefaultScrambleKey).refusal,
              formats::Refusal::Folder);
    const formats::DecodeOutcome missing =
        formats::DecodeResultFile(dir.file("none.dat"), DefaultScrambleKey);
    EXPECT_EQ(missing.refusal, formats::Refusal::Unreadable);
    EXPECT_EQ(missing.error, ENOENT);
}

// However a result file is cut, it is told as cut short: within a length, a text, the passed
// byte or the words.
TEST(Refusals, CutAnywhereIsCutShort) {
    const std::string whole = validBytes();
    // Every proper prefix, from one byte up to all but the last, must give CutShort, never Empty
    // or NotResultFile.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        EXPECT_EQ(formats::DecodeResult(std::string_view(whole).substr(0, size), DefaultScrambleKey)
                      .refusal,
                  formats::Refusal::CutShort)
            << size;
    }
}

#ifndef _WIN32 // links, descriptor limits, /proc and *at() calls as POSIX has them
// A chain of folders whose path is longer than the system takes, `depth` folders below `root`,
// made relative to each folder so that no call sees the whole path. Returns the deepest path.
std::string deepFolders(const std::filesystem::path& root, int depth) {
    // Each name is 200 bytes, so a few levels outrun PATH_MAX. The current folder's descriptor is
    // closed only once the next one is open.
    const std::string name(200, 'd');
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    std::string path = root.string();
    for (int level = 0; level < depth; ++level) {
        EXPECT_EQ(mkdirat(fd, name.c_str(), 0700), 0);
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
        path += "/" + name;
    }
    // A file at the bottom that the walk never reaches, because the path to it is too long.
    const int file = openat(fd, "hluboky.dat", O_WRONLY | O_CREAT, 0600);
    close(file);
    close(fd);
    return path;
}

struct Found {
    FoundEntry::Kind kind;
    std::string path;
    int error;
    bool operator==(const Found&) const = default;
};
void PrintTo(const Found& f, std::ostream* out) {
    *out << f.kind << " " << f.path << " " << f.error;
}

// Collects every entry the walk reports, returning true so the walk never stops early.
std::vector<Found> walk(const std::vector<std::string>& paths) {
    std::vector<Found> found;
    WalkResultFiles(paths, [&](const FoundEntry& entry) {
        found.push_back({entry.kind, entry.path, entry.error});
        return true;
    });
    return found;
}

TEST(WalkResultFiles, SearchesFoldersAndTellsWhatItCannotRead) {
    TempDir dir;
    const auto root = dir.path();
    std::filesystem::create_directories(root / "trida/novak");
    std::filesystem::create_directories(root / "trida/svoboda/RESULT.DAT");
    std::filesystem::create_directories(root / "prazdna/sub");
    WriteBytes((root / "trida/novak/RESULT.DAT").string(), "x");
    WriteBytes((root / "trida/svoboda/RESULT.DAT/RESULT.DAT").string(), "x");
    WriteBytes((root / "trida/zeman.dat").string(), "x");
    WriteBytes((root / "trida/TEST.DAT").string(), "x");
    WriteBytes((root / "trida/poznamky.txt").string(), "x");
    // A link back to its own folder and a link to a missing target; the first must not loop the
    // walk, and the second is reported as unreadable.
    std::filesystem::create_directory_symlink(root / "trida", root / "trida/smycka");
    std::filesystem::create_symlink(root / "none", root / "trida/ztraceny.dat");
    const std::string deep = deepFolders(root / "trida", 25);
    const std::string t = (root / "trida").string();
    const std::vector<Found> found =
        walk({t, (root / "prazdna").string(), (root / "x.txt").string()});

    // The folders' entries in sorted order; the deep chain is walked until its path is too long.
    std::vector<Found> expected;
    std::string path = t;
    // The first level whose path reaches PATH_MAX is the one the walk reports as ENAMETOOLONG. Its
    // all-'d' name sorts before every other entry of trida, so it comes first.
    for (int level = 0; level < 25 && expected.empty(); ++level) {
        path += "/" + std::string(200, 'd');
        if (path.size() >= PATH_MAX) {
            expected.push_back({FoundEntry::Unreadable, path, ENAMETOOLONG});
        }
    }
    ASSERT_EQ(expected.size(), 1u);
    // TEST.DAT, poznamky.txt, the loop link and the empty sub folder are not reported. x.txt,
    // named directly, is reported as a file though it does not exist.
    const std::vector<Found> rest = {
        {FoundEntry::File, t + "/novak/RESULT.DAT", 0},
        {FoundEntry::File, t + "/svoboda/RESULT.DAT", 0}, // a folder: reading it tells
        {FoundEntry::File, t + "/svoboda/RESULT.DAT/RESULT.DAT", 0},
        {FoundEntry::File, t + "/zeman.dat", 0},
        {FoundEntry::Unreadable, t + "/ztraceny.dat", ENOENT},
        {FoundEntry::EmptyFolder, (root / "prazdna").string(), 0},
        {FoundEntry::File, (root / "x.txt").string(), 0}};
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(found, expected);
}

// Out of file descriptors, each folder is named with its reason and the walk goes on to the next.
TEST(WalkResultFiles, OutOfDescriptorsEachFolderIsTold) {
    TempDir dir;
    WriteBytes(dir.file("a.dat"), "x");
    std::filesystem::create_directories(dir.path() / "b");
    WriteBytes(dir.file("b/b.dat"), "x");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    int highest = 0;
    // The highest open descriptor, read from /proc/self/fd, sets a soft limit that leaves no room
    // above it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    rlimit low = saved;
    low.rlim_cur = static_cast<rlim_t>(highest + 1);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    // Every descriptor still free below the limit is taken, so the walk cannot open even its first
    // folder.
    for (int fd = open("/dev/null", O_RDONLY); fd >= 0; fd = open("/dev/null", O_RDONLY)) {
        taken.push_back(fd);
    }
    const std::vector<Found> found = walk({dir.path().string(), dir.file("b")});
    // The descriptors and the limit are given back before the expectations, so a failure can still
    // be reported.
    for (int fd : taken) {
        close(fd);
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(found, (std::vector<Found>{{FoundEntry::Unreadable, dir.path().string(), EMFILE},
                                         {FoundEntry::Unreadable, dir.file("b"), EMFILE}}));
}
#endif

// A walk ended by its receiver stops at once.
TEST(WalkResultFiles, StopsWhenTold) {
    TempDir dir;
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) {
        WriteBytes(dir.file(name), "x");
    }
    int seen = 0;
    // Three files and the same folder twice: the receiver says stop on the second entry, so
    // neither the third file nor the second path reaches it.
    WalkResultFiles({dir.path().string(), dir.path().string()},
                    [&](const FoundEntry&) { return ++seen < 2; });
    EXPECT_EQ(seen, 2);
}

} // namespace
} // namespace vysledky
