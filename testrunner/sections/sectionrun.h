#pragma once

#include "session.h"

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testrunner {

// A sectioned test in progress: which section is open, which of its questions are answered or
// marked for review, and how long the open section may run. Only the open section's questions
// can be shown; a closed section never opens again.
//
// The time rule: a section may use the exam's time still left when it opens, shared evenly by
// it and the sections after it. A section finished early leaves its rest to those after it, one
// that ran over (a classroom exam closed past its end) takes as much from them, and the last one
// has all that is left. Breaks lie outside that time.
class SectionRun {
  public:
    SectionRun(int positions, int sections, int limitMinutes);

    int Sections() const { return sections_; }
    int SectionLength() const { return length_; }
    int Positions() const { return sections_ * length_; }
    // The open section, from 0; Sections() once the last is closed.
    int Open() const { return open_; }
    bool Finished() const { return open_ >= sections_; }
    bool LastOpen() const { return open_ == sections_ - 1; }
    // The open section's positions are First() up to, not including, End().
    int First() const { return open_ * length_; }
    int End() const { return First() + length_; }
    bool InOpenSection(int position) const { return position >= First() && position < End(); }

    bool Answered(int position) const;
    void SetAnswered(int position);
    bool Marked(int position) const;
    void SetMarked(int position, bool marked);
    // The open section's positions that are unanswered, or marked.
    std::vector<int> Unanswered() const;
    std::vector<int> MarkedPositions() const;

    // Closes the open section; the next one, if any, opens.
    void CloseSection();

    // The tenths of the exam the open section may reach, counted from the exam's start;
    // `times` are the tenths used at each position so far.
    std::int64_t SectionEndTenths(std::span<const std::int32_t> times) const;

    // What a stored run needs to go on, for all positions: answered and marked, as 0 and 1.
    std::string AnsweredBits() const { return bits(answered_); }
    std::string MarkedBits() const { return bits(marked_); }
    // The state stored; false (and nothing changed) when the bits do not fit this shape.
    bool Restore(int open, const std::string& answered, const std::string& marked);

  private:
    static std::string bits(const std::vector<bool>& values);

    int sections_;
    int length_;
    std::int64_t limitTenths_;
    int open_ = 0;
    std::vector<bool> answered_;
    std::vector<bool> marked_;
};

// Tenths a sectioned test has used at `now`: the times of all its positions, each of which may
// have been shown more than once, and the time since the current one was shown.
std::int64_t UsedTenthsOfSections(const TestSession& session,
                                  std::chrono::steady_clock::time_point now);

// "9:41": minutes and two digits of seconds, as the break counts down.
std::string FormatMinutesSeconds(std::int64_t seconds);

} // namespace testrunner
