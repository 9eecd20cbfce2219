/*
 * Tests the time-limit arithmetic. TimeLeftOf compares used tenths of a second with a limit in
 * minutes and gives an over flag and seconds, which FormatClock shows as h:mm:ss. UsedTenths adds
 * the recorded answer times to the time the current question has been shown.
 */
#include "runclock.h"

#include <gtest/gtest.h>

using namespace testrunner;

namespace {

struct LimitCase {
    std::int64_t usedTenths;
    bool over;
    const char* shown;
};

class TimeLeftOfLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(TimeLeftOfLimit, RoundsTowardsTheVerdict) {
    // Below the limit the seconds left round down, and past it the seconds over round up. So
    // 137999 tenths show 0:00:00, 138001 show 0:00:01, and 139330 are 133 s over, shown as
    // 0:02:13.
    const TimeLeft left = TimeLeftOf(230, GetParam().usedTenths);
    EXPECT_EQ(left.over, GetParam().over);
    EXPECT_EQ(FormatClock(left.seconds), GetParam().shown);
}

// 230 minutes are 138000 tenths; exactly at the limit a test still passes.
INSTANTIATE_TEST_SUITE_P(
    Limit, TimeLeftOfLimit,
    ::testing::Values(LimitCase{0, false, "3:50:00"}, LimitCase{1, false, "3:49:59"},
                      LimitCase{1130, false, "3:48:07"}, LimitCase{137999, false, "0:00:00"},
                      LimitCase{138000, false, "0:00:00"}, LimitCase{138001, true, "0:00:01"},
                      LimitCase{139330, true, "0:02:13"},
                      LimitCase{138000 + 36000 * 10, true, "10:00:00"}));

TEST(UsedTenths, AddsTheRecordedTimesAndTheCurrentQuestion) {
    TestSession session;
    session.Mode = rmTest;
    session.CurrentIndex = 3;
    session.AnswerTimes[0] = 100;
    session.AnswerTimes[1] = 250;
    session.AnswerTimes[2] = 50;
    session.AnswerTimes[3] = 999; // the current position's entry is not recorded yet
    session.QuestionShownAt = std::chrono::steady_clock::time_point(std::chrono::hours(5));
    // Entries 0 to 2 give 400 tenths, and the 4260 ms on the current question count as 43 tenths,
    // not 42, making 443.
    EXPECT_EQ(UsedTenths(session, session.QuestionShownAt + std::chrono::milliseconds(4260)), 443);
    session.CurrentIndex = 0;
    EXPECT_EQ(UsedTenths(session, session.QuestionShownAt), 0);
}

} // namespace
