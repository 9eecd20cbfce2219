/*
 * Checks SectionRun, which splits a run of questions into equal sections worked one at a time.
 * Answers and marks are taken only inside the open section, and CloseSection moves the open
 * section on, never back. The open section's time end comes from the time the closed sections
 * used. Further cases cover restoring state from bit strings, adding up used time from a session,
 * and the break countdown text.
 */
#include "sectionrun.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using testrunner::SectionRun;

TEST(SectionRun, OnlyTheOpenSectionTakesAnswersAndMarksAndAClosedOneNeverOpens) {
    // Nine positions in three sections give sections of three, so the first open section is
    // positions 0 to 2.
    SectionRun run(9, 3, 30);
    EXPECT_EQ(run.SectionLength(), 3);
    EXPECT_EQ(run.First(), 0);
    EXPECT_EQ(run.End(), 3);
    run.SetAnswered(1);
    run.SetMarked(2, true);
    run.SetAnswered(3); // the next section is not open yet
    run.SetMarked(4, true);
    EXPECT_TRUE(run.Answered(1));
    EXPECT_FALSE(run.Answered(3));
    EXPECT_FALSE(run.Marked(4));
    // Unanswered lists only the open section's positions: 1 was answered and 3 was refused, which
    // leaves 0 and 2.
    EXPECT_EQ(run.Unanswered(), (std::vector<int>{0, 2}));
    EXPECT_EQ(run.MarkedPositions(), (std::vector<int>{2}));
    run.SetMarked(2, false);
    EXPECT_TRUE(run.MarkedPositions().empty());

    // Section 1 now covers positions 3 to 5, and position 1 lies in a closed section that keeps
    // what it had.
    run.CloseSection();
    EXPECT_EQ(run.Open(), 1);
    EXPECT_FALSE(run.InOpenSection(1));
    EXPECT_TRUE(run.InOpenSection(5));
    run.SetMarked(0, true); // closed: nothing changes there
    EXPECT_FALSE(run.Marked(0));
    // Position 3 was refused while its section was closed, so all three positions of the new
    // section are unanswered.
    EXPECT_EQ(run.Unanswered(), (std::vector<int>{3, 4, 5}));

    run.CloseSection();
    EXPECT_TRUE(run.LastOpen());
    run.CloseSection();
    // A close after the last section leaves Open at the section count, 3.
    run.CloseSection();
    EXPECT_TRUE(run.Finished());
    EXPECT_EQ(run.Open(), 3);
    EXPECT_TRUE(run.Unanswered().empty());
}

struct TimeCase {
    const char* what;
    int closed;              // sections closed before
    std::int32_t usedBefore; // tenths the closed sections used
    std::int64_t end;        // tenths of the exam the open section may reach
};

void PrintTo(const TimeCase& c, std::ostream* out) {
    *out << c.what;
}

class SectionTime : public ::testing::TestWithParam<TimeCase> {};

// 180 questions in 230 minutes (138000 tenths), three sections.
TEST_P(SectionTime, ShareTheExamTimeLeftEvenlyWithTheSectionsAfter) {
    // Each section is 60 positions. The end is the closed sections' time plus an even share of the
    // exam time left, shared among the open section and those after it. For example, 36000 used
    // after one section leaves 102000, halved to 51000, so the end is 87000.
    const TimeCase& c = GetParam();
    SectionRun run(180, 3, 230);
    std::array<std::int32_t, 180> times{};
    times[0] = c.usedBefore; // the closed sections' time, all at their first position
    times[179] = 5000;       // the open section's own time does not move its end
    // With two sections closed the open section starts at position 120, and its own time there
    // must not move the end either.
    if (c.closed == 2) {
        times[179] = 0;
        times[120] = 777;
    }
    for (int s = 0; s < c.closed; ++s) {
        run.CloseSection();
    }
    EXPECT_EQ(run.SectionEndTenths(times), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SectionTime,
    ::testing::Values(TimeCase{"the first section: a third", 0, 0, 46000},
                      TimeCase{"an early end leaves its rest to the others", 1, 36000, 87000},
                      TimeCase{"a section that used all its share", 1, 46000, 92000},
                      TimeCase{"the last section: all that is left", 2, 90000, 138000},
                      TimeCase{"nothing left: the section ends where it starts", 2, 140000,
                               140000}));

TEST(SectionRun, RestoresWhatWasStoredAndRefusesWhatDoesNotFit) {
    SectionRun run(6, 2, 10);
    run.SetAnswered(0);
    run.SetMarked(2, true);
    run.CloseSection();
    run.SetAnswered(4);

    SectionRun restored(6, 2, 10);
    // Restore takes the open section and one character per position, '1' or '0', in the form
    // AnsweredBits and MarkedBits give them.
    ASSERT_TRUE(restored.Restore(run.Open(), run.AnsweredBits(), run.MarkedBits()));
    EXPECT_EQ(restored.AnsweredBits(), "100010");
    EXPECT_EQ(restored.MarkedBits(), "001000");
    EXPECT_EQ(restored.Open(), 1);

    SectionRun other(6, 2, 10);
    for (const auto& [open, answered, marked] :
         {std::tuple{3, "100010", "001000"}, std::tuple{-1, "100010", "001000"},
          std::tuple{1, "10001", "001000"}, std::tuple{1, "100010", "0010002"},
          std::tuple{1, "10001x", "001000"}}) {
        // Each of these is refused: an open section of 3 or -1, a string of the wrong length, or a
        // character other than '0' or '1'.
        EXPECT_FALSE(other.Restore(open, answered, marked)) << open << answered << marked;
    }
    // A refused restore leaves the run as it was.
    EXPECT_EQ(other.Open(), 0);
    EXPECT_EQ(other.AnsweredBits(), "000000");
}

TEST(SectionRun, UsedTimeCountsEveryPositionAndTheQuestionOnScreen) {
    testrunner::TestSession session;
    session.QuestionCount = 6;
    session.CurrentIndex = 1; // shown before: its earlier time counts with the new
    session.AnswerTimes[0] = 100;
    session.AnswerTimes[1] = 40;
    session.AnswerTimes[4] = 60;
    session.AnswerTimes[6] = 999; // beyond the run
    session.QuestionShownAt = std::chrono::steady_clock::time_point(std::chrono::hours(2));
    // The stored 100, 40 and 60 make 200. The 2.5 seconds the current question has been on screen
    // add 25 tenths, giving 225. The time at position 6, past the six questions, is left out.
    EXPECT_EQ(testrunner::UsedTenthsOfSections(session, session.QuestionShownAt +
                                                            std::chrono::milliseconds(2500)),
              225);
}

TEST(SectionRun, TheBreakCountsDownInMinutesAndSeconds) {
    for (const auto& [seconds, text] :
         {std::pair{581, "9:41"}, std::pair{600, "10:00"}, std::pair{59, "0:59"},
          std::pair{0, "0:00"}, std::pair{-3, "0:00"}}) {
        // A negative count of seconds shows as 0:00.
        EXPECT_EQ(testrunner::FormatMinutesSeconds(seconds), text);
    }
}

} // namespace
