// A classroom exam of a stated shape: RESULT.DAT records its first positions only, and its
// percentage counts all of them, so the teacher's check allows what the unrecorded ones allow.
#include "evaluation.h"
#include "examshape.h"
#include "packageinfo.h"
#include "support.h"

#include <gtest/gtest.h>

namespace vysledky {
namespace {

TEST(ResultPositions, TheFirstPositionsAsManyAsTheFileHolds) {
    for (const auto& [exam, recorded] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 1}, {50, 50}, {57, 57}, {58, 57}, {180, 57}, {201, 57}}) {
        EXPECT_EQ(formats::ResultPositions(exam), recorded) << exam;
    }
}

class ShapedPackage : public ::testing::Test {
  protected:
    // A classroom exam of `shape` with one form; position p asks record p with key p % 4.
    PackageInfo load(const formats::SectionedShape& shape) {
        formats::PackageContents contents;
        contents.header.Title = "Zkouška po oddílech";
        contents.header.Flags = formats::pfClassExam | formats::pfDomainAreas;
        contents.header.Shape = shape;
        contents.forms.resize(1);
        for (int p = 0; p < shape.positions; ++p) {
            const auto slot = static_cast<std::size_t>(p);
            contents.forms[0].QuestionNumbers[slot] = p;
            contents.forms[0].AnswerKeys[slot] = static_cast<std::uint8_t>(p % 4);
            contents.records.push_back(
                MakeRecord(static_cast<std::uint8_t>(1 + p % 3), std::to_string(p)));
        }
        WritePackage(dir.file("sekce.dat"), contents, DefaultScrambleKey);
        return LoadPackageInfo(dir.file("sekce.dat"), DefaultScrambleKey);
    }

    // Through a file, so the time text is read as the decoder reads it.
    formats::ResultRecord readBack(const formats::ResultRecord& record) {
        const formats::DecodeOutcome outcome = formats::DecodeResultFile(
            WriteResult(dir.file("novak/RESULT.DAT"), record), DefaultScrambleKey);
        EXPECT_TRUE(outcome.result);
        return outcome.result.value_or(formats::ResultRecord{});
    }

    TempDir dir;
};

// 40 right of the 57 recorded, 0 to 123 of the other 123: 22 % to 90 % of 180.
TEST_F(ShapedPackage, ALongExamIsCheckedByTheReachablePercentagesOfAllItsPositions) {
    const PackageInfo info = load({180, 230, 3, 10, 68});
    EXPECT_EQ(info.rule, (ExamRule{180, 68, 230, true}));
    ResultShape answers = Answers(40, formats::ResultPositions(180));
    answers.title = info.header.Title;
    answers.packageFile = info.fileName;
    answers.minutes = 200;
    formats::ResultRecord record = Record(answers);
    EXPECT_TRUE(info.Holds(record));
    for (const auto& [percent, flagged] : std::vector<std::pair<std::uint32_t, bool>>{
             {21, true}, {22, false}, {77, false}, {90, false}, {91, true}}) {
        record.percent = percent;
        record.passedByte = percent >= 68 ? 1 : 0;
        const Evaluation evaluation = Evaluate(readBack(record), info.rule);
        EXPECT_EQ(evaluation.positions, 57);
        EXPECT_EQ(evaluation.right, 40);
        ASSERT_EQ(evaluation.Flagged(), flagged) << percent;
        if (flagged) {
            EXPECT_EQ(evaluation.issues[0].kind, IssueKind::PercentOutOfReach);
            EXPECT_EQ(evaluation.issues[0].expected, 22);
            EXPECT_EQ(evaluation.issues[0].highest, 90);
        }
    }
    EXPECT_EQ(IdentifyForm(info, readBack(record), 57).kind, FormMatch::OneForm);

    // The time limit and the threshold are the shape's: 231 minutes fail, 67 % fails.
    record.percent = 77;
    record.passedByte = 1;
    record.minutesText = formats::FormatResultMinutes(231);
    EXPECT_EQ(Evaluate(readBack(record), info.rule).issues.at(0).kind, IssueKind::PassedMismatch);
}

// With every position recorded the percentage is known exactly, by the shape's threshold.
TEST_F(ShapedPackage, AShortExamIsCheckedExactly) {
    const PackageInfo info = load({40, 50, 2, 5, 61});
    EXPECT_EQ(info.rule, (ExamRule{40, 61, 50, true}));
    ResultShape answers = Answers(25, 40);
    answers.minutes = 45;
    formats::ResultRecord record = Record(answers, 61, 50);
    EXPECT_EQ(record.percent, 62u);
    EXPECT_EQ(record.passedByte, 1);
    const Evaluation evaluation = Evaluate(readBack(record), info.rule);
    EXPECT_EQ(evaluation.positions, 40);
    EXPECT_FALSE(evaluation.Flagged());
    record.percent = 63;
    EXPECT_EQ(Evaluate(readBack(record), info.rule).issues.at(0).kind, IssueKind::PercentMismatch);
}

} // namespace
} // namespace vysledky
