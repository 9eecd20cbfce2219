/*
 * Tests the dictionary's loading, parsing and lookup through its public calls and through
 * DictionaryPeer, which reads single document lines by index. Table-driven suites pin how
 * ParseLine splits a line and reads its documents number, and which encoding names the constructor
 * refuses. The other tests build a Dictionary from bytes or from a file, then check which lines
 * survive sorting, deduplication and the document mask, and where NearestIndex lands. Tests that
 * set environment variables restore them, and FIFO tests are compiled only on POSIX systems.
 */
#include "dictionary.h"
#include "dictionaryfile.h"
#include "dictionarypeer.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace preklad;

namespace {

// One row of the ParseLine table: the raw line and the four fields it is expected to yield.
struct ParseCase {
    const char* line;
    const char* english;
    const char* definition;
    const char* czech;
    int documents;
};

// gtest calls this to name a failing parameter, so the report shows only the raw line.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class ParseLineTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseLineTable, SplitsFieldsAndReadsTheDocumentsNumber) {
    const ParseCase& c = GetParam();
    const TLine line = ParseLine(c.line);
    EXPECT_EQ(line.English, c.english);
    EXPECT_EQ(line.Definition, c.definition);
    EXPECT_EQ(line.Czech, c.czech);
    EXPECT_EQ(line.Documents, c.documents);
}

// Worked numbers: "$41" and "x12" are read as hex, giving 65 and 18. "256" gives 0, and an
// overlong number gives 255. A leading space is skipped but a leading tab gives 0. Anything after
// a fourth ";" is ignored. A line with no ";" is read as the number alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseLineTable,
    ::testing::Values(
        ParseCase{"a;b;c;3", "a", "b", "c", 3}, ParseCase{"a;b;c;255", "a", "b", "c", 255},
        ParseCase{"a;b;c;-1", "a", "b", "c", 255}, ParseCase{"a;b;c;256", "a", "b", "c", 0},
        ParseCase{"a;b;c;", "a", "b", "c", 0}, ParseCase{"a;b;c;x", "a", "b", "c", 0},
        ParseCase{"a;b;c; 12", "a", "b", "c", 12}, ParseCase{"a;b;c;12 ", "a", "b", "c", 12},
        ParseCase{"a;b;c;$41", "a", "b", "c", 65}, ParseCase{"a;b;c;1;x", "a", "b", "c", 1},
        ParseCase{"a;b;c;-1 ", "a", "b", "c", 1}, ParseCase{"a;b;c;x12", "a", "b", "c", 18},
        ParseCase{"a;b;c;0X1f", "a", "b", "c", 31}, ParseCase{"a;b;c;a12", "a", "b", "c", 0},
        ParseCase{"a;b;c;+7", "a", "b", "c", 7}, ParseCase{"a;b;c;\t5", "a", "b", "c", 0},
        ParseCase{"a;b;c;99999999999999999999", "a", "b", "c", 255},
        ParseCase{"a;b;1", "a", "b", "", 1}, ParseCase{"5", "", "", "", 5},
        ParseCase{"", "", "", "", 0}));

// Cuts the text at its first NUL before splitting, as the dictionary does, so the helper sees the
// same lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    ForEachLine(TextBeforeNul(text), [&](std::string_view line) { lines.push_back(line); });
    return lines;
}

TEST(ForEachLine, LineEndVariantsGiveTheSameLines) {
    const std::vector<std::string_view> expected = {"a", "b", "", "c"};
    // CRLF, LF and lone CR are each one line end, and a line end as the last character adds no
    // empty line after it.
    for (const char* text : {"a\r\nb\r\n\r\nc", "a\nb\n\nc\n", "a\rb\r\rc\r", "a\r\nb\n\rc"}) {
        EXPECT_EQ(Lines(text), expected) << text;
    }
    // The 11-byte view holds a NUL after "cd", so "ef" and "gh" are never reached.
    EXPECT_EQ(Lines(std::string_view("ab\ncd\0ef\ngh", 11)),
              (std::vector<std::string_view>{"ab", "cd"}));
    EXPECT_TRUE(Lines("").empty());
    EXPECT_EQ(Lines("\n"), std::vector<std::string_view>{""});
    // Offset 4 is just past "ab\r\n", inside "cd". Offset 7 is just past the lone CR, inside "ef".
    EXPECT_EQ(LineAt("ab\r\ncd\ref", 4), "cd");
    EXPECT_EQ(LineAt("ab\r\ncd\ref", 7), "ef");
}

// Fixes the encoding to windows-1250 so tests can write single-byte accented characters.
Dictionary Make(const std::string& text, const std::string& locale = "") {
    return Dictionary(text, "windows-1250", locale);
}

std::vector<std::string> DocumentLines(const Dictionary& d) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.DocumentLinesCount(); ++i) {
        lines.push_back(DictionaryPeer::DocumentLine(d, i));
    }
    return lines;
}

// Lines with equal text, including ALPHA and alpha, are kept once. zeta has documents 0 and
// matches no mask, and omega after the NUL is never read.
TEST(Dictionary, SortsFiltersAndDropsLinesThatCompareEqual) {
    Dictionary d =
        Make("beta;;;1\r\nALPHA;;;3\r\nalpha;;;3\r\ngamma;;;2\r\ngamma;;;2\r\n\r\nbeta;;;1\r\n"
             "zeta;;;0\r\n\n\n1\r\n\0omega;;;255");
    const auto pmbok = DocumentLines(d);
    ASSERT_EQ(pmbok.size(), 3u);
    EXPECT_EQ(pmbok[0], "1");
    EXPECT_EQ(ParseLine(pmbok[1]).English.size(), 5u); // one of ALPHA and alpha
    EXPECT_EQ(pmbok[2], "beta;;;1");
    // Masks act as bits: 2 keeps alpha (3) and gamma (2) and drops the lines marked 1. 0xFF keeps
    // all four, 128 keeps none, and 0 gives the same three lines as after loading.
    d.FilterByDocument(2);
    EXPECT_EQ(DocumentLines(d).size(), 2u);
    EXPECT_EQ(DocumentLines(d)[1], "gamma;;;2");
    d.FilterByDocument(0xFF);
    EXPECT_EQ(DocumentLines(d).size(), 4u);
    d.FilterByDocument(128);
    EXPECT_EQ(d.DocumentLinesCount(), 0);
    d.FilterByDocument(0);
    EXPECT_EQ(d.DocumentLinesCount(), 3);
    // The line before a NUL ends there, also without a line end.
    EXPECT_EQ(DictionaryPeer::DocumentLine(Make(std::string("x;;;1\0tail", 10)), 0), "x;;;1");
}

// NearestIndex ignores case and returns the first line not less than the key, but no index past
// the last line.
TEST(Dictionary, NearestIndexFindsTheFirstLineNotLess) {
    Dictionary d = Make("Project;a temporary endeavour;projekt;1\r\n"
                        "Project charter;authorizes the project;zakládací listina;1\r\n"
                        "Baseline;approved plan;smerny plan;1\r\n"
                        "Risk;uncertain event;riziko;1\r\n");
    const auto lines = DocumentLines(d);
    EXPECT_EQ(d.NearestIndex(""), 0);
    // "Project" lands on "Project charter" because the space sorts before ";".
    EXPECT_EQ(lines[static_cast<std::size_t>(d.NearestIndex("Project"))].substr(0, 15),
              "Project charter");
    EXPECT_EQ(lines[static_cast<std::size_t>(d.NearestIndex("Project;"))].substr(0, 8), "Project;");
    EXPECT_EQ(d.NearestIndex("PROJECT"), d.NearestIndex("project"));
    // A key after every line gives the last index, 3, not the count, 4.
    EXPECT_EQ(d.NearestIndex("zzz"), 3);
    EXPECT_EQ(d.NearestIndex("RISK;UNCERTAIN EVENT;RIZIKO;1"), 3);
    EXPECT_EQ(d.NearestIndex("baseline;approved plan;SMERNY PLAN;1"), 0);
}

// The same five lines sort differently by locale: under cs_CZ "ch" sorts after "h".
TEST(Dictionary, AccentsCountAndTheUsersLocaleDecidesTheOrder) {
    const std::string lines = "hala;;;1\r\nchata;;;1\r\nibis;;;1\r\ncesta;;;1\r\n\xe8\x61j;;;1\r\n";
    EXPECT_EQ(
        DocumentLines(Make(lines, "en_US")),
        (std::vector<std::string>{"čaj;;;1", "cesta;;;1", "chata;;;1", "hala;;;1", "ibis;;;1"}));
    EXPECT_EQ(
        DocumentLines(Make(lines, "cs_CZ")),
        (std::vector<std::string>{"cesta;;;1", "čaj;;;1", "hala;;;1", "chata;;;1", "ibis;;;1"}));
    // Under cs_CZ the accented and plain spellings stay two lines, so accents are not folded away.
    EXPECT_EQ(Make("caj;;;1\r\n\xe8\x61j;;;1\r\n", "cs_CZ").DocumentLinesCount(), 2);
}

TEST(Dictionary, AnEmptyListReportsTheListIndexError) {
    // Every line is empty or has documents 0, so the default mask leaves an empty list.
    Dictionary d = Make("\r\n\r\nempty;;;0\r\n");
    EXPECT_EQ(d.NearestIndex("anything"), -1);
    try {
        d.NearestLine("anything");
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_THROW(DictionaryPeer::DocumentLine(Make("a;;;1"), 1), ListIndexError);
    // A one-letter prefix finds the line case-insensitively.
    EXPECT_EQ(Make("Risk;uncertain;riziko;1").NearestLine("r").Czech, "riziko");
}

TEST(Dictionary, EveryLineOfADocumentFindsItself) {
    Dictionary d = Make("Project;a;b;1\r\nproject;;;1\r\nProject charter;x;y;1\r\n\xe8\x61j;;;1\r\n"
                        "caj;;;1\r\n;;;1\r\n1\r\n a;;;1\r\n",
                        "cs_CZ");
    // Covers near-duplicates: differing case, a leading space, an empty English field and a
    // number-only line.
    ASSERT_EQ(d.DocumentLinesCount(), 8);
    for (int i = 0; i < d.DocumentLinesCount(); ++i) {
        EXPECT_EQ(d.NearestIndex(DictionaryPeer::DocumentLine(d, i)), i)
            << DictionaryPeer::DocumentLine(d, i);
    }
}

// Inputs the fuzzer once found: sorted without two equal entries, so each line of a document
// finds itself by its own text.
TEST(Dictionary, FuzzerFindingsFindEachLineByItsText) {
    // Steps 0, 17, ..., 255 give sixteen masks, including 0 and 0xFF.
    for (const auto& entry : std::filesystem::directory_iterator(REGRESSIONS_DIR "/dictionary")) {
        Dictionary d(ReadBytes(entry.path().string()), DefaultEncoding, "");
        for (int mask = 0; mask < 256; mask += 17) {
            d.FilterByDocument(static_cast<std::uint8_t>(mask));
            for (int i = 0; i < d.DocumentLinesCount(); ++i) {
                EXPECT_EQ(d.NearestIndex(DictionaryPeer::DocumentLine(d, i)), i)
                    << entry.path() << " line " << i;
            }
        }
    }
}

TEST(Dictionary, EncodingsAndTheUserLocale) {
    // A byte-order mark is not recognised: it stays part of the first line.
    EXPECT_EQ(DictionaryPeer::DocumentLine(Dictionary("\xef\xbb\xbfk;;;1", "UTF-8"), 0),
              "\xef\xbb\xbfk;;;1");
    // The same three bytes read as windows-1250 turn into three characters before "k".
    EXPECT_EQ(DictionaryPeer::DocumentLine(Make("\xef\xbb\xbfk;;;1"), 0), "ď»żk;;;1");
    EXPECT_EQ(DictionaryPeer::DocumentLine(Dictionary("plán;;;1", "UTF-8", ""), 0), "plán;;;1");
    EXPECT_EQ(DictionaryPeer::DocumentLine(Make("pl\xe1n;;;1"), 0), "plán;;;1");
    EXPECT_EQ(DictionaryPeer::DocumentLine(Dictionary("pl\xa8\xa2n;;;1", "GB18030", ""), 0),
              "plán;;;1");

#ifndef _WIN32 // Windows takes the locale from the user's settings, not from the environment
    // LC_ALL is emptied so that LC_COLLATE decides. Its codeset and modifier are stripped to
    // "cs_CZ".
    setenv("LC_ALL", "", 1);
    setenv("LC_COLLATE", "cs_CZ.UTF-8@euro", 1);
    EXPECT_EQ(UserCollationLocale(), "cs_CZ");
    // The C locale gives an empty name, meaning no user locale.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserCollationLocale(), "");
    // Restored so later tests sort without a user locale.
    unsetenv("LC_ALL");
    unsetenv("LC_COLLATE");
#endif
}

// An encoding name and the reason the constructor is expected to give when it refuses it.
struct EncodingCase {
    const char* name;
    DictionaryError::Reason reason;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class RefusedEncodings : public ::testing::TestWithParam<EncodingCase> {};

// Lines are split and numbers read on the raw bytes: an encoding in which ";", CR, LF or the
// digits are other bytes, or change their meaning by a state, would give wrong lines.
TEST_P(RefusedEncodings, SayWhatIsWrong) {
    try {
        // The constructor itself throws, before any line is read.
        Dictionary("Risk;uncertain;riziko;1\r\n", GetParam().name, "");
        FAIL() << "accepted";
    } catch (const DictionaryError& e) {
        EXPECT_EQ(e.reason(), GetParam().reason);
        EXPECT_EQ(e.subject(), GetParam().name);
    }
}

// Builds the case for a name the converter knows but the dictionary cannot split on raw bytes.
#define UNUSABLE(name)                                                                             \
    EncodingCase {                                                                                 \
        name, DictionaryError::Reason::UnusableEncoding                                            \
    }

// The empty name and an invented one are unknown, while every other name is known but unusable.
INSTANTIATE_TEST_SUITE_P(
    Encodings, RefusedEncodings,
    ::testing::Values(EncodingCase{"nope", DictionaryError::Reason::UnknownEncoding},
                      EncodingCase{"", DictionaryError::Reason::UnknownEncoding},
                      UNUSABLE("UTF-16"), UNUSABLE("UTF-16LE"), UNUSABLE("UTF-32"),
                      UNUSABLE("ibm-037"), UNUSABLE("BOCU-1"), UNUSABLE("SCSU"), UNUSABLE("UTF-7"),
                      UNUSABLE("ISO-2022-JP"), UNUSABLE("HZ")));

TEST(Dictionary, LoadReadsFilesWithoutWriteAccessAndRefusesMissingOnes) {
    TempDir dir;
    const std::string path = dir.file("preklad.dll");
    WriteBytes(path, "Risk;uncertain event;riziko;1\r\n");
    // Read-only permissions: Load must open the file for reading only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    EXPECT_EQ(Dictionary::Load(path).DocumentLinesCount(), 1);
    // A missing file and a directory both report Missing, with the path as given.
    for (const std::string& refused : {dir.file("missing.dll"), dir.path().string()}) {
        try {
            Dictionary::Load(refused);
            FAIL() << refused;
        } catch (const DictionaryError& e) {
            EXPECT_EQ(e.reason(), DictionaryError::Reason::Missing);
            EXPECT_EQ(e.subject(), refused);
        }
    }
}

#ifndef _WIN32 // FIFOs and devices as POSIX has them
// Opens the writing end of a FIFO once a reader has opened it, so that a reader that blocks in
// open() is set free (and then finds an empty file) instead of hanging the test.
class FifoReleaser {
  public:
    // Opening the write end with O_NONBLOCK fails until a reader has the FIFO open, so the thread
    // retries every 20 ms for up to 3 s.
    explicit FifoReleaser(std::string path)
        : thread_([path = std::move(path)] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
              while (std::chrono::steady_clock::now() < deadline) {
                  const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                  if (writer >= 0) {
                      ::close(writer);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
          }) {}
    // Joining here makes the thread finish before TempDir, declared earlier, removes the FIFO.
    ~FifoReleaser() { thread_.join(); }

  private:
    std::thread thread_;
};

TEST(Dictionary, LoadRefusesWhatIsNotARegularFileAndNamesIt) {
    TempDir dir;
    // The odd characters check that the subject is reported exactly as passed.
    const std::string fifo = dir.file("<i>fifo<i>.dll");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FifoReleaser releaser(fifo);
    // /dev/null is a device, so it is refused like the FIFO.
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        try {
            Dictionary::Load(path);
            FAIL() << path << " was read";
        } catch (const DictionaryError& e) {
            EXPECT_EQ(e.reason(), DictionaryError::Reason::NotRegularFile);
            EXPECT_EQ(e.subject(), path);
        }
    }
}
#endif

// The text ends at its first NUL: the largest file allowed, of NUL bytes after a line, is read
// no further, and what is held is the line.
TEST(Dictionary, AFileIsReadUpToItsFirstNulOnly) {
    TempDir dir;
    const std::string path = dir.file("nuls.dll"); // "nul.*" is a device on Windows
    const std::string line = "Risk;An uncertain event.;riziko;1\r\n";
    WriteBytes(path, line);
    // The file is exactly MaxDictionaryBytes, which is still allowed, and all of it past the line
    // is NUL bytes.
    std::filesystem::resize_file(path, MaxDictionaryBytes); // sparse: takes no disk space
    const std::string text = DictionaryFile(path).readAll();
    EXPECT_EQ(text, line);
    // A capacity under 4 MiB shows the buffer grew with what was kept rather than being sized to
    // the whole file.
    EXPECT_LT(text.capacity(), std::size_t{4} << 20);
    const Dictionary d = Dictionary::Load(path);
    EXPECT_EQ(d.DocumentLinesCount(), 1);
    // A NUL between two copies of the line stops reading after the first.
    WriteBytes(path, line + '\0' + line);
    EXPECT_EQ(DictionaryFile(path).readAll(), line);
}

TEST(Dictionary, LoadRefusesAFileTooBigBeforeReadingIt) {
    TempDir dir;
    const std::string path = dir.file("huge.dll");
    WriteBytes(path, "");
    // One byte over MaxDictionaryBytes is refused as TooBig.
    std::filesystem::resize_file(path, MaxDictionaryBytes + 1); // sparse: takes no disk space
    try {
        Dictionary::Load(path);
        FAIL() << "loaded";
    } catch (const DictionaryError& e) {
        EXPECT_EQ(e.reason(), DictionaryError::Reason::TooBig);
        EXPECT_EQ(e.subject(), path);
    }
}

} // namespace
