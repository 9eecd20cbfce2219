#include "evaluation.h"

#include "session.h"

#include <algorithm>

namespace vysledky {

namespace {

// The bits of the eight words that the positions below `positions` may use.
AnswerMasks usedBits(int positions) {
    AnswerMasks used{};
    for (int p = 0; p < positions; ++p) {
        SetAnswerBits(used, static_cast<std::uint8_t>(p), 3, 3);
    }
    return used;
}

bool hasStrayBits(const ResultFile& result, int positions) {
    const AnswerMasks used = usedBits(positions);
    for (std::size_t word = 0; word < used.size(); ++word) {
        if (result.masks[word] & ~used[word]) {
            return true;
        }
    }
    return false;
}

} // namespace

ExamRule InferredRule() {
    return ExamRule{};
}

ExamRule RuleForFlags(std::uint8_t flags) {
    const auto parameters = testrunner::RunParametersForFlags(flags);
    return ExamRule{parameters.questionCount, testrunner::PassThreshold(flags),
                    parameters.timeLimitMinutes, true};
}

long long PercentOf(long long right, long long positions) {
    return positions > 0 ? right * 100 / positions : 0;
}

Evaluation Evaluate(const ResultFile& result, const ExamRule& rule) {
    Evaluation evaluation;
    evaluation.positions = std::min(rule.questionCount, RecordedPositions);
    for (int p = 0; p < evaluation.positions; ++p) {
        evaluation.right += result.Right(p) ? 1 : 0;
    }

    // With every position recorded the percentage is known exactly; beyond the recorded ones
    // each unrecorded position may have been right or wrong.
    const long long unrecorded = rule.questionCount - evaluation.positions;
    const long long lowest = PercentOf(evaluation.right, rule.questionCount);
    const long long highest = PercentOf(evaluation.right + unrecorded, rule.questionCount);
    if (unrecorded == 0 && result.percent != lowest) {
        evaluation.issues.push_back({IssueKind::PercentMismatch, result.percent, lowest});
    } else if (result.percent < lowest || result.percent > highest) {
        evaluation.issues.push_back(
            {IssueKind::PercentOutOfReach, result.percent, lowest, highest});
    }

    if (result.passedByte > 1) {
        evaluation.issues.push_back({IssueKind::PassedByteInvalid, result.passedByte});
    } else {
        const long long percent = unrecorded == 0 ? lowest : result.percent;
        const bool passed = percent >= rule.threshold &&
                            result.MinutesValue() <= static_cast<double>(rule.timeLimit);
        if ((result.passedByte == 1) != passed) {
            evaluation.issues.push_back({IssueKind::PassedMismatch, result.passedByte, passed});
        }
    }

    if (hasStrayBits(result, evaluation.positions)) {
        evaluation.issues.push_back({IssueKind::StrayAnswerBits});
    }
    return evaluation;
}

} // namespace vysledky
