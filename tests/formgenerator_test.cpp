/*
 * Tests form generation: from bank records and a request of form count, positions, seed and
 * optional area shares, GenerateForms draws forms. Parameterised banks check each form's positions
 * per area, that no record repeats, that answer slots stay balanced, that unused positions are
 * zero, and that a seed repeats its forms. A fixed-seed case pins exact numbers and keys.
 * PositionsPerArea is checked for sum and rounding. Shortfalls and malformed shares in a bank's
 * JSON are checked as errors, and DescribeForm's summary line is checked too.
 */
#include "bank.h"
#include "fixtures.h"
#include "formgenerator.h"
#include "testforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

namespace {

using namespace mkpackage;

// Records area by area: counts[a] records of area a, with empty records between the areas.
std::vector<formats::DataRecord> BankOf(const std::vector<int>& counts) {
    // Index 0 of counts is skipped; for example, {0, 2, 1} gives area-1 records 0 and 1, an empty
    // record 2, area-2 record 3 and an empty record 4.
    std::vector<formats::DataRecord> records;
    for (std::size_t area = 1; area < counts.size(); ++area) {
        for (int i = 0; i < counts[area]; ++i) {
            records.push_back(MakeRecord(static_cast<std::uint8_t>(area), std::to_string(i)));
        }
        records.push_back(EmptyRecord());
    }
    return records;
}

AreaTable Table(const std::vector<double>& values) {
    // Values beyond those given stay zero, so a short vector leaves the higher areas without
    // weight.
    AreaTable table{};
    std::copy(values.begin(), values.end(), table.begin());
    return table;
}

struct GeneratorCase {
    const char* name;
    std::vector<int> bank; // records per area, from index 1
    int positions;
    std::vector<double> shares; // empty: as in the bank
    std::vector<int> expected;  // positions per area, from index 1
};

class FormGenerator : public ::testing::TestWithParam<GeneratorCase> {};

TEST_P(FormGenerator, FormsHaveTheSharesDistinctRecordsAndEvenSlots) {
    const GeneratorCase& c = GetParam();
    const std::vector<formats::DataRecord> records = BankOf(c.bank);
    // Five forms from seed 77; without shares, areas are weighted as the bank holds them.
    FormRequest request{5, c.positions, 77, std::nullopt};
    if (!c.shares.empty()) {
        request.areaShares = Table(c.shares);
    }
    BankProblems problems;
    const std::vector<formats::TestForm> forms = GenerateForms(request, records, problems);
    ASSERT_FALSE(problems.hasErrors()) << problems.errors()[0];
    ASSERT_EQ(forms.size(), 5u);
    for (const formats::TestForm& form : forms) {
        std::vector<int> perArea(c.expected.size());
        std::array<int, 4> perSlot{};
        std::set<std::int32_t> used;
        for (int p = 0; p < c.positions; ++p) {
            const auto number = form.QuestionNumbers[static_cast<std::size_t>(p)];
            ASSERT_LT(static_cast<std::size_t>(number), records.size());
            const std::uint8_t area = records[static_cast<std::size_t>(number)].Area;
            // Every position must point inside the records and never at an empty record.
            ASSERT_NE(area, 0) << "position " << p << " asks an empty record";
            ++perArea[area];
            used.insert(number);
            // at() throws if a key falls outside slots 0 to 3.
            ++perSlot.at(form.AnswerKeys[static_cast<std::size_t>(p)]);
        }
        EXPECT_EQ(perArea, c.expected);
        EXPECT_EQ(used.size(), static_cast<std::size_t>(c.positions)) << "a record twice";
        const auto [fewest, most] = std::minmax_element(perSlot.begin(), perSlot.end());
        // Keys are balanced across slots, e.g. 170 positions give 43, 43, 42, 42.
        EXPECT_LE(*most - *fewest, 1);
        // Positions past the form's length must stay zero.
        for (std::size_t p = static_cast<std::size_t>(c.positions); p < formats::MaxPositions;
             ++p) {
            EXPECT_EQ(form.QuestionNumbers[p], 0);
            EXPECT_EQ(form.AnswerKeys[p], 0);
        }
    }
    EXPECT_NE(forms[0].QuestionNumbers, forms[1].QuestionNumbers);
    BankProblems again;
    // The same request again must give the same fifth form.
    EXPECT_EQ(GenerateForms(request, records, again)[4].QuestionNumbers, forms[4].QuestionNumbers)
        << "the seed makes the forms reproducible";
}

// Counts come from largest remainders. For example, shares 42/50/8 of 170 are 71.4, 85 and 13.6,
// which floor to 71, 85 and 13, and the 0.6 remainder gives area 3 the last position. For the tie
// case, 170/3 = 56.67 each, and the two spare positions go to areas 1 and 2.
INSTANTIATE_TEST_SUITE_P(
    Banks, FormGenerator,
    ::testing::Values(
        GeneratorCase{"ten chapters as in the bank",
                      {0, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17},
                      170,
                      {},
                      {0, 17, 17, 17, 17, 17, 17, 17, 17, 17, 17}},
        GeneratorCase{"three domains in the exam's shares",
                      {0, 80, 90, 20},
                      170,
                      {0, 42, 50, 8},
                      {0, 71, 85, 14}},
        GeneratorCase{"classroom exam from a bigger bank", {0, 30, 20, 7}, 50, {}, {0, 26, 18, 6}},
        GeneratorCase{"short test, half shares", {0, 40, 140}, 150, {0, 12.5, 87.5}, {0, 19, 131}},
        GeneratorCase{"ties go to the lower area", {0, 60, 60, 60}, 170, {}, {0, 57, 57, 56}},
        GeneratorCase{"an area without share is left out",
                      {0, 10, 30, 30},
                      50,
                      {0, 0, 50, 50},
                      {0, 0, 25, 25}},
        GeneratorCase{"exactly as many records as positions", {0, 10, 40}, 50, {}, {0, 10, 40}}),
    [](const auto& info) {
        // gtest names allow only letters, digits and underscores, so every other character becomes
        // '_'.
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

// Forms are promised the same on every platform and in every release: two forms of a fixed
// seed, written down once. A change of the draw or the shuffle, however fair, changes them.
TEST(FormGenerator, AFixedSeedGivesTheSameFormsEverywhere) {
    // Records 0–5 are area 1, 7–11 area 2 and 13–16 area 3, with empty records at 6, 12 and 17.
    // The 6/5/4 weights of 10 positions give 4, 3.33 and 2.67, so each form asks 4, 3 and 3.
    const std::vector<formats::DataRecord> records = BankOf({0, 6, 5, 4});
    BankProblems problems;
    const std::vector<formats::TestForm> forms =
        GenerateForms(FormRequest{2, 10, 2026, std::nullopt}, records, problems);
    ASSERT_FALSE(problems.hasErrors());
    ASSERT_EQ(forms.size(), 2u);
    const std::vector<std::vector<int>> numbers = {{13, 7, 5, 14, 8, 0, 3, 16, 9, 4},
                                                   {1, 5, 15, 16, 2, 14, 10, 8, 9, 0}};
    const std::vector<std::vector<int>> keys = {{0, 3, 2, 1, 0, 1, 3, 1, 2, 0},
                                                {0, 1, 0, 2, 1, 0, 3, 3, 2, 3}};
    for (std::size_t f = 0; f < forms.size(); ++f) {
        EXPECT_EQ(std::vector<int>(forms[f].QuestionNumbers.begin(),
                                   forms[f].QuestionNumbers.begin() + 10),
                  numbers[f])
            << f;
        EXPECT_EQ(std::vector<int>(forms[f].AnswerKeys.begin(), forms[f].AnswerKeys.begin() + 10),
                  keys[f])
            << f;
    }
}

TEST(PositionsPerArea, AddUpAndStayWithinOneOfTheExactShare) {
    const std::vector<std::vector<double>> tables = {{0, 1, 1, 1},
                                                     {0, 42, 50, 8},
                                                     {0, 8, 9, 11, 12, 10, 7, 13, 10, 11, 9},
                                                     {0, 99.5, 0.5},
                                                     {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 7}};
    for (const auto& values : tables) {
        const AreaTable weights = Table(values);
        // The exact share is weights[area] * positions / total; for example, {0, 99.5, 0.5} of 50
        // gives 49.75 and 0.25.
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (int positions : {50, 150, 170}) {
            const auto counts = PositionsPerArea(weights, positions);
            EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), positions);
            for (int area = 1; area <= AreaCount; ++area) {
                EXPECT_LT(std::abs(counts[area] - weights[area] * positions / total), 1.0)
                    << "area " << area << " of " << positions;
            }
        }
    }
}

TEST(FormGeneratorErrors, TooFewRecordsAreRefusedWithTheNumbers) {
    struct Case {
        std::vector<int> bank;
        int positions;
        std::vector<double> shares;
        std::vector<std::string> errors;
    };
    // In the second case, shares 20/50/30 of 50 need 10, 25 and 15 records; areas 2 and 3 hold 5
    // each, and the 50 filled records meet the total, so only the two area errors come.
    const Case cases[] = {
        {{0, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6},
         170,
         {},
         {"generateForms: 170 positions need 170 records that are not empty; the bank has 60"}},
        {{0, 40, 5, 5},
         50,
         {0, 20, 50, 30},
         {"generateForms.areaShares: area 2 needs 25 records for its share of 50 % of 50 "
          "positions; the bank has 5",
          "generateForms.areaShares: area 3 needs 15 records for its share of 30 % of 50 "
          "positions; the bank has 5"}},
        {{0, 100},
         50,
         {0, 50, 50},
         {"generateForms.areaShares: area 2 needs 25 records for its share of 50 % of 50 "
          "positions; the bank has 0"}},
        // Too few in all and in two areas: every shortfall at once, not one after the other.
        {{0, 30, 5, 5},
         50,
         {0, 40, 40, 20},
         {"generateForms: 50 positions need 50 records that are not empty; the bank has 40",
          "generateForms.areaShares: area 2 needs 20 records for its share of 40 % of 50 "
          "positions; the bank has 5",
          "generateForms.areaShares: area 3 needs 10 records for its share of 20 % of 50 "
          "positions; the bank has 5"}},
    };
    for (const Case& c : cases) {
        FormRequest request{2, c.positions, 1, std::nullopt};
        if (!c.shares.empty()) {
            request.areaShares = Table(c.shares);
        }
        BankProblems problems;
        // Any shortfall yields no forms at all.
        EXPECT_TRUE(GenerateForms(request, BankOf(c.bank), problems).empty());
        EXPECT_EQ(problems.errors(), c.errors);
    }
}

TEST(FormGeneratorErrors, AreaSharesInABankAreChecked) {
    const std::string records =
        R"([{"area": 1, "question": "Q", "answers": ["a","b","c","d"], "reasons": ["","","",""], "explanation": ""}])";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"1": 50, "2": 49})",
         "generateForms.areaShares: add up to 99; they must add up to 100"},
        {R"({"11": 100})", "generateForms.areaShares.11: is not an area; areas are 1 to 10"},
        {R"({"one": 100})", "generateForms.areaShares.one: is not an area"},
        {R"({"1": -5, "2": 105})",
         "generateForms.areaShares.1: must be a percentage from 0 to 100"},
        {R"({"1": "50", "2": 50})", "generateForms.areaShares.1: must be a percentage"},
        {R"([8, 9])", "generateForms.areaShares: must map areas to percentages"},
    };
    for (const auto& [shares, message] : cases) {
        const std::string json = R"({"title": "T", "language": 0, "records": )" + records +
                                 R"(, "generateForms": {"count": 1, "areaShares": )" + shares +
                                 "}}";
        BankProblems problems;
        ParseQuestionBank(QByteArray::fromStdString(json), problems);
        ASSERT_FALSE(problems.errors().empty()) << shares;
        // The message must open the first error, not merely appear in it.
        EXPECT_EQ(problems.errors()[0].find(message), 0u) << problems.errors()[0];
    }
}

TEST(FormDescription, CountsAreasAndSlots) {
    const std::vector<formats::DataRecord> records = {MakeRecord(1, "a"), MakeRecord(3, "b"),
                                                      MakeRecord(3, "c")};
    const formats::TestForm form = MakeForm({0, 1, 2, 1}, {0, 3, 3, 1});
    // Over the first four positions, areas are record 0 (area 1) and records 1, 2, 1 (area 3).
    // Keys 0, 3, 3, 1 count as slots 1, 4, 4, 2, so slot 3 gets none.
    EXPECT_EQ(DescribeForm(form, 4, records),
              "area 1: 1, area 3: 3; correct answer in slot 1: 1, 2: 1, 3: 0, 4: 2");
}

} // namespace
