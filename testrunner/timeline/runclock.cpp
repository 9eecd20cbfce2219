/*
 * Adds the stored answer times and the running question's time into tenths used, compares them
 * with a minute limit, and prints seconds as a clock.
 */
#include "runclock.h"

#include <cstdio>

namespace testrunner {

std::int64_t UsedTenths(const TestSession& session, std::chrono::steady_clock::time_point now) {
    std::int64_t used = 0;
    for (int p = 0; p < session.CurrentIndex && p < formats::MaxPositions; ++p) {
        used += session.AnswerTimes[static_cast<std::size_t>(p)];
    }
    return used + ElapsedTenths(now - session.QuestionShownAt);
}

TimeLeft TimeLeftOf(std::int32_t limitMinutes, std::int64_t usedTenths) {
    // One minute is 600 tenths. With a limit of 1 minute and 605 tenths used, left is -5, so the
    // test is over by (5 + 9) / 10 = 1 second. With 5 tenths used, left is 595, giving 59 seconds.
    const std::int64_t left = std::int64_t{limitMinutes} * 600 - usedTenths;
    if (left >= 0) {
        return {false, left / 10};
    }
    return {true, (-left + 9) / 10};
}

std::string FormatClock(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

} // namespace testrunner
