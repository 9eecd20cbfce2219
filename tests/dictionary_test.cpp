#include "dictionary.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct ParseCase {
    const char* line;
    const char* english;
    const char* definition;
    const char* czech;
    int documents;
};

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

TEST(SplitLines, LineEndVariantsGiveTheSameLines) {
    const std::vector<std::string_view> expected = {"a", "b", "", "c"};
    for (const char* text : {"a\r\nb\r\n\r\nc", "a\nb\n\nc\n", "a\rb\r\rc\r", "a\r\nb\n\rc"}) {
        EXPECT_EQ(SplitLines(text), expected) << text;
    }
    EXPECT_EQ(SplitLines(std::string_view("ab\ncd\0ef\ngh", 11)),
              (std::vector<std::string_view>{"ab", "cd"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(SplitLines("\n"), std::vector<std::string_view>{""});
}

Dictionary Make(const std::string& text, const std::string& locale = "") {
    return Dictionary(text, "windows-1250", locale);
}

std::vector<std::string> DocumentLines(const Dictionary& d) {
    std::vector<std::string> lines;
    for (int i = 0; i < d.DocumentLinesCount(); ++i) {
        lines.push_back(d.DocumentLine(i));
    }
    return lines;
}

TEST(Dictionary, SortsFiltersAndDropsLinesThatCompareEqual) {
    Dictionary d =
        Make("beta;;;1\r\nALPHA;;;3\r\nalpha;;;3\r\ngamma;;;2\r\n\r\nbeta;;;1\r\nzeta;;;0\r\n");
    EXPECT_EQ(d.AllLinesCount(), 7);
    EXPECT_EQ(d.AllLine(0), "");
    const auto pmbok = DocumentLines(d);
    ASSERT_EQ(pmbok.size(), 2u);
    EXPECT_EQ(ParseLine(pmbok[0]).English.size(), 5u); // one of ALPHA and alpha
    EXPECT_EQ(pmbok[1], "beta;;;1");
    d.FilterByDocument(2);
    EXPECT_EQ(DocumentLines(d).size(), 2u);
    EXPECT_EQ(DocumentLines(d)[1], "gamma;;;2");
    d.FilterByDocument(128);
    EXPECT_EQ(d.DocumentLinesCount(), 0);
    d.FilterByDocument(0);
    EXPECT_EQ(d.DocumentLinesCount(), 2);
}

TEST(Dictionary, NearestIndexFindsTheFirstLineNotLess) {
    Dictionary d = Make("Project;a temporary endeavour;projekt;1\r\n"
                        "Project charter;authorizes the project;zakládací listina;1\r\n"
                        "Baseline;approved plan;smerny plan;1\r\n"
                        "Risk;uncertain event;riziko;1\r\n");
    const auto lines = DocumentLines(d);
    EXPECT_EQ(d.NearestIndex(""), 0);
    EXPECT_EQ(lines[static_cast<std::size_t>(d.NearestIndex("Project"))].substr(0, 15),
              "Project charter");
    EXPECT_EQ(lines[static_cast<std::size_t>(d.NearestIndex("Project;"))].substr(0, 8), "Project;");
    EXPECT_EQ(d.NearestIndex("PROJECT"), d.NearestIndex("project"));
    EXPECT_EQ(d.NearestIndex("zzz"), 3);
    EXPECT_EQ(d.NearestIndex("RISK;UNCERTAIN EVENT;RIZIKO;1"), 3);
    EXPECT_EQ(d.NearestIndex("baseline;approved plan;SMERNY PLAN;1"), 0);
}

TEST(Dictionary, AccentsCountAndTheUsersLocaleDecidesTheOrder) {
    const std::string lines = "hala;;;1\r\nchata;;;1\r\nibis;;;1\r\ncesta;;;1\r\n\xe8\x61j;;;1\r\n";
    EXPECT_EQ(
        DocumentLines(Make(lines, "en_US")),
        (std::vector<std::string>{"čaj;;;1", "cesta;;;1", "chata;;;1", "hala;;;1", "ibis;;;1"}));
    EXPECT_EQ(
        DocumentLines(Make(lines, "cs_CZ")),
        (std::vector<std::string>{"cesta;;;1", "čaj;;;1", "hala;;;1", "chata;;;1", "ibis;;;1"}));
    EXPECT_EQ(Make("caj;;;1\r\n\xe8\x61j;;;1\r\n", "cs_CZ").DocumentLinesCount(), 2);
}

TEST(Dictionary, AnEmptyListReportsTheListIndexError) {
    Dictionary d = Make("");
    EXPECT_EQ(d.NearestIndex("anything"), -1);
    try {
        d.DocumentLine(-1);
        FAIL() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (-1)");
    }
    EXPECT_THROW(Make("a;;;1").DocumentLine(1), ListIndexError);
}

TEST(Dictionary, EncodingsAndTheUserLocale) {
    // A byte-order mark is not recognised: it stays part of the first line.
    EXPECT_EQ(Dictionary("\xef\xbb\xbfk;;;1", "UTF-8").DocumentLine(0), "\xef\xbb\xbfk;;;1");
    EXPECT_EQ(Make("\xef\xbb\xbfk;;;1").DocumentLine(0), "ď»żk;;;1");
    EXPECT_EQ(Dictionary("plán;;;1", "UTF-8", "").DocumentLine(0), "plán;;;1");
    EXPECT_EQ(Make("pl\xe1n;;;1").DocumentLine(0), "plán;;;1");
    EXPECT_THROW(Dictionary("a", "no-such-encoding"), DictionaryError);
    EXPECT_THROW(Dictionary("a", "UTF-16"), DictionaryError);

    setenv("LC_ALL", "", 1);
    setenv("LC_COLLATE", "cs_CZ.UTF-8@euro", 1);
    EXPECT_EQ(UserCollationLocale(), "cs_CZ");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserCollationLocale(), "");
    unsetenv("LC_ALL");
    unsetenv("LC_COLLATE");
}

TEST(Dictionary, LoadReadsFilesWithoutWriteAccessAndRefusesMissingOnes) {
    TempDir dir;
    const std::string path = dir.file("preklad.dll");
    WriteBytes(path, "Risk;uncertain event;riziko;1\r\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    EXPECT_EQ(Dictionary::Load(path).DocumentLinesCount(), 1);
    EXPECT_THROW(Dictionary::Load(dir.file("missing.dll")), DictionaryError);
    EXPECT_THROW(Dictionary::Load(dir.path().string()), DictionaryError);
}

} // namespace
