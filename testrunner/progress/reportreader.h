#pragma once

#include "reportdate.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testrunner {

enum class AreaKind { Chapter, Phase, Domain, Unknown };

struct AreaScore {
    std::string name; // as the report writes it after "Kapitola "
    AreaKind kind = AreaKind::Unknown;
    int area = 0; // 1 to 10 by the report's name tables; 0 when the name does not tell
    int percent = 0;
};

struct ReportLine {
    int number = 0; // counted from 1
    std::string text;
};

// One finished test as its report in TEST.DAT tells it.
struct Attempt {
    ReportLine heading;   // "Test vykonán dne: ..." or "Test taken on: ..."
    std::string language; // "cs" or "en", the language of the heading
    std::string dateText;
    std::optional<std::chrono::year_month_day> date; // empty: a date the reader cannot read
    std::vector<AreaScore> areas;
    std::vector<ReportLine> unreadLines; // lines of the report the reader could not take
};

struct ReportHistory {
    std::vector<Attempt> attempts;        // in file order, the oldest first
    std::vector<ReportLine> foreignLines; // lines outside any report
};

// Reads the reports of TEST.DAT, Czech or English, with chapter, domain or phase areas. Nothing
// makes it fail: a line it does not know is kept as unread, in the report it stands in or
// outside any report, and so is an area line beyond the ten of a report or beyond ten names the
// report tables do not know. Slash dates that could be read either way take the order the file's
// other dates prove, else `ambiguousDates`.
ReportHistory ReadTestReports(std::string_view text, DayOrder ambiguousDates);

// The text of a report file, at most its last `limit` bytes: the latest reports are the ones
// that count, and a file grown beyond reason costs no more than that. Throws IoError.
std::string ReadReportFile(const std::string& path, std::uint64_t limit = 1 << 20);

// Whether two scores are of the same area: the unnamed domain areas count as one.
bool SameArea(const AreaScore& a, const AreaScore& b);

} // namespace testrunner
