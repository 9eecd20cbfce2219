/*
 * Checks the session rules of the test runner. These cover the exam shape the package flags choose
 * and the verdict from the truncated share of right answers and the time used. They also cover
 * elapsed time rounded to tenths, font sizes by text length, UTF-16 lengths, the key-to-slot
 * mapping of answers, per-area tallies and the fixed-point time texts.
 */
#include "examshape.h"
#include "fixtures.h"
#include "session.h"

#include <gtest/gtest.h>

using namespace testrunner;

#include <tuple>

namespace {

struct ShapeCase {
    std::uint8_t flags;
    formats::ExamShape shape;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << "flags " << int(c.flags);
}

class ExamShapeTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ExamShapeTable, FollowsTheFlags) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(formats::ExamShapeForFlags(c.flags), c.shape);
    // The domain flag plays no part in the shape.
    EXPECT_EQ(formats::ExamShapeForFlags(c.flags | formats::pfDomainAreas), c.shape);
}

using formats::pfClassExam, formats::pfPhaseAreas, formats::pfShortTest;
// The short-test and class flags together give the 50-question row whatever else is set. Otherwise
// the phase flag lengthens the time from 230 to 240 minutes, and the class flag alone changes only
// the row's last value.
INSTANTIATE_TEST_SUITE_P(
    SevenRows, ExamShapeTable,
    ::testing::Values(ShapeCase{pfShortTest | pfClassExam, {50, 60, 50, true}},
                      ShapeCase{pfShortTest | pfClassExam | pfPhaseAreas, {50, 60, 50, true}},
                      ShapeCase{pfShortTest, {150, 180, 68, false}},
                      ShapeCase{pfClassExam | pfPhaseAreas, {170, 240, 68, true}},
                      ShapeCase{pfClassExam, {170, 230, 68, true}},
                      ShapeCase{pfPhaseAreas, {170, 240, 68, false}},
                      ShapeCase{0, {170, 230, 68, false}}));

// A session in which the first `correct` of `count` positions were answered right, with the
// total time spread over the positions.
TestSession Answered(int count, int correct, std::int32_t totalTenths, int limit) {
    // With every key 1, answer 1 is right and 2 is wrong, so exactly the first `correct` positions
    // score. All the time sits at position 0, since only the total is checked.
    TestSession session;
    session.QuestionCount = static_cast<std::uint8_t>(count);
    session.TimeLimitMinutes = limit;
    for (int p = 0; p < count; ++p) {
        session.GivenAnswers[static_cast<std::size_t>(p)] = p < correct ? 1 : 2;
    }
    session.AnswerTimes[0] = totalTenths;
    return session;
}

formats::TestForm AllKeysOne() {
    formats::TestForm form;
    form.AnswerKeys.fill(1);
    return form;
}

struct VerdictCase {
    int count, correct;
    std::uint8_t flags;
    std::int32_t tenths;
    int limit;
    std::uint32_t percent;
    bool passed;
};

void PrintTo(const VerdictCase& c, std::ostream* out) {
    *out << c.correct << " of " << c.count << ", flags " << int(c.flags) << ", " << c.tenths
         << " tenths";
}

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

// 101 of 150 is 67.3% and 115 of 170 is 67.6%, both truncated to 67 and below 68, while 102 of 150
// is exactly 68 and passes.
TEST_P(Verdict, TruncatedPercentageAgainstThresholdAndTime) {
    const VerdictCase& c = GetParam();
    const TestResults r =
        EvaluateResults(Answered(c.count, c.correct, c.tenths, c.limit), AllKeysOne(), c.flags);
    EXPECT_EQ(r.PercentCorrect, c.percent);
    EXPECT_EQ(r.Passed, c.passed);
    EXPECT_DOUBLE_EQ(r.TotalMinutes, c.tenths / 600.0);
}

// The pass mark is 50% only with both class and short-test flags, so 25 of 50 fails with the class
// flag alone. 36000 tenths, exactly the 60-minute limit, still passes, while one tenth more fails
// even at 100%.
INSTANTIATE_TEST_SUITE_P(
    Table, Verdict,
    ::testing::Values(
        VerdictCase{150, 101, formats::pfShortTest, 6000, 180, 67, false},
        VerdictCase{150, 102, formats::pfShortTest, 6000, 180, 68, true},
        VerdictCase{170, 115, 0, 6000, 230, 67, false},
        VerdictCase{170, 116, 0, 6000, 230, 68, true},
        VerdictCase{50, 25, formats::pfClassExam | formats::pfShortTest, 6000, 60, 50, true},
        VerdictCase{50, 24, formats::pfClassExam | formats::pfShortTest, 6000, 60, 48, false},
        VerdictCase{50, 25, formats::pfClassExam, 6000, 60, 50, false},
        VerdictCase{50, 50, formats::pfClassExam | formats::pfShortTest, 36000, 60, 100, true},
        VerdictCase{50, 50, formats::pfClassExam | formats::pfShortTest, 36001, 60, 100, false},
        VerdictCase{50, 0, formats::pfClassExam | formats::pfShortTest, 0, 60, 0, false}));

TEST(ElapsedTenths, RoundsHalfToEven) {
    using namespace std::chrono;
    EXPECT_EQ(ElapsedTenths(milliseconds(12340)), 123);
    EXPECT_EQ(ElapsedTenths(milliseconds(12360)), 124);
    // Halves go to the even tenth: 12350 ms is 123.5 and becomes 124, and 12250 ms is 122.5 and
    // becomes 122.
    EXPECT_EQ(ElapsedTenths(milliseconds(12350)), 124);
    EXPECT_EQ(ElapsedTenths(milliseconds(12250)), 122);
    EXPECT_EQ(ElapsedTenths(nanoseconds(0)), 0);
    // Ten years exceed a 32-bit count of tenths and are held at its largest value.
    EXPECT_EQ(ElapsedTenths(hours(24 * 365 * 10)), 2147483647);
}

TEST(FontSizeForLength, Bounds) {
    const std::tuple<int, int, int, int> cases[] = {
        {0, 90, 270, 14},   {90, 90, 270, 14},  {91, 90, 270, 12},
        {270, 90, 270, 12}, {271, 90, 270, 8},  {70, 70, 210, 14},
        {71, 70, 210, 12},  {210, 70, 210, 12}, {211, 70, 210, 8},
    };
    // Lengths up to `small` take 14, up to `large` take 12, and longer texts take 8; a length
    // equal to a bound still takes the larger size.
    for (auto [length, small, large, size] : cases) {
        EXPECT_EQ(FontSizeForLength(length, small, large), size) << length;
    }
}

TEST(Utf16Length, CountsCharactersNotBytes) {
    std::string czech;
    for (int i = 0; i < 90; ++i) {
        czech += "č";
    }
    // Each č is two UTF-8 bytes but one UTF-16 unit, so 90 of them stay within the 90 bound that
    // the byte count would exceed. The emoji needs a surrogate pair and counts two.
    EXPECT_EQ(czech.size(), 180u);
    EXPECT_EQ(Utf16Length(czech), 90);
    EXPECT_EQ(FontSizeForLength(Utf16Length(czech), 90, 270), 14);
    EXPECT_EQ(Utf16Length("a😀b"), 4);
    EXPECT_EQ(Utf16Length(""), 0);
}

TEST(AnswerSlots, SlotShowsAnswerKeyXorSlot) {
    for (std::uint8_t key = 0; key < 4; ++key) {
        for (std::uint8_t slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(AnswerIndexForSlot(key, slot), static_cast<std::size_t>(key ^ slot));
        }
        EXPECT_EQ(AnswerIndexForSlot(key, key), 0u); // the correct answer stands in slot k
    }
    // Only the key's low two bits count, so 7 acts as 3 and key 6 takes slot 2 as right.
    EXPECT_EQ(AnswerIndexForSlot(7, 0), 3u);
    EXPECT_TRUE(IsCorrectAnswer(6, 2));
}

// A run of five positions: the area of each question shown, the slot given and the key.
TEST(Scoring, TheSessionCountsQuestionsShownAndRightAnswersByArea) {
    struct Step {
        std::uint8_t area, given, key;
    };
    // The second step gives slot 0 against key 3 and is wrong. Areas 11 and 0 lie outside the
    // tallied areas, so neither their showing nor their right answer is counted.
    const Step steps[] = {{2, 1, 1}, {2, 0, 3}, {11, 2, 2}, {5, 3, 3}, {0, 1, 1}};
    TestSession session;
    for (const Step& step : steps) {
        session.CountQuestionShown(step.area);
        session.GivenAnswers[static_cast<std::size_t>(session.CurrentIndex)] = step.given;
        session.CountAnswer(step.key, step.area);
        ++session.CurrentIndex;
    }
    formats::AreaTallies questions{}, correct{};
    questions[2] = 2;
    questions[5] = 1;
    correct[2] = 1;
    correct[5] = 1;
    EXPECT_EQ(session.AreaQuestions, questions);
    EXPECT_EQ(session.AreaCorrect, correct);
}

TEST(CountArea, CountsOnlyTheTenAreas) {
    formats::AreaTallies tallies{};
    // Areas 1 to 10 count at their own index. 0, 11 and 255 are dropped, and a repeat adds up, so
    // area 10 reaches 2.
    for (int area : {0, 1, 10, 11, 255, 10}) {
        CountArea(tallies, static_cast<std::uint8_t>(area));
    }
    EXPECT_EQ(tallies, (formats::AreaTallies{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST(TimeTexts, FixedPointWithFullStop) {
    // Tenths print as seconds with one decimal, right-aligned in five characters before " s", and
    // the field widens past 999.9 rather than cutting digits.
    EXPECT_EQ(FormatAnswerTime(0), "  0.0 s");
    EXPECT_EQ(FormatAnswerTime(7), "  0.7 s");
    EXPECT_EQ(FormatAnswerTime(42), "  4.2 s");
    EXPECT_EQ(FormatAnswerTime(1234), "123.4 s");
    EXPECT_EQ(FormatAnswerTime(10000), "1000.0 s");
    EXPECT_EQ(FormatSummaryMinutes(27145 / 600.0), "    45.2");
    EXPECT_EQ(FormatSummaryMinutes(60.0), "    60.0");
    // Summary minutes take eight characters with one decimal, so 36001 tenths, 60.0017 minutes,
    // shows as 60.0.
    EXPECT_EQ(FormatSummaryMinutes(36001 / 600.0), "    60.0");
}

} // namespace
