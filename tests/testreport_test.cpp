/*
 * Checks the test report text, the file the report is appended to, and the local date text.
 * FormatTestReport writes a date line and a heading, then one line per area that has questions,
 * with a label chosen by the area flags and a truncated percentage. AppendTestReport creates the
 * file or adds a report after an empty line, and earlier reports stay intact when a write fails.
 * DateText follows the locale variables.
 */
#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "systemfile.h"
#include "testreport.h"

#include <gtest/gtest.h>

#include "datetext.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <vector>

namespace {

// The date prefix, the heading, and the prefix put before each area label.
const formats::ReportTexts Czech{"Test vykonán dne: ", "Poměry správných odpovědí - po oblastech",
                                 "Kapitola "};

// Sets the listed areas' counts; every other area stays 0.
formats::AreaTallies Tallies(std::initializer_list<std::pair<int, int>> entries) {
    formats::AreaTallies tallies{};
    for (auto [area, count] : entries) {
        tallies[static_cast<std::size_t>(area)] = count;
    }
    return tallies;
}

struct ReportCase {
    const char* name;
    std::uint8_t flags;
    formats::AreaTallies questions;
    formats::AreaTallies correct;
    std::string areaLines;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportFormat : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportFormat, ListsEveryAreaWithQuestionsInOrder) {
    const ReportCase& c = GetParam();
    EXPECT_EQ(formats::FormatTestReport(Czech, "15.12.2026", c.flags, c.questions, c.correct),
              "Test vykonán dne: 15.12.2026\r\nPoměry správných odpovědí - po oblastech\r\n" +
                  c.areaLines);
}

// In chapters, 6 of 8 gives 75% and 2 of 3 gives 66%, truncated. An area with questions but no
// right answers still gets a 0% line, while one without questions gets none. With the domain flag
// area 4 has an empty label and area 7 has no line, and with both flags the domain labels win.
INSTANTIATE_TEST_SUITE_P(
    Tables, ReportFormat,
    ::testing::Values(
        ReportCase{"chapters", 0, Tallies({{1, 8}, {8, 3}, {10, 1}}), Tallies({{1, 6}, {8, 2}}),
                   "Kapitola 1-3: 75%\r\nKapitola 10 + 13: 66%\r\nKapitola 12: 0%\r\n"},
        ReportCase{"domainWithEmptyName", formats::pfDomainAreas, Tallies({{3, 4}, {4, 2}, {7, 9}}),
                   Tallies({{3, 4}, {4, 1}, {7, 9}}),
                   "Kapitola Business environment: 100%\r\nKapitola : 50%\r\n"},
        ReportCase{"phases", formats::pfPhaseAreas, Tallies({{1, 3}, {6, 3}}),
                   Tallies({{1, 1}, {6, 2}}),
                   "Kapitola Initiation: 33%\r\nKapitola Closing: 66%\r\n"},
        ReportCase{"bothFlagsUseDomains", formats::pfDomainAreas | formats::pfPhaseAreas,
                   Tallies({{1, 1}}), Tallies({{1, 1}}), "Kapitola People: 100%\r\n"},
        ReportCase{"noQuestions", 0, Tallies({}), Tallies({}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendTestReport, CreatesThenAppendsAfterOneEmptyLine) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    formats::AppendTestReport(path, "first\r\n");
    EXPECT_EQ(ReadBytes(path), "first\r\n");
    formats::AppendTestReport(path, "second\r\n");
    // The first report already ends in CRLF, and one more CRLF before the second leaves an empty
    // line between them.
    EXPECT_EQ(ReadBytes(path), "first\r\n\r\nsecond\r\n");
}

#ifndef _WIN32 // a file size limit as POSIX has it
// Earlier reports stand in the file; the append fails after some of its bytes were written,
// when the file reaches its size limit as it would a full disk.
TEST(AppendTestReport, AFailureNeverAltersEarlierReports) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    formats::AppendTestReport(path, "Test vykonán dne: 1.1.2026\r\nKapitola 4: 50%\r\n");
    formats::AppendTestReport(path, "Test vykonán dne: 2.1.2026\r\nKapitola 4: 75%\r\n");
    const std::string earlier = ReadBytes(path);
    // Going over RLIMIT_FSIZE sends SIGXFSZ, whose default action ends the process. With it
    // ignored, the write fails with an error that the append can report.
    IgnoreFileSizeLimitSignal();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    for (rlim_t room : {3, 40}) {
        rlimit limited = saved;
        // Room for 3 or 40 more bytes lets part of the 100000-byte report land before the limit
        // stops it, and the file must still read exactly as before.
        limited.rlim_cur = earlier.size() + room;
        setrlimit(RLIMIT_FSIZE, &limited);
        EXPECT_THROW(formats::AppendTestReport(path, std::string(100000, 'x')), IoError) << room;
        // Put back before the file is read and before the next room is tried, so only the append
        // runs under the limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(ReadBytes(path), earlier) << room;
    }
}
#endif

TEST(AppendTestReport, AFolderOrAFullDeviceIsAnError) {
    TempDir dir;
    const std::string folder = dir.file("TEST.DAT");
    std::filesystem::create_directory(folder);
    try {
        formats::AppendTestReport(folder, "report\r\n");
        FAIL() << "no error";
    } catch (const IoError& e) {
        // A folder standing where the file should be is reported as code 5 with the text "Access
        // denied".
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "Access denied");
    }

    // A full disk: /dev/full accepts the open and fails the write.
    if (std::filesystem::exists("/dev/full")) {
        // /dev/full opens but fails every write, as a full disk would.
        EXPECT_THROW(formats::AppendTestReport("/dev/full", std::string(1 << 16, 'x')), IoError);
    }
}

#ifndef _WIN32 // Windows takes the date's form from the user's settings, not from the environment
// Noon keeps the date away from the day's edges, and tm_isdst -1 lets mktime decide whether summer
// time applies.
std::time_t LocalNoon(int year, int month, int day) {
    std::tm noon{};
    noon.tm_year = year - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return std::mktime(&noon);
}

struct DateCase {
    const char* lcAll;
    const char* lcTime;
    const char* lang;
    int month, day;
    const char* expected;
};

void PrintTo(const DateCase& c, std::ostream* out) {
    *out << (c.lcAll ? c.lcAll : "-") << " " << (c.lcTime ? c.lcTime : "-") << " "
         << (c.lang ? c.lang : "-") << " " << c.expected;
}

class DateTextTable : public ::testing::TestWithParam<DateCase> {
  protected:
    // Saves the three locale variables, with unset ones as nullopt, so TearDown can put each back
    // or unset it again.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            set(name, value ? value->c_str() : nullptr);
        }
    }
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

// What `date +%x` prints for the user's settings, written out: a four-digit year where the
// settings give one, the order and separators of the region.
TEST_P(DateTextTable, IsTheShortDateOfTheUsersSettingsForDates) {
    const DateCase& c = GetParam();
    set("LC_ALL", c.lcAll);
    set("LC_TIME", c.lcTime);
    set("LANG", c.lang);
    EXPECT_EQ(formats::DateText(LocalNoon(2026, c.month, c.day)), c.expected);
}

// LC_ALL outranks LC_TIME, and LANG applies when neither is set. An unknown locale gives the same
// two-digit-year form as C.UTF-8, and Czech dates carry no leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Locales, DateTextTable,
    ::testing::Values(DateCase{nullptr, "cs_CZ.UTF-8", nullptr, 12, 15, "15.12.2026"},
                      DateCase{nullptr, "cs_CZ.UTF-8", nullptr, 1, 5, "5.1.2026"},
                      DateCase{nullptr, "en_US.UTF-8", nullptr, 12, 15, "12/15/2026"},
                      DateCase{nullptr, "en_US.UTF-8", nullptr, 1, 5, "01/05/2026"},
                      DateCase{nullptr, "C.UTF-8", nullptr, 12, 15, "12/15/26"},
                      DateCase{nullptr, nullptr, "cs_CZ.UTF-8", 12, 15, "15.12.2026"},
                      DateCase{"en_US.UTF-8", "cs_CZ.UTF-8", nullptr, 12, 15, "12/15/2026"},
                      DateCase{nullptr, "xx_XX.UTF-8", nullptr, 12, 15, "12/15/26"}));
#endif

} // namespace
