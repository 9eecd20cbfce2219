#pragma once

#include "examshape.h"
#include "resultfile.h"

#include <cstdint>
#include <vector>

namespace vysledky {

// How the test runner evaluated the test a result comes from.
struct ExamRule {
    int questionCount = 0;
    int threshold = 0;
    int timeLimit = 0;
    bool fromPackage = false; // false: inferred, the package being unknown

    bool operator==(const ExamRule&) const = default;
};

// Without the package: the classroom exam of the table of exam shapes.
ExamRule InferredRule();
ExamRule RuleForFlags(std::uint8_t flags);
ExamRule RuleForShape(const formats::ExamShape& shape);

enum class IssueKind {
    PercentMismatch,   // the recorded percentage is not right × 100 div positions
    PercentOutOfReach, // more positions than recorded: the percentage lies outside what they allow
    PassedByteInvalid, // neither 0 nor 1
    PassedMismatch,    // the passed byte disagrees with the threshold and the time limit
    StrayAnswerBits,   // answer bits set where the test has no position
    NoMatchingForm,    // with the package: its answer keys are those of none of its forms
    OtherPackage,      // checked against the package given, but it records another one
};

struct Issue {
    IssueKind kind;
    // The figures the reason names: for PercentMismatch the recorded and the computed percentage;
    // for PercentOutOfReach the recorded one and the lowest and highest possible; for
    // PassedByteInvalid the byte; for PassedMismatch the byte and the verdict it should be.
    long long recorded = 0;
    long long expected = 0;
    long long highest = 0;
};

struct Evaluation {
    int positions = 0; // positions the file holds: the question count, at most RecordedPositions
    int right = 0;     // positions with given slot = answer key
    std::vector<Issue> issues;

    bool Flagged() const { return !issues.empty(); }
};

// Checks that the file adds up: percentage, passed byte, time limit and unused answer bits.
Evaluation Evaluate(const formats::ResultRecord& result, const ExamRule& rule);

// Whole percentage of right answers, as the runner truncates it.
long long PercentOf(long long right, long long positions);

} // namespace vysledky
