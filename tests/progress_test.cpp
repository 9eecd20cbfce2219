/*
 * Checks how report text from TEST.DAT becomes a ReportHistory, and what the summaries take from
 * it. ReadTestReports parses a string and ReadReportHistory parses a file. Both give attempts,
 * each with its heading line, language, date and per-area scores, plus counts and a capped list of
 * unread lines. ParseReportDate reads one date, using a DayOrder where day and month could swap.
 * WeakestAreas, AreasOf, AveragePercent, PercentOf and AverageTrend work over the attempts.
 * Describe turns a whole history into one string, so each parameterized case checks the full
 * result with a single comparison.
 */
#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "progresssummary.h"
#include "reportdate.h"
#include "reportreader.h"
#include "testreport.h"

#include <gtest/gtest.h>

#include <clocale>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace testrunner;

namespace {

// An absent date becomes "?", so failed and successful parses compare as plain strings; a read
// date becomes zero-padded year-month-day, such as 2026-12-15.
std::string IsoDate(const std::optional<std::chrono::year_month_day>& date) {
    if (!date) {
        return "?";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date->year()),
                  static_cast<unsigned>(date->month()), static_cast<unsigned>(date->day()));
    return text;
}

// One letter per area table for Describe. Unknown, and any value outside the enum, falls through
// to "?".
const char* KindName(AreaKind kind) {
    switch (kind) {
    case AreaKind::Chapter:
        return "c";
    case AreaKind::Phase:
        return "p";
    case AreaKind::Domain:
        return "d";
    case AreaKind::Unknown:
        break;
    }
    return "?";
}

// One line per attempt: line, language, date, areas as kind+number:name=percent (with the
// order of an unnamed one after a #); then the numbers of the unread lines.
std::string Describe(const ReportHistory& history) {
    std::ostringstream out;
    for (const Attempt& attempt : history.attempts) {
        out << attempt.heading.number << " " << attempt.language << " " << IsoDate(attempt.date);
        for (const AreaScore& score : attempt.areas) {
            out << " " << KindName(score.kind) << score.area << ":" << score.name;
            // Unnamed areas all have an empty name, so their order among the unnamed ones tells
            // them apart, as in d0:#2=70.
            if (score.unnamed != 0) {
                out << "#" << score.unnamed;
            }
            out << "=" << score.percent;
        }
        out << "\n";
    }
    // unreadLines can hold fewer entries than unreadCount counts, so the total is printed after
    // "of"; nothing is added when no line was unread.
    if (history.unreadCount != 0) {
        out << "unread";
        for (const ReportLine& line : history.unreadLines) {
            out << " " << line.number;
        }
        out << " of " << history.unreadCount << "\n";
    }
    return out.str();
}

struct ReportCase {
    const char* name;
    std::string text;
    std::string described;
};

// Googletest prints a parameter through a PrintTo overload found by argument lookup. Printing only
// the name keeps long report texts out of test names and failure output.
void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportReading : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportReading, TakesWhatItKnowsAndKeepsTheRestAsUnread) {
    EXPECT_EQ(Describe(ReadTestReports(GetParam().text)), GetParam().described);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportReading,
    ::testing::Values(ReportCase{"czechChaptersThenEnglishPhases",
                                 "Test vykonán dne: 15.12.2026\r\n"
                                 "Poměry správných odpovědí - po oblastech\r\n"
                                 "Kapitola 1-3: 75%\r\n"
                                 "Kapitola 10 + 13: 66%\r\n"
                                 "Kapitola 12: 0%\r\n"
                                 "\r\n"
                                 "Test taken on: 12/16/2026\r\n"
                                 "Share of correct answers - by area\r\n"
                                 "Chapter Initiation: 33%\r\n"
                                 "Chapter Closing: 100%\r\n",
                                 "1 cs 2026-12-15 c1:1-3=75 c8:10 + 13=66 c10:12=0\n"
                                 "7 en 2026-12-16 p1:Initiation=33 p6:Closing=100\n"},
                      ReportCase{
                          "domainsWithTheUnnamedArea",
                          "Test taken on: 12/17/26\r\n"
                          "Share of correct answers - by area\r\n"
                          "Chapter People: 80%\r\n"
                          "Chapter Business environment: 100%\r\n"
                          "Chapter : 50%\r\n"
                          "Chapter : 70%\r\n",
                          "1 en 2026-12-17 d1:People=80 d3:Business environment=100 d0:#1=50 "
                          "d0:#2=70\n"},
                      ReportCase{"aTestWithoutAreasAndOldToolkitDates",
                                 "Test vykonán dne: 15.12.26\r\n"
                                 "Poměry správných odpovědí - po oblastech\r\n"
                                 "\r\n"
                                 "Test taken on: 15 Dec 2026\r\n"
                                 "Share of correct answers - by area\r\n"
                                 "Chapter 4: 50%\r\n",
                                 "1 cs 2026-12-15\n4 en 2026-12-15 c2:4=50\n"},
                      ReportCase{"foreignAndBrokenLines",
                                 "\xEF\xBB\xBF"
                                 "moje poznámky\n"
                                 "Test vykonán dne: zítra\n"
                                 "Kapitola 5: 1x%\n"
                                 "Kapitola 5: 140%\n"
                                 "Kapitola 5 50%\n"
                                 "Kapitola 6: 70 %\n"
                                 "Kapitola 6: 80%\n"
                                 "Kapitola Neznámá: 10%\n"
                                 "něco jiného\n"
                                 "\n"
                                 "\n"
                                 "za zprávou\n",
                                 "2 cs ? c4:6=70 ?0:Neznámá=10\n"
                                 "unread 1 2 3 4 5 7 9 12 of 8\n"},
                      ReportCase{"aReportCutOffBeforeItsAreas",
                                 "Test vykonán dne: 1.2.2027\r\n"
                                 "Test vykonán dne: 2.2.2027\r\n"
                                 "Poměry správných odpovědí - po oblastech\r\n"
                                 "Kapitola 9: 90%",
                                 "1 cs 2027-02-01\n2 cs 2027-02-02 c7:9=90\n"},
                      ReportCase{"nothingAtAll", "", ""}));

// Whatever the writer puts into TEST.DAT, the reader gives back: every table, both languages.
TEST(ReportReading, ReadsBackWhatTheWriterWrites) {
    const formats::ReportTexts czech{
        "Test vykonán dne: ", "Poměry správných odpovědí - po oblastech", "Kapitola "};
    const formats::ReportTexts english{"Test taken on: ", "Share of correct answers - by area",
                                       "Chapter "};
    std::string file;
    std::vector<std::pair<std::uint8_t, formats::AreaTallies>> written;
    int seed = 1;
    // There are six reports: the chapter, phase and domain tables, each in Czech and then in
    // English, so even indexes read back as Czech.
    for (const std::uint8_t flags : {std::uint8_t{0}, std::uint8_t{formats::pfPhaseAreas},
                                     std::uint8_t{formats::pfDomainAreas}}) {
        for (const formats::ReportTexts* texts : {&czech, &english}) {
            formats::AreaTallies questions{}, correct{};
            // seed changes with every report so the tallies differ. An area whose number times
            // seed is a multiple of 4 had no questions (seed 1, area 4) and must be missing from
            // the report. Otherwise correct never exceeds questions: with seed 1, area 1 has 2
            // questions and 2 * 2 / 4 = 1 correct.
            for (int area = 1; area <= 10; ++area) {
                questions[area] = (area * seed) % 4 == 0 ? 0 : area + seed;
                correct[area] = questions[area] * ((area + seed) % 5) / 4;
            }
            ++seed;
            file += (file.empty() ? "" : "\r\n") +
                    formats::FormatTestReport(*texts, "15.12.2026", flags, questions, correct);
            written.emplace_back(flags, correct);
            // The expected percent is truncating integer division, so 1 * 100 / 2 = 50; -1 marks
            // an area the report leaves out.
            for (int area = 1; area <= 10; ++area) {
                written.back().second[area] =
                    questions[area] == 0 ? -1 : correct[area] * 100 / questions[area];
            }
        }
    }
    const ReportHistory history = ReadTestReports(file);
    ASSERT_EQ(history.attempts.size(), written.size());
    EXPECT_EQ(history.unreadCount, 0u);
    for (std::size_t i = 0; i < written.size(); ++i) {
        const Attempt& attempt = history.attempts[i];
        const auto [flags, percents] = written[i];
        EXPECT_EQ(attempt.language, i % 2 == 0 ? "cs" : "en");
        EXPECT_EQ(IsoDate(attempt.date), "2026-12-15");
        std::vector<std::pair<std::string, int>> expected, read;
        const auto names = formats::ReportAreaNames(flags);
        // The expected areas are the table's names, in table order, for each area that had
        // questions; every score read must carry the kind its flags chose.
        for (std::size_t area = 1; area <= names.size(); ++area) {
            if (percents[area] >= 0) {
                expected.emplace_back(names[area - 1], percents[area]);
            }
        }
        for (const AreaScore& score : attempt.areas) {
            read.emplace_back(score.name, score.percent);
            EXPECT_EQ(score.kind, flags == 0                       ? AreaKind::Chapter
                                  : flags == formats::pfPhaseAreas ? AreaKind::Phase
                                                                   : AreaKind::Domain);
        }
        EXPECT_EQ(read, expected) << i;
    }
}

// A damaged or crafted file cannot make the chart grow without end: a report takes at most the
// ten areas of the largest table, the file at most ten names the tables do not know.
TEST(ReportReading, TakesBoundedAreasFromACraftedFile) {
    std::string file = "Test vykonán dne: 1.12.2026\r\n";
    // One report holds five thousand distinct unknown chapter names. Only ten are taken, so 4990
    // lines stay unread.
    for (int i = 0; i < 5000; ++i) {
        file += "Kapitola X" + std::to_string(i) + ": 50%\r\n";
    }
    // Each of thirty further reports has the known chapter 4 and a new unknown name. The file's
    // ten unknown names are already used up, so every Y line is unread as well, which makes 4990 +
    // 30.
    for (int i = 0; i < 30; ++i) {
        file += "\r\nTest vykonán dne: 2.12.2026\r\nKapitola 4: 10%\r\nKapitola Y" +
                std::to_string(i) + ": 20%\r\n";
    }
    const ReportHistory history = ReadTestReports(file);
    ASSERT_EQ(history.attempts.size(), 31u);
    EXPECT_EQ(history.attempts[0].areas.size(), 10u);
    EXPECT_EQ(history.unreadCount, 4990u + 30u);     // and the unknown names after the ten
    EXPECT_EQ(history.attempts[1].areas.size(), 1u); // the ten unknown names are taken
    EXPECT_EQ(history.attempts[1].areas[0].name, "4");
    // AreasOf sees the ten X names plus "4", eleven in all.
    EXPECT_EQ(AreasOf(history).size(), 11u);
}

// A file of 20,015 reports: the latest are kept, the older counted, and every line keeps its
// number in the file.
TEST(ReportReading, AFileOfManyReportsIsCountedAndNumberedAsAWhole) {
    TempDir dir;
    const std::string report = "Test vykonán dne: 1.12.2026\r\n"
                               "Poměry správných odpovědí - po oblastech\r\n"
                               "Kapitola 4: 50%\r\n\r\n";
    std::string file;
    for (int i = 0; i < 20015; ++i) {
        file += report;
        if (i == 20000) {
            file += "smetí\r\n"; // line 4 * 20001 + 1
        }
    }
    WriteBytes(dir.file("TEST.DAT"), file);
    const ReportHistory history = ReadReportHistory(dir.file("TEST.DAT"));
    // Only the latest MaxAttemptsKept reports are kept and the rest are just counted. The first
    // one kept is report 10015, so 20015 - 10015 are kept. The last is report 20014, one line past
    // 4 * 20014 + 1.
    EXPECT_EQ(history.attempts.size(), MaxAttemptsKept);
    EXPECT_EQ(history.skippedReports, 20015u - MaxAttemptsKept);
    EXPECT_EQ(history.attempts.front().heading.number, 4 * 10015 + 1);
    EXPECT_EQ(history.attempts.back().heading.number, 4 * 20014 + 1 + 1);
    EXPECT_EQ(history.attempts.back().areas.size(), 1u);
    ASSERT_EQ(history.unreadLines.size(), 1u);
    EXPECT_EQ(history.unreadLines[0].number, 80005);
    EXPECT_EQ(history.unreadLines[0].text, "smetí");
}

// A file of the size that once went wrong: 200 MB, beginning with a line of 50 MB and then
// lines no report has. The reader keeps the head of a line and its length, numbers the lines
// as in the file, and tells how far it is.
TEST(ReportReading, HugeFilesAndLinesAreReadInPieces) {
    TempDir dir;
    // 150 MiB of 20-byte lines is 7,864,320 lines, written as 7680 blocks of 1024 lines.
    const int junkLines = (150 << 20) / 20;
    {
        std::ofstream out(dir.file("TEST.DAT"), std::ios::binary);
        out << std::string(50u << 20, '9') << "\r\n";
        const std::string junk = [] {
            std::string lines;
            for (int i = 0; i < 1024; ++i) {
                lines += "1234567890123456789\n"; // 20 bytes
            }
            return lines;
        }();
        for (int i = 0; i < junkLines / 1024; ++i) {
            out << junk;
        }
        out << "Test taken on: 12/15/26\r\nChapter 4: 40%\r\n\r\n"
            << "Test taken on: 12/16/26\r\nChapter 4: 60%\r\n";
    }
    std::vector<std::uint64_t> told;
    // The callback gets the bytes done and a second count, and returns true to go on. It must be
    // called at least 200 times, and the done values must never go backwards.
    const ReportHistory history =
        ReadReportHistory(dir.file("TEST.DAT"), [&told](std::uint64_t done, std::uint64_t) {
            told.push_back(done);
            return true;
        });
    ASSERT_EQ(history.attempts.size(), 2u);
    EXPECT_EQ(history.attempts[0].heading.number, junkLines + 2);
    EXPECT_EQ(history.attempts[1].heading.number, junkLines + 5);
    EXPECT_EQ(history.attempts[1].areas[0].percent, 60);
    EXPECT_EQ(history.unreadCount, static_cast<std::uint64_t>(junkLines) + 1);
    ASSERT_EQ(history.unreadLines.size(), UnreadLinesKept);
    EXPECT_EQ(history.unreadLines[0].text, std::string(MaxLineKept, '9'));
    EXPECT_EQ(history.unreadLines[0].length, 50u << 20);
    EXPECT_EQ(history.unreadLines[19].number, 20);
    EXPECT_EQ(history.unreadLines[19].text, "1234567890123456789");
    EXPECT_GE(told.size(), 200u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));

    // A callback that returns false makes the read throw ReadingStopped instead of returning part
    // of a history.
    EXPECT_THROW(
        ReadReportHistory(dir.file("TEST.DAT"), [](std::uint64_t, std::uint64_t) { return false; }),
        ReadingStopped);
    EXPECT_THROW(ReadReportHistory(dir.file("missing")), IoError);
}

// A date text, the order to use when its day and month could swap, and the ISO result, or "?" when
// it must fail.
struct DateCase {
    const char* text;
    DayOrder ambiguous;
    const char* iso;
};

class ReportDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(ReportDates, ReadsTheShortDatesOfAnySettings) {
    EXPECT_EQ(IsoDate(ParseReportDate(GetParam().text, GetParam().ambiguous)), GetParam().iso)
        << GetParam().text;
}

// The order matters only for slash dates where both numbers could be months: 05/06/26 is May 6
// read month first and June 5 read day first. 12/15 and 15/12 settle themselves, and 05.06.26 is
// June 5 even month first. Two-digit years 26 and 99 give 2026 and 1999. 29.2.2027 fails because
// 2027 has no 29 February, and so do a missing year, a fourth part, an overlong number and a
// doubled separator.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReportDates,
    ::testing::Values(DateCase{"15.12.2026", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"5.1.2027", DayOrder::MonthFirst, "2027-01-05"},
                      DateCase{"15. 12. 2026", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"15.12.26", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"12/15/2026", DayOrder::DayFirst, "2026-12-15"},
                      DateCase{"12/15/26", DayOrder::DayFirst, "2026-12-15"},
                      DateCase{"15/12/26", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"05/06/26", DayOrder::MonthFirst, "2026-05-06"},
                      DateCase{"05/06/26", DayOrder::DayFirst, "2026-06-05"},
                      DateCase{"05.06.26", DayOrder::MonthFirst, "2026-06-05"},
                      DateCase{"15-12-2026", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"2026-12-15", DayOrder::DayFirst, "2026-12-15"},
                      DateCase{"2026. 12. 15.", DayOrder::DayFirst, "2026-12-15"},
                      DateCase{"15 Dec 2026", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"Dec 15, 2026", DayOrder::DayFirst, "2026-12-15"},
                      DateCase{"15-dec-26", DayOrder::MonthFirst, "2026-12-15"},
                      DateCase{"01/02/99", DayOrder::MonthFirst, "1999-01-02"},
                      DateCase{"29.2.2027", DayOrder::MonthFirst, "?"},
                      DateCase{"31/13/2026", DayOrder::MonthFirst, "?"},
                      DateCase{"15.12", DayOrder::MonthFirst, "?"},
                      DateCase{"1.2.3.4", DayOrder::MonthFirst, "?"},
                      DateCase{"123456.1.1", DayOrder::MonthFirst, "?"},
                      DateCase{"", DayOrder::MonthFirst, "?"},
                      // A minus sign is no separator, and no settings write a one-digit year.
                      DateCase{"1.2.-5", DayOrder::MonthFirst, "?"},
                      DateCase{"-1.2.2026", DayOrder::MonthFirst, "?"},
                      DateCase{"1.2.5", DayOrder::MonthFirst, "?"},
                      DateCase{"2026--12-15", DayOrder::MonthFirst, "?"}));

TEST(ReportDates, AmbiguousSlashDatesFollowWhatTheFileProvesElseTheReportsLanguage) {
    struct Case {
        const char* name;
        std::string file;
        const char* firstDate;
    };
    // A lone English slash date is read month first, and a lone Czech one day first. A later
    // English date with a day above 12, such as 25/06/26, proves English dates are day first and
    // turns 05/06/26 into June 5. The proof holds only for its own language. A second English date
    // that proves month first (06/25/26) cancels it, and the language decides again.
    const Case cases[] = {
        {"an English date alone", "Test taken on: 3/6/2026\r\n", "2026-03-06"},
        {"a Czech date alone", "Test vykonán dne: 3/6/2026\r\n", "2026-06-03"},
        {"proved by a later English date",
         "Test taken on: 05/06/26\r\n\r\nTest taken on: 25/06/26\r\n", "2026-06-05"},
        {"a Czech proof says nothing of English dates",
         "Test taken on: 05/06/26\r\n\r\nTest vykonán dne: 25/06/26\r\n", "2026-05-06"},
        {"proofs that disagree prove nothing",
         "Test taken on: 05/06/26\r\n\r\nTest taken on: 25/06/26\r\n\r\n"
         "Test taken on: 06/25/26\r\n",
         "2026-05-06"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsoDate(ReadTestReports(c.file).attempts[0].date), c.firstDate) << c.name;
    }
}

#ifndef _WIN32 // Windows takes the locale from the user's settings, not from the environment
// The same file charts the same attempts in the same order under any settings for dates.
TEST(ReportDates, NoSettingsChangeHowADateIsRead) {
    const std::string file = "Test taken on: 3/6/2026\r\n\r\nTest vykonán dne: 4/6/2026\r\n";
    // LC_ALL would override LC_TIME, so it is cleared before each LC_TIME locale is set and
    // applied with setlocale.
    unsetenv("LC_ALL");
    for (const char* locale : {"cs_CZ.UTF-8", "en_US.UTF-8", "C.UTF-8", "C"}) {
        setenv("LC_TIME", locale, 1);
        std::setlocale(LC_TIME, "");
        const ReportHistory history = ReadTestReports(file);
        EXPECT_EQ(IsoDate(history.attempts[0].date), "2026-03-06") << locale;
        EXPECT_EQ(IsoDate(history.attempts[1].date), "2026-06-04") << locale;
    }
    unsetenv("LC_TIME");
    std::setlocale(LC_TIME, "C");
}
#endif

ReportHistory History(const std::string& text) {
    return ReadTestReports(text);
}

// Three attempts for the summary tests. The first averages 190 / 3, the second has no areas, and
// the third covers 4, 5, 7 and 1-3.
const std::string ThreeAttempts = "Test vykonán dne: 1.12.2026\r\n"
                                  "Kapitola 4: 40%\r\nKapitola 5: 90%\r\nKapitola 6: 60%\r\n"
                                  "\r\n"
                                  "Test vykonán dne: 2.12.2026\r\n"
                                  "\r\n"
                                  "Test vykonán dne: 3.12.2026\r\n"
                                  "Kapitola 4: 55%\r\nKapitola 5: 80%\r\nKapitola 7: 30%\r\n"
                                  "Kapitola 1-3: 100%\r\n";

TEST(ProgressSummary, WeakestAreasOfTheLatestAttemptWithTheirChange) {
    // These are the weakest scores of the last attempt, lowest first: 7 at 30, 4 at 55, 5 at 80.
    // Changes are measured against the previous attempt that has areas, so 55 - 40 = 15 and 80 -
    // 90 = -10.
    const auto weakest = WeakestAreas(History(ThreeAttempts), 3);
    ASSERT_EQ(weakest.size(), 3u);
    EXPECT_EQ(weakest[0].score.name, "7");
    EXPECT_EQ(weakest[0].change, std::nullopt); // not in the attempt before
    EXPECT_EQ(weakest[1].score.name, "4");
    EXPECT_EQ(weakest[1].change, 15); // the attempt without areas is passed over
    EXPECT_EQ(weakest[2].score.name, "5");
    EXPECT_EQ(weakest[2].change, -10);

    // Asking for more areas than the last attempt has returns all four. A last attempt with no
    // areas returns none, and a single attempt has nothing to compare against.
    EXPECT_EQ(WeakestAreas(History(ThreeAttempts), 10).size(), 4u);
    EXPECT_TRUE(WeakestAreas(History("Test vykonán dne: 1.12.2026\r\n"), 3).empty());
    const auto single = WeakestAreas(History("Test vykonán dne: 1.12.2026\r\nKapitola 4: 1%"), 3);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].change, std::nullopt);
}

TEST(ProgressSummary, AreasAveragesAndTrend) {
    const ReportHistory history = History(ThreeAttempts);
    std::vector<std::string> names;
    for (const AreaScore& area : AreasOf(history)) {
        names.push_back(area.name);
    }
    // Every area from any attempt appears once, with "1-3" first.
    EXPECT_EQ(names, (std::vector<std::string>{"1-3", "4", "5", "6", "7"}));
    EXPECT_EQ(AveragePercent(history.attempts[0]), 63); // 190 / 3 = 63.3
    EXPECT_EQ(AveragePercent(history.attempts[1]), std::nullopt);
    EXPECT_EQ(AveragePercent(history.attempts[2]), 66); // 265 / 4 = 66.25
    // PercentOf finds the given area in another attempt: "4" scored 55 in the last attempt, while
    // "7" is missing from the first, so it has no value.
    EXPECT_EQ(PercentOf(history.attempts[2], history.attempts[0].areas[0]), 55);
    EXPECT_EQ(PercentOf(history.attempts[0], history.attempts[2].areas[2]), std::nullopt);

    const auto trend = AverageTrend(history); // through (0, 63) and (2, 66)
    ASSERT_TRUE(trend);
    // Only attempts that have an average count, at their positions 0 and 2, so the slope is (66 -
    // 63) / 2 = 1.5 from a start of 63. A single attempt gives no trend.
    EXPECT_DOUBLE_EQ(trend->slope, 1.5);
    EXPECT_DOUBLE_EQ(trend->start, 63);
    EXPECT_FALSE(AverageTrend(History("Test vykonán dne: 1.12.2026\r\nKapitola 4: 40%\r\n")));
}

} // namespace

// Unread lines and unreadable dates are counted and listed the same way in reports that are
// skipped as in those kept: the list is the first of the whole file.
TEST(ReportReading, UnreadLinesCountTheSameInSkippedAndKeptReports) {
    const auto report = [](const std::string& date) {
        return "Test vykonán dne: " + date + "\r\nKapitola 1: 50%\r\n\r\n";
    };
    // The file holds MaxAttemptsKept + 3 reports, so the first three are skipped, including
    // "nikdy" and the stray line after it. The last report's date, 31.2.2026, cannot be read, and
    // another stray line follows it.
    std::string file = report("nikdy") + "smetí\r\n" + report("1.2.2026");
    for (std::size_t r = 0; r < MaxAttemptsKept; ++r) {
        file += report("2.2.2026");
    }
    file += report("31.2.2026") + "smetí\r\n";
    const ReportHistory history = ReadTestReports(file);
    // There are four unread entries, in file order. The unreadable heading dates have date set and
    // hold just the date text; the stray lines do not have date set.
    ASSERT_EQ(history.skippedReports, 3u);
    EXPECT_EQ(history.unreadCount, 4u);
    ASSERT_EQ(history.unreadLines.size(), 4u);
    EXPECT_TRUE(history.unreadLines[0].date);
    EXPECT_EQ(history.unreadLines[0].text, "nikdy");
    EXPECT_EQ(history.unreadLines[1].number, 4);
    EXPECT_FALSE(history.unreadLines[1].date);
    EXPECT_TRUE(history.unreadLines[2].date);
    EXPECT_EQ(history.unreadLines[3].text, "smetí");
}
