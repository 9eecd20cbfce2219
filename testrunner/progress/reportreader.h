#pragma once

#include "reportdate.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace testrunner {

enum class AreaKind { Chapter, Phase, Domain, Unknown };

struct AreaScore {
    std::string name; // as the report writes it after "Kapitola "
    AreaKind kind = AreaKind::Unknown;
    int area = 0;    // 1 to 10 by the report's name tables; 0 when the name does not tell
    int unnamed = 0; // the unnamed domain areas of a report, 1, 2, 3 in its order; else 0
    int percent = 0;
};

// A line of the file: its number, counted from 1, its first bytes and its length in bytes.
struct ReportLine {
    std::int64_t number = 0;
    std::string text; // at most MaxLineKept bytes; of an unread date, the date alone
    std::uint64_t length = 0;
    bool date = false; // a report's heading whose date can be read in no order
};

// The bytes of a line that are kept: more than any line the program writes.
constexpr std::size_t MaxLineKept = 512;

// One finished test as its report in TEST.DAT tells it.
struct Attempt {
    ReportLine heading;   // "Test vykonán dne: ..." or "Test taken on: ..."
    std::string language; // "cs" or "en", the language of the heading
    std::string dateText;
    std::optional<std::chrono::year_month_day> date; // empty: a date the reader cannot read
    std::vector<AreaScore> areas;
};

// How many of the latest reports are kept, and how many lines the reader could not take.
constexpr std::size_t MaxAttemptsKept = 10000;
constexpr std::size_t UnreadLinesKept = 20;

struct ReportHistory {
    std::vector<Attempt> attempts;    // the latest MaxAttemptsKept, in file order, the oldest first
    std::uint64_t skippedReports = 0; // reports before them
    // The first lines of the whole file that the reader could not take, and the count of all of
    // them, whether their reports are kept or skipped; a report whose date cannot be read is one.
    std::vector<ReportLine> unreadLines;
    std::uint64_t unreadCount = 0;
};

// Reads the reports of TEST.DAT, Czech or English, with chapter, domain or phase areas. Nothing
// makes it fail: a line it does not know is counted as unread, and so is an area line beyond the
// ten of a report or beyond ten names the report tables do not know. A slash date that could be
// read either way is read by the language of its report, the same under any settings: in the
// order the file's other dates of that language prove, else day first in a Czech report and
// month first in an English one.
ReportHistory ReadTestReports(std::string_view text);

// Told how many bytes of how many are read; returns false to stop the reading.
using ReadProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// The reading was stopped by its progress callback.
struct ReadingStopped : std::runtime_error {
    ReadingStopped() : std::runtime_error("reading stopped") {}
};

// Reads the reports of a report file as ReadTestReports does, a piece at a time: whatever its
// size, memory holds a piece, the kept reports and the first bytes of a line. Throws IoError.
ReportHistory ReadReportHistory(const std::string& path, const ReadProgress& progress = {});

// Whether two scores are of the same area.
bool SameArea(const AreaScore& a, const AreaScore& b);

} // namespace testrunner
