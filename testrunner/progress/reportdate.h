#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace testrunner {

// Which of the two leading numbers of a date such as 05/06/26 is the day.
enum class DayOrder { DayFirst, MonthFirst };

// A date as a report may hold it: the short date of any settings for dates (15.12.2026,
// 12/15/2026, 12/15/26, 2026-12-15, 15. 12. 2026) or a date with an English month name
// (15 Dec 2026, Dec 15, 2026). Slash dates whose two leading numbers could both be the day are
// read in the order `ambiguous`; dates with dots or dashes put the day first.
std::optional<std::chrono::year_month_day> ParseReportDate(std::string_view text,
                                                           DayOrder ambiguous);

// The order a slash date proves by itself: a leading number over 12 can only be the day.
std::optional<DayOrder> ProvenDayOrder(std::string_view text);

// The order in which a report of the language ("cs", "en") writes a slash date when nothing else
// tells: day first in Czech, month first in English.
DayOrder LanguageDayOrder(const std::string& language);

} // namespace testrunner
