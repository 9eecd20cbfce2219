#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testrunner {

// Which file a run was taken from: a package renamed, moved or rewritten is another one.
struct PackageIdentity {
    std::string path; // absolute, links resolved; the system's bytes
    std::uint64_t size = 0;
    std::uint64_t checksum = 0; // of every byte

    bool operator==(const PackageIdentity&) const = default;
};

enum class AttemptKind : std::uint8_t { Test, ClassExam, Practice };

// A practice run's own form: the records asked, their keys and areas, position by position.
struct PracticeForm {
    std::vector<std::int32_t> questions;
    std::vector<std::uint8_t> keys;
    std::vector<std::uint8_t> areas;
};

// Where a sectioned test stands: the sections, the open one (all closed: `count`), the positions
// answered and marked as '0' and '1', the wall-clock seconds its breaks took and, while a break
// is on, the wall-clock second it began (0 otherwise).
struct SectionProgress {
    int count = 1;
    int open = 0;
    std::string answered;
    std::string marked;
    std::int64_t breakSeconds = 0;
    std::int64_t breakStartedAt = 0;

    // The seconds of the breaks at `now`: a break a stop interrupted counts as a break for as
    // long as it could have lasted, the time after that as the exam's.
    std::int64_t BreakSecondsAt(std::int64_t now, int breakMinutes) const;

    bool operator==(const SectionProgress&) const = default;
};

// A run in progress as it stands after its latest answer.
struct SavedAttempt {
    PackageIdentity package;
    AttemptKind kind = AttemptKind::Test;
    int form = 0;                      // the package's form; a practice has its own
    int positions = 0;                 // the run's length
    std::vector<std::uint8_t> answers; // the slot given at each position answered, in order
    std::vector<std::int32_t> tenths;  // the time of each answer
    // Wall-clock seconds since the epoch when the run's first question showed.
    std::int64_t startedAt = 0;
    // The size TEST.DAT had when the last answer was given, so that a run stopped while writing
    // its report never appends a second one; empty until every position is answered.
    std::optional<std::uint64_t> reportSizeBefore;
    PracticeForm practice; // a practice's positions; empty otherwise
    // A sectioned test; its answers and times then hold every position, answered or not.
    std::optional<SectionProgress> sections;

    bool complete() const {
        return sections ? sections->open >= sections->count
                        : static_cast<int>(answers.size()) >= positions;
    }
    std::int64_t answeredTenths() const;
};

// A stored attempt that cannot be read back as one of this build.
class AttemptFormatError : public std::runtime_error {
  public:
    enum class Reason { OtherVersion, Damaged };
    explicit AttemptFormatError(Reason reason)
        : std::runtime_error("unreadable attempt"), reason_(reason) {}
    Reason reason() const { return reason_; }

  private:
    Reason reason_;
};

// A stored attempt is small: nothing bigger is read.
constexpr std::size_t MaxAttemptBytes = 64 * 1024;

std::string EncodeAttempt(const SavedAttempt& attempt);
// A sectioned test is written in the format's second version, every other run in the first as
// before, and both are read.
// Reads what EncodeAttempt wrote; anything else, also a file cut short or changed in one byte,
// throws AttemptFormatError.
SavedAttempt DecodeAttempt(std::string_view bytes);

} // namespace testrunner
