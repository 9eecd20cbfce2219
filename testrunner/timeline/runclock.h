#pragma once

#include "session.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace testrunner {

// Tenths of a second a test has used at `now`, as its evaluation will add them up: the times
// recorded for the positions before the current one and the time since the current question
// was shown.
std::int64_t UsedTenths(const TestSession& session, std::chrono::steady_clock::time_point now);

struct TimeLeft {
    bool over = false;    // the limit is exceeded
    std::int64_t seconds; // left, rounded down; or over, rounded up
};

// Exactly at the limit nothing is left and nothing is over: a test of that time still passes.
TimeLeft TimeLeftOf(std::int32_t limitMinutes, std::int64_t usedTenths);

// "3:48:07": hours, then minutes and seconds of two digits each.
std::string FormatClock(std::int64_t seconds);

} // namespace testrunner
