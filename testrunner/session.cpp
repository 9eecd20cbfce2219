/*
 * Scores a run and formats its figures for display. EvaluateResults walks every position of the
 * run, sums the answer times and counts the answers whose two low bits match the key, then turns
 * the total into minutes, a percentage and a verdict. ElapsedTenths turns a measured duration into
 * the tenths that AnswerTimes stores. The area counters, text-length helpers and formatters serve
 * the question screen and the summary screen.
 */
#include "session.h"

#include "examshape.h"
#include "fixedtext.h"

#include <cstdlib>
#include <limits>

namespace testrunner {

TestResults EvaluateResults(const TestSession& session, const formats::TestForm& form,
                            std::uint8_t flags) {
    // The flags only select an exam shape; the scoring itself is the shape overload below.
    return EvaluateResults(session, form, formats::ExamShapeForFlags(flags));
}

TestResults EvaluateResults(const TestSession& session, const formats::TestForm& form,
                            const formats::ExamShape& shape) {
    TestResults results;
    double tenths = 0.0;
    std::uint32_t correct = 0;
    for (int p = 0; p < session.QuestionCount; ++p) {
        tenths += session.AnswerTimes[static_cast<std::size_t>(p)];
        if (IsCorrectAnswer(session.GivenAnswers[static_cast<std::size_t>(p)],
                            form.AnswerKeys[static_cast<std::size_t>(p)])) {
            ++correct;
        }
    }
    // Answer times are tenths of a second, so 600 tenths make a minute: 3000 tenths give 5.0
    // minutes.
    results.TotalMinutes = tenths / 600;
    // Integer division truncates: 17 right out of 25 gives 1700 / 25 = 68. A run with no questions
    // scores 0 instead of dividing by zero.
    results.PercentCorrect = session.QuestionCount ? correct * 100u / session.QuestionCount : 0;
    // Both conditions must hold: enough right answers and a total within the limit. A total
    // exactly equal to the limit still passes.
    results.Passed = results.PercentCorrect >= static_cast<std::uint32_t>(shape.passThreshold) &&
                     results.TotalMinutes <= static_cast<double>(session.TimeLimitMinutes);
    return results;
}

std::int32_t ElapsedTenths(std::chrono::nanoseconds elapsed) {
    constexpr std::int64_t tenth = 100'000'000;
    const std::int64_t ns = elapsed.count();
    std::int64_t quotient = ns / tenth;
    // The `%` keeps the sign of `ns`, so its absolute value is doubled and compared with a whole
    // tenth to find the half. For 350 ms the quotient is 3, a half with an odd quotient, so it
    // becomes 4; for 250 ms it stays at 2. For -150 ms the quotient is -1, also odd, so it becomes
    // -2.
    const std::int64_t twiceRemainder = 2 * std::llabs(ns % tenth);
    if (twiceRemainder > tenth || (twiceRemainder == tenth && quotient % 2 != 0)) {
        quotient += ns < 0 ? -1 : 1;
    }
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(quotient > high ? high : quotient < low ? low : quotient);
}

void TestSession::CountQuestionShown(std::uint8_t area) {
    CountArea(AreaQuestions, area);
}

void TestSession::CountAnswer(std::uint8_t key, std::uint8_t area) {
    // Reads the answer already stored at CurrentIndex, so it must run before the index moves on.
    if (IsCorrectAnswer(GivenAnswers[static_cast<std::size_t>(CurrentIndex)], key)) {
        CountArea(AreaCorrect, area);
    }
}

void CountArea(formats::AreaTallies& tallies, std::uint8_t area) {
    // Area 0 and areas above 10 leave the tallies unchanged.
    if (area >= 1 && area <= 10) {
        ++tallies[area];
    }
}

int FontSizeForLength(int length, int small, int large) {
    // For example, with limits 90 and 270 a length of 100 gets 12 points.
    return length <= small ? 14 : length <= large ? 12 : 8;
}

int Utf16Length(const std::string& utf8) {
    int units = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes (10xxxxxx) add nothing, so each sequence counts once, at its lead
        // byte: "é" (C3 A9) counts 1.
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1; // four-byte sequences need a surrogate pair
        }
    }
    return units;
}

std::string FormatAnswerTime(std::int32_t tenths) {
    // Negating in long long keeps the smallest int32 value from overflowing.
    const long long magnitude = std::llabs(static_cast<long long>(tenths));
    std::string text = (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
                       std::to_string(magnitude % 10);
    // Pads on the left to five characters: 42 gives "4.2", then "  4.2 s"; -5 gives " -0.5 s".
    if (text.size() < 5) {
        text.insert(0, 5 - text.size(), ' ');
    }
    return text + " s";
}

std::string FormatSummaryMinutes(double minutes) {
    return formats::FormatFixed(minutes, 1, 8);
}

} // namespace testrunner
