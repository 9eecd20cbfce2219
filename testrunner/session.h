#pragma once

#include "examshape.h"
#include "package.h"
#include "testreport.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace testrunner {

enum RunMode : std::int32_t {
    rmTest = 0,
    rmReview = 1,
    rmLearnQuestion = 2,
    rmLearnAnswer = 3,
};

// The one run state of the test runner; a process performs at most one run.
struct TestSession {
    RunMode Mode = rmTest;
    std::int16_t CurrentIndex = 0;
    std::array<std::uint8_t, formats::MaxPositions> GivenAnswers{};
    std::array<std::int32_t, formats::MaxPositions> AnswerTimes{};
    // Taken from a monotonic clock, so a question that spans midnight or a clock change still
    // gets its real duration.
    std::chrono::steady_clock::time_point QuestionShownAt{};
    formats::AreaTallies AreaQuestions{};
    formats::AreaTallies AreaCorrect{};
    std::uint8_t QuestionCount = 0;
    std::int32_t TimeLimitMinutes = 0;
    bool ReportWritten = false;
    bool StartupDone = false;
    std::string PackagePath;

    // The scoring of a run: a question shown counts for its area each time it is shown, a test's
    // answer that is right when it is final counts for the area of its question, and
    // EvaluateResults makes the verdict of all positions.
    void CountQuestionShown(std::uint8_t area);
    void CountAnswer(std::uint8_t key, std::uint8_t area);
};

// The source of QuestionShownAt and of the answer times; tests drive their own.
class MonotonicClock {
  public:
    virtual ~MonotonicClock() = default;
    virtual std::chrono::steady_clock::time_point now() const {
        return std::chrono::steady_clock::now();
    }
};

struct TestResults {
    bool Passed = false;
    double TotalMinutes = 0;
    std::uint32_t PercentCorrect = 0;
};

TestResults EvaluateResults(const TestSession& session, const formats::TestForm& form,
                            std::uint8_t flags);
// The same by the shape a package states, whose threshold may be another.
TestResults EvaluateResults(const TestSession& session, const formats::TestForm& form,
                            const formats::ExamShape& shape);

// Tenths of a second, an exact half rounded to the even neighbour, clamped to 32 bits.
std::int32_t ElapsedTenths(std::chrono::nanoseconds elapsed);

// Keys and slots are used by their two low bits, the bits the result file records.
inline std::uint8_t SlotBits(std::uint8_t value) {
    return value & 3;
}
// Index into Answers of what display slot `slot` shows for answer key `key`.
inline std::size_t AnswerIndexForSlot(std::uint8_t key, std::uint8_t slot) {
    return static_cast<std::size_t>(SlotBits(key) ^ SlotBits(slot));
}
inline bool IsCorrectAnswer(std::uint8_t given, std::uint8_t key) {
    return SlotBits(given) == SlotBits(key);
}

// Counts one for `area` when it is one of the ten areas; other areas are not counted.
void CountArea(formats::AreaTallies& tallies, std::uint8_t area);

// 14 up to `small` characters, 12 up to `large`, 8 beyond.
int FontSizeForLength(int length, int small, int large);
// Length in UTF-16 code units of a UTF-8 text.
int Utf16Length(const std::string& utf8);

// "  4.2 s": tenths of a second with one decimal in at least five characters, then " s".
std::string FormatAnswerTime(std::int32_t tenths);
// Total minutes of the summary screen: one decimal, at least eight characters.
std::string FormatSummaryMinutes(double minutes);

} // namespace testrunner
