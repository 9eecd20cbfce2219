/*
 * Checks how practice draws on a package. ReadRecordAreas lists the area of each record in a
 * written package. MakePracticePlan picks records of the chosen areas into plan.form's
 * QuestionNumbers and AnswerKeys, and keeps each pick's area in plan.areas. PracticeResults scores
 * given answers against those keys per area. ParsePracticeAreas turns the command-line list into
 * the set MakePracticePlan takes. Each plan test passes one seeded std::mt19937 through all its
 * calls, so later plans depend on the draws before them.
 */
#include "fixtures.h"
#include "package.h"
#include "practiceplan.h"
#include "recordareas.h"
#include "session.h"

#include <gtest/gtest.h>

#include <map>

using namespace testrunner;

namespace {

// Record r holds area areas[r] with text "r" plus r, or is an empty record where the entry is 0;
// forms copies of MakeForm({0}) follow the records.
formats::PackageContents PackageWithAreas(const std::vector<std::uint8_t>& areas, int forms = 2) {
    formats::PackageContents contents;
    contents.header.Title = "Procvičování";
    for (std::size_t r = 0; r < areas.size(); ++r) {
        contents.records.push_back(areas[r] == 0 ? EmptyRecord()
                                                 : MakeRecord(areas[r], "r" + std::to_string(r)));
    }
    for (int f = 0; f < forms; ++f) {
        contents.forms.push_back(MakeForm({0}));
    }
    return contents;
}

TEST(RecordAreas, ListsTheAreaOfEveryRecordAndStopsBeforeABrokenOne) {
    TempDir dir;
    const std::vector<std::uint8_t> areas{3, 0, 7, 7, 0, 10, 1};
    // The list must not depend on how many forms follow the records, and empty records must read
    // back as area 0.
    for (int forms : {0, 1, 3}) {
        WritePackage(dir.file("p.dat"), PackageWithAreas(areas, forms), DefaultScrambleKey);
        EXPECT_EQ(ReadRecordAreas(dir.file("p.dat")), areas) << forms;
    }
    // Cut into the texts of the last record, then into its leading bytes.
    const std::string whole = ReadBytes(dir.file("p.dat"));
    WriteBytes(dir.file("cut.dat"), whole.substr(0, whole.size() - 3));
    EXPECT_EQ(ReadRecordAreas(dir.file("cut.dat")),
              std::vector<std::uint8_t>(areas.begin(), areas.end() - 1));
    // Forty bytes give an empty list rather than an error; only a file that cannot be found throws
    // IoError.
    WriteBytes(dir.file("short.dat"), whole.substr(0, 40));
    EXPECT_TRUE(ReadRecordAreas(dir.file("short.dat")).empty());
    EXPECT_THROW(ReadRecordAreas(dir.file("missing.dat")), IoError);
}

TEST(PracticePlan, TakesOnlyNonEmptyRecordsOfTheChosenAreasEachOnce) {
    // Records 0..59: areas 1..5 in turn, every sixth record empty.
    std::vector<std::uint8_t> areas;
    // Cycling through areas 1..5 with every sixth record empty leaves each area exactly ten
    // non-empty records, fifty in all.
    for (int r = 0; r < 60; ++r) {
        areas.push_back(r % 6 == 5 ? 0 : static_cast<std::uint8_t>(r % 6 + 1));
    }
    std::mt19937 random(7);
    // The size is the lesser of the limit and the non-empty records in the chosen areas: {2, 4}
    // gives 20, area 6 gives 0, and a limit of 500 takes all 50.
    for (const auto& [chosen, limit, expected] :
         {std::tuple{std::set<int>{3}, 30, 10}, std::tuple{std::set<int>{2, 4}, 30, 20},
          std::tuple{std::set<int>{1, 2, 3, 4, 5}, 30, 30}, std::tuple{std::set<int>{6}, 30, 0},
          std::tuple{std::set<int>{1, 2, 3, 4, 5}, 500, 50}}) {
        const PracticePlan plan = MakePracticePlan(areas, chosen, limit, random);
        ASSERT_EQ(plan.size(), expected);
        std::set<std::int32_t> seen;
        for (int p = 0; p < plan.size(); ++p) {
            const auto record = plan.form.QuestionNumbers[static_cast<std::size_t>(p)];
            EXPECT_TRUE(seen.insert(record).second) << record;
            EXPECT_NE(areas[static_cast<std::size_t>(record)], 0);
            EXPECT_EQ(plan.areas[static_cast<std::size_t>(p)],
                      areas[static_cast<std::size_t>(record)]);
            EXPECT_EQ(chosen.count(plan.areas[static_cast<std::size_t>(p)]), 1u);
        }
    }
}

TEST(PracticePlan, KeysAreSpreadEvenlyAndOrderAndChoiceVary) {
    const std::vector<std::uint8_t> areas(40, 2);
    std::mt19937 random(11);
    std::set<std::vector<std::int32_t>> orders;
    // Slots 0..3 share the n positions evenly: for n = 6 each slot gets 1 or 2, and below four
    // positions exactly n slots appear.
    for (int n = 1; n <= 13; ++n) {
        const PracticePlan plan = MakePracticePlan(areas, {2}, n, random);
        std::map<int, int> perSlot;
        for (int p = 0; p < n; ++p) {
            ++perSlot[plan.form.AnswerKeys[static_cast<std::size_t>(p)]];
        }
        for (const auto& [slot, count] : perSlot) {
            EXPECT_LE(slot, 3);
            EXPECT_TRUE(count == n / 4 || count == n / 4 + 1) << n << " " << slot;
        }
        EXPECT_EQ(static_cast<int>(perSlot.size()), std::min(n, 4));
    }
    // The shared generator keeps advancing, so five plans of eight must not all begin with the
    // same eight questions.
    for (int run = 0; run < 5; ++run) {
        const PracticePlan plan = MakePracticePlan(areas, {2}, 8, random);
        orders.insert({plan.form.QuestionNumbers.begin(), plan.form.QuestionNumbers.begin() + 8});
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(PracticePlan, ResultsCountRightAnswersPerArea) {
    PracticePlan plan;
    // The given answers match the keys at positions 0, 2 and 3, so area 7 scores 2 of 2 and area 3
    // scores 1 of 3. A given 0 counts as right against key 0, and results come back ordered by
    // area.
    plan.areas = {7, 3, 7, 3, 3};
    plan.form.AnswerKeys[0] = 1;
    plan.form.AnswerKeys[1] = 2;
    plan.form.AnswerKeys[2] = 3;
    plan.form.AnswerKeys[3] = 0;
    plan.form.AnswerKeys[4] = 1;
    std::array<std::uint8_t, formats::MaxPositions> given{};
    given[0] = 1; // right
    given[1] = 0;
    given[2] = 3; // right
    given[3] = 0; // right
    given[4] = 2;
    const auto results = PracticeResults(plan, given);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].area, 3);
    EXPECT_EQ(results[0].right, 1);
    EXPECT_EQ(results[0].asked, 3);
    EXPECT_EQ(results[1].area, 7);
    EXPECT_EQ(results[1].right, 2);
    EXPECT_EQ(results[1].asked, 2);
}

TEST(PracticePlan, AreasOnTheCommandLine) {
    // Spaces around numbers pass and duplicates merge. The rejected texts show that areas run
    // 1..10, that commas may stand only between numbers, and that a leading zero is not allowed.
    EXPECT_EQ(ParsePracticeAreas("3,7"), (std::set<int>{3, 7}));
    EXPECT_EQ(ParsePracticeAreas(" 10, 1 ,1"), (std::set<int>{1, 10}));
    for (const char* wrong : {"", "0", "11", "3,", ",3", "3;7", "-1", "3,x", "007", "3 7"}) {
        EXPECT_EQ(ParsePracticeAreas(wrong), std::nullopt) << wrong;
    }
}

} // namespace
