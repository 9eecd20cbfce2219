#include "classreport.h"
#include "evaluation.h"
#include "examshape.h"
#include "package.h"
#include "support.h"

#include <gtest/gtest.h>

namespace vysledky {
namespace {

// Through a file, so the time text is read as the decoder reads it.
formats::ResultRecord ReadBack(const formats::ResultRecord& record) {
    TempDir dir;
    const formats::DecodeOutcome outcome =
        formats::DecodeResultFile(WriteResult(dir.file("r.dat"), record), DefaultScrambleKey);
    EXPECT_TRUE(outcome.result);
    return outcome.result.value_or(formats::ResultRecord{});
}

struct FlagCase {
    const char* name;
    int right;
    double minutes;
    std::optional<std::uint32_t> percent; // edited percentage
    std::optional<bool> passed;           // edited passed byte
    std::vector<IssueKind> issues;
};
void PrintTo(const FlagCase& c, std::ostream* out) {
    *out << c.name;
}

class Flags : public ::testing::TestWithParam<FlagCase> {};

// The 50-position classroom exam: 50 % and 60 minutes pass, as the runner decides.
TEST_P(Flags, FileAddsUpOrNamesWhatDoesNot) {
    const FlagCase c = GetParam();
    ResultShape shape = Answers(c.right);
    shape.minutes = c.minutes;
    formats::ResultRecord record = Record(shape);
    if (c.percent) {
        record.percent = *c.percent;
    }
    if (c.passed) {
        record.passedByte = *c.passed ? 1 : 0;
    }
    const Evaluation evaluation = Evaluate(ReadBack(record), InferredRule());
    EXPECT_EQ(evaluation.positions, 50);
    EXPECT_EQ(evaluation.right, c.right);
    std::vector<IssueKind> kinds;
    for (const Issue& issue : evaluation.issues) {
        kinds.push_back(issue.kind);
    }
    EXPECT_EQ(kinds, c.issues);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Flags,
    ::testing::Values(
        FlagCase{"passAtThreshold", 25, 30, {}, {}, {}}, FlagCase{"failBelow", 24, 30, {}, {}, {}},
        FlagCase{"timeExactlyAtLimitPasses", 40, 60.0, {}, {}, {}},
        FlagCase{"overTimeFails", 40, 60.002, {}, {}, {}},
        FlagCase{"percentRaised", 22, 30, 64u, {}, {IssueKind::PercentMismatch}},
        FlagCase{"percentAndPassedRaised",
                 22,
                 30,
                 64u,
                 true,
                 {IssueKind::PercentMismatch, IssueKind::PassedMismatch}},
        FlagCase{"passedSetDespiteScore", 22, 30, {}, true, {IssueKind::PassedMismatch}},
        FlagCase{"passedSetDespiteTime", 40, 75.5, {}, true, {IssueKind::PassedMismatch}},
        FlagCase{"passedClearedDespitePass", 40, 30, {}, false, {IssueKind::PassedMismatch}},
        FlagCase{"percentOver100", 50, 30, 101u, {}, {IssueKind::PercentMismatch}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Czech locale reads "60.500" as 60 with strtod: the verdict must not depend on it.
TEST(Flags, TimeLimitWhateverTheLocale) {
    const CzechNumbers czech;
    ResultShape shape = Answers(40);
    shape.minutes = 60.5;
    formats::ResultRecord honest = Record(shape);
    ASSERT_EQ(honest.passedByte, 0);
    EXPECT_FALSE(Evaluate(ReadBack(honest), InferredRule()).Flagged());
    formats::ResultRecord raised = honest;
    raised.passedByte = 1;
    EXPECT_TRUE(Evaluate(ReadBack(raised), InferredRule()).Flagged());
    EXPECT_DOUBLE_EQ(ReadBack(honest).MinutesValue(), 60.5);
}

TEST(Flags, PassedByteOtherThanZeroOrOne) {
    formats::ResultRecord file = ReadBack(Record(Answers(40)));
    file.passedByte = 7;
    const Evaluation evaluation = Evaluate(file, InferredRule());
    ASSERT_EQ(evaluation.issues.size(), 1u);
    EXPECT_EQ(evaluation.issues[0].kind, IssueKind::PassedByteInvalid);
    EXPECT_EQ(evaluation.issues[0].recorded, 7);
}

TEST(Flags, AnswerBitsBeyondTheTestsPositions) {
    formats::ResultRecord file = ReadBack(Record(Answers(40)));
    file.SetAnswer(52, 1, 0); // a position the 50-question exam does not have
    EXPECT_EQ(Evaluate(file, InferredRule()).issues.at(0).kind, IssueKind::StrayAnswerBits);
    file = ReadBack(Record(Answers(40)));
    file.masks[0] |= 1u << 27; // no position uses bits 25 to 31 of an even word
    EXPECT_EQ(Evaluate(file, InferredRule()).issues.at(0).kind, IssueKind::StrayAnswerBits);
}

// The first position past the test's last, in each of its four bits; the last one is the test's.
TEST(Flags, AnAnswerBitJustPastTheTestIsStray) {
    const struct {
        std::uint8_t given;
        std::uint8_t key;
    } bits[] = {{1, 0}, {2, 0}, {0, 1}, {0, 2}};
    for (const auto& b : bits) {
        formats::ResultRecord file = ReadBack(Record(Answers(40)));
        file.SetAnswer(50, b.given, b.key);
        const Evaluation evaluation = Evaluate(file, InferredRule());
        ASSERT_EQ(evaluation.issues.size(), 1u) << int(b.given) << int(b.key);
        EXPECT_EQ(evaluation.issues[0].kind, IssueKind::StrayAnswerBits);
    }
    formats::ResultRecord last = ReadBack(Record(Answers(40)));
    last.SetAnswer(49, 3, 3);
    for (const Issue& issue : Evaluate(last, InferredRule()).issues) {
        EXPECT_NE(issue.kind, IssueKind::StrayAnswerBits);
    }
}

TEST(Rules, FromThePackageFlags) {
    EXPECT_EQ(RuleForFlags(formats::pfClassExam | formats::pfShortTest),
              (ExamRule{50, 50, 60, true}));
    EXPECT_EQ(RuleForFlags(formats::pfClassExam), (ExamRule{170, 68, 230, true}));
    EXPECT_EQ(RuleForFlags(formats::pfClassExam | formats::pfPhaseAreas),
              (ExamRule{170, 68, 240, true}));
    EXPECT_EQ(InferredRule(), (ExamRule{50, 50, 60, false}));
}

// Without the package a result is checked as the classroom exam of the one table of exam
// shapes, also where a result is kept without its rule.
TEST(Rules, WithoutThePackageTheClassroomExamOfTheTable) {
    const formats::ExamShape classroom =
        formats::ExamShapeForFlags(formats::pfClassExam | formats::pfShortTest);
    const ExamRule expected{classroom.positions, classroom.passThreshold,
                            classroom.timeLimitMinutes, false};
    EXPECT_EQ(InferredRule(), expected);
    EXPECT_EQ(StoredResult{}.rule, expected);
}

// 170 questions record only 57: the percentage must lie within what the unrecorded allow.
TEST(Flags, LongExamChecksTheReachablePercentages) {
    const ExamRule rule = RuleForFlags(formats::pfClassExam);
    ResultShape shape = Answers(40, 57);
    shape.minutes = 100;
    formats::ResultRecord record = Record(shape, 68, 230);
    // 40 right of the recorded 57, 0 to 113 of the others: 23 % to 90 %.
    for (const auto& [percent, flagged] : std::vector<std::pair<std::uint32_t, bool>>{
             {22, true}, {23, false}, {90, false}, {91, true}}) {
        record.percent = percent;
        record.passedByte = percent >= 68 ? 1 : 0;
        const Evaluation evaluation = Evaluate(ReadBack(record), rule);
        EXPECT_EQ(evaluation.positions, 57);
        EXPECT_EQ(evaluation.Flagged(), flagged) << percent;
        if (flagged) {
            EXPECT_EQ(evaluation.issues[0].kind, IssueKind::PercentOutOfReach);
            EXPECT_EQ(evaluation.issues[0].expected, 23);
            EXPECT_EQ(evaluation.issues[0].highest, 90);
        }
    }
}

} // namespace
} // namespace vysledky
