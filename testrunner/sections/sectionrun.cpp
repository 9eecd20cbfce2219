/*
 * Tracks a sectioned test's progress and time. SectionRun keeps answered and marked flags for
 * every position but changes them only inside the open section, and CloseSection moves through the
 * sections. The flags are written as 0/1 strings and read back by Restore. SectionEndTenths
 * derives each section's time limit from the times already used, while the free helpers count a
 * session's used time and format the break countdown.
 */
#include "sectionrun.h"

#include <algorithm>
#include <numeric>

namespace testrunner {

// At least one section is assumed, and positions that do not divide evenly are dropped: 50
// positions in 3 sections give length 16 and Positions() 48. Minutes become tenths of a second, so
// 45 minutes is 27000.
SectionRun::SectionRun(int positions, int sections, int limitMinutes)
    : sections_(std::max(sections, 1)), length_(positions / std::max(sections, 1)),
      limitTenths_(std::int64_t{limitMinutes} * 600),
      answered_(static_cast<std::size_t>(Positions())),
      marked_(static_cast<std::size_t>(Positions())) {}

bool SectionRun::Answered(int position) const {
    // A position out of range reads as false instead of indexing the vector.
    return position >= 0 && position < Positions() && answered_[static_cast<std::size_t>(position)];
}

void SectionRun::SetAnswered(int position) {
    // A position outside the open section is ignored, so a closed section's answers stay as they
    // were.
    if (InOpenSection(position)) {
        answered_[static_cast<std::size_t>(position)] = true;
    }
}

bool SectionRun::Marked(int position) const {
    return position >= 0 && position < Positions() && marked_[static_cast<std::size_t>(position)];
}

void SectionRun::SetMarked(int position, bool marked) {
    if (InOpenSection(position)) {
        marked_[static_cast<std::size_t>(position)] = marked;
    }
}

std::vector<int> SectionRun::Unanswered() const {
    std::vector<int> positions;
    // Without the Finished() check, a finished run would list Positions() onward as unanswered,
    // because Answered is false out of range.
    for (int p = First(); p < End() && !Finished(); ++p) {
        if (!Answered(p)) {
            positions.push_back(p);
        }
    }
    return positions;
}

std::vector<int> SectionRun::MarkedPositions() const {
    std::vector<int> positions;
    for (int p = First(); p < End() && !Finished(); ++p) {
        if (Marked(p)) {
            positions.push_back(p);
        }
    }
    return positions;
}

void SectionRun::CloseSection() {
    // open_ stops at sections_, so extra calls leave the run finished and First() no larger than
    // Positions().
    if (!Finished()) {
        ++open_;
    }
}

std::int64_t SectionRun::SectionEndTenths(std::span<const std::int32_t> times) const {
    // Only the times of positions before the open section are summed; the bounds also cover a
    // short span and a finished run.
    const auto before =
        std::min(static_cast<std::size_t>(std::min(First(), Positions())), times.size());
    const std::int64_t used = std::accumulate(
        times.begin(), times.begin() + static_cast<std::ptrdiff_t>(before), std::int64_t{0});
    // left counts the open section and those after it. Example: limit 27000, 3 sections, open_ 1,
    // 10000 used: 10000 + 17000 / 2 = 18500. Once the limit is used up, the result is just the
    // time used.
    const int left = std::max(sections_ - open_, 1);
    return used + std::max<std::int64_t>(limitTenths_ - used, 0) / left;
}

std::string SectionRun::bits(const std::vector<bool>& values) {
    std::string text;
    for (bool value : values) {
        text += value ? '1' : '0';
    }
    return text;
}

bool SectionRun::Restore(int open, const std::string& answered, const std::string& marked) {
    const auto size = static_cast<std::size_t>(Positions());
    const auto onlyBits = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
    };
    // Every check comes before any change, so a rejected state leaves the run untouched; open
    // equal to sections_ restores a finished run.
    if (open < 0 || open > sections_ || answered.size() != size || marked.size() != size ||
        !onlyBits(answered) || !onlyBits(marked)) {
        return false;
    }
    open_ = open;
    for (std::size_t p = 0; p < size; ++p) {
        answered_[p] = answered[p] == '1';
        marked_[p] = marked[p] == '1';
    }
    return true;
}

std::int64_t UsedTenthsOfSections(const TestSession& session,
                                  std::chrono::steady_clock::time_point now) {
    const auto count = static_cast<std::ptrdiff_t>(session.QuestionCount);
    // The first QuestionCount stored times are summed, and the time since the current question was
    // shown is added through ElapsedTenths.
    return std::accumulate(session.AnswerTimes.begin(), session.AnswerTimes.begin() + count,
                           std::int64_t{0}) +
           ElapsedTenths(now - session.QuestionShownAt);
}

std::string FormatMinutesSeconds(std::int64_t seconds) {
    // Negative seconds show as 0:00; 125 gives 2:05.
    seconds = std::max<std::int64_t>(seconds, 0);
    const std::int64_t rest = seconds % 60;
    return std::to_string(seconds / 60) + ':' + (rest < 10 ? "0" : "") + std::to_string(rest);
}

} // namespace testrunner
