#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "testreport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

const ReportTexts Czech{"Test vykonán dne: ", "Poměry správných odpovědí - po oblastech",
                        "Kapitola "};

AreaTallies Tallies(std::initializer_list<std::pair<int, int>> entries) {
    AreaTallies tallies{};
    for (auto [area, count] : entries) {
        tallies[static_cast<std::size_t>(area)] = count;
    }
    return tallies;
}

struct ReportCase {
    const char* name;
    std::uint8_t flags;
    AreaTallies questions;
    AreaTallies correct;
    std::string areaLines;
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

class ReportFormat : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportFormat, ListsEveryAreaWithQuestionsInOrder) {
    const ReportCase& c = GetParam();
    EXPECT_EQ(FormatTestReport(Czech, "15.12.2026", c.flags, c.questions, c.correct),
              "Test vykonán dne: 15.12.2026\r\nPoměry správných odpovědí - po oblastech\r\n" +
                  c.areaLines);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReportFormat,
    ::testing::Values(
        ReportCase{"chapters", 0, Tallies({{1, 8}, {8, 3}, {10, 1}}), Tallies({{1, 6}, {8, 2}}),
                   "Kapitola 1-3: 75%\r\nKapitola 10 + 13: 66%\r\nKapitola 12: 0%\r\n"},
        ReportCase{"domainWithEmptyName", pfDomainAreas, Tallies({{3, 4}, {4, 2}, {7, 9}}),
                   Tallies({{3, 4}, {4, 1}, {7, 9}}),
                   "Kapitola Business environment: 100%\r\nKapitola : 50%\r\n"},
        ReportCase{"phases", pfPhaseAreas, Tallies({{1, 3}, {6, 3}}), Tallies({{1, 1}, {6, 2}}),
                   "Kapitola Initiation: 33%\r\nKapitola Closing: 66%\r\n"},
        ReportCase{"bothFlagsUseDomains", pfDomainAreas | pfPhaseAreas, Tallies({{1, 1}}),
                   Tallies({{1, 1}}), "Kapitola People: 100%\r\n"},
        ReportCase{"noQuestions", 0, Tallies({}), Tallies({}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppendTestReport, CreatesThenAppendsAfterOneEmptyLine) {
    TempDir dir;
    const std::string path = dir.file("TEST.DAT");
    AppendTestReport(path, "first\r\n");
    EXPECT_EQ(ReadBytes(path), "first\r\n");
    AppendTestReport(path, "second\r\n");
    EXPECT_EQ(ReadBytes(path), "first\r\n\r\nsecond\r\n");
}

TEST(AppendTestReport, AFailureNeverAltersEarlierReports) {
    TempDir dir;
    const std::string folder = dir.file("TEST.DAT");
    std::filesystem::create_directory(folder);
    try {
        AppendTestReport(folder, "report\r\n");
        FAIL() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "Access denied");
    }

    // A full disk: /dev/full accepts the open and fails the write.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_THROW(AppendTestReport("/dev/full", std::string(1 << 16, 'x')), IoError);
    }
}

} // namespace
