/*
 * Checks that a result file adds up under an exam rule. It counts right answers over the positions
 * the file holds and compares the recorded percentage with what those answers allow, exactly or as
 * a range when the rule has more questions than are recorded. It checks the passed byte against
 * threshold and time limit, and looks for answer bits outside the used positions. Each failed
 * check adds an Issue, and any Issue flags the result. It also builds rules from exam-shape flags;
 * the inferred rule is the classroom short test, marked as not from a package.
 */
#include "evaluation.h"

#include "examshape.h"
#include "package.h"

#include <algorithm>

namespace vysledky {

namespace {

// The bits of the eight words that the positions below `positions` may use.
formats::AnswerMasks usedBits(int positions) {
    // A scratch record gets the value 3 in both fields of each used position; its masks then serve
    // as the allowed bits.
    formats::ResultRecord used;
    for (int p = 0; p < positions; ++p) {
        used.SetAnswer(p, 3, 3);
    }
    return used.masks;
}

bool hasStrayBits(const formats::ResultRecord& result, int positions) {
    const formats::AnswerMasks used = usedBits(positions);
    for (std::size_t word = 0; word < used.size(); ++word) {
        // Any bit set in the result where the allowed mask has none counts as stray.
        if (result.masks[word] & ~used[word]) {
            return true;
        }
    }
    return false;
}

} // namespace

ExamRule InferredRule() {
    ExamRule rule = RuleForFlags(formats::pfClassExam | formats::pfShortTest);
    rule.fromPackage = false;
    return rule;
}

ExamRule RuleForFlags(std::uint8_t flags) {
    return RuleForShape(formats::ExamShapeForFlags(flags));
}

ExamRule RuleForShape(const formats::ExamShape& shape) {
    return ExamRule{shape.positions, shape.passThreshold, shape.timeLimitMinutes, true};
}

long long PercentOf(long long right, long long positions) {
    // Integer division truncates: 7 right of 9 gives 77. Zero positions give 0.
    return positions > 0 ? right * 100 / positions : 0;
}

Evaluation Evaluate(const formats::ResultRecord& result, const ExamRule& rule) {
    Evaluation evaluation;
    // The positions the file can hold for this question count, which may be fewer than the count.
    evaluation.positions = formats::ResultPositions(rule.questionCount);
    for (int p = 0; p < evaluation.positions; ++p) {
        evaluation.right += result.Right(p) ? 1 : 0;
    }

    // With every position recorded the percentage is known exactly; beyond the recorded ones
    // each unrecorded position may have been right or wrong.
    const long long unrecorded = rule.questionCount - evaluation.positions;
    const long long lowest = PercentOf(evaluation.right, rule.questionCount);
    const long long highest = PercentOf(evaluation.right + unrecorded, rule.questionCount);
    // With all positions recorded only the exact value passes: 20 right of 30 must read 66.
    if (unrecorded == 0 && result.percent != lowest) {
        evaluation.issues.push_back({IssueKind::PercentMismatch, result.percent, lowest});
    } else if (result.percent < lowest || result.percent > highest) {
        evaluation.issues.push_back(
            {IssueKind::PercentOutOfReach, result.percent, lowest, highest});
    }

    // A byte above 1 is reported alone and skips the verdict check.
    if (result.passedByte > 1) {
        evaluation.issues.push_back({IssueKind::PassedByteInvalid, result.passedByte});
    } else {
        // The computed percentage when exact, else the recorded one, already checked against its
        // range. Passing needs both the threshold and the time limit. With 60 % and 45 min, 66 %
        // in 50 min fails, so a byte of 1 is a mismatch.
        const long long percent = unrecorded == 0 ? lowest : result.percent;
        const bool passed = percent >= rule.threshold &&
                            result.MinutesValue() <= static_cast<double>(rule.timeLimit);
        if ((result.passedByte == 1) != passed) {
            evaluation.issues.push_back({IssueKind::PassedMismatch, result.passedByte, passed});
        }
    }

    // Checked independently of the other issues, over the positions evaluated.
    if (hasStrayBits(result, evaluation.positions)) {
        evaluation.issues.push_back({IssueKind::StrayAnswerBits});
    }
    return evaluation;
}

} // namespace vysledky
