/*
 * Reads the date of a report line, in whatever form it was written, into a calendar date. split()
 * breaks the text into numbers of up to four digits and at most one English month name, rejecting
 * minus signs that could be signs. ParseReportDate then picks year, month and day by the number
 * count, a month name, a four-digit first number or values over 12, and uses the caller's order
 * only for slash dates that stay ambiguous. makeDate() rejects days the calendar lacks.
 */
#include "reportdate.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace testrunner {

namespace {

struct Number {
    int value;
    std::size_t digits;
    // Spaces after the number are skipped, so "15 / 12" records '/'.
    char separatorAfter; // the first character after it that is no digit, or 0
};

struct DateParts {
    std::vector<Number> numbers;
    int month = 0; // from a month name; 0 without one
};

int monthByName(std::string_view word) {
    static constexpr std::array<std::string_view, 12> names = {
        "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    // Only the first three letters are compared, case aside: "December" gives 12; any other word
    // gives 0 and is ignored.
    if (word.size() < 3) {
        return 0;
    }
    std::string start;
    for (char c : word.substr(0, 3)) {
        start += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t m = 0; m < names.size(); ++m) {
        if (names[m] == start) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the characters between two parts of a date can separate them: a minus sign is no
// separator, so "1.2.-5" and "-1.2.2026" are no dates, while 2026-12-15 and 15-dec-26 are.
bool separates(std::string_view between, bool first) {
    return between.find('-') == std::string_view::npos || (between == "-" && !first);
}

// Numbers and an English month name; everything else separates them.
std::optional<DateParts> split(std::string_view text) {
    DateParts parts;
    std::size_t i = 0;
    std::size_t separatorStart = 0;
    bool first = true;
    while (i < text.size()) {
        const std::size_t start = i;
        if (isDigit(text[i]) || isLetter(text[i])) {
            if (!separates(text.substr(separatorStart, start - separatorStart), first)) {
                return std::nullopt;
            }
            first = false;
        }
        if (isDigit(text[i])) {
            while (i < text.size() && isDigit(text[i])) {
                ++i;
            }
            // Five or more digits make no date part; with at most four, stoi cannot overflow.
            if (i - start > 4) {
                return std::nullopt;
            }
            const int value = std::stoi(std::string(text.substr(start, i - start)));
            std::size_t next = i;
            while (next < text.size() && text[next] == ' ') {
                ++next;
            }
            parts.numbers.push_back({value, i - start, next < text.size() ? text[next] : '\0'});
        } else if (isLetter(text[i])) {
            while (i < text.size() && isLetter(text[i])) {
                ++i;
            }
            if (const int month = monthByName(text.substr(start, i - start)); month != 0) {
                if (parts.month != 0) {
                    return std::nullopt;
                }
                parts.month = month;
            }
        } else {
            // Other characters are passed over without moving separatorStart, so they all belong
            // to the separator before the next part.
            ++i;
            continue;
        }
        separatorStart = i;
    }
    return parts;
}

int fullYear(const Number& year) {
    if (year.digits == 4) {
        return year.value;
    }
    if (year.digits != 2) {
        return -1; // no settings write a year of one or three digits
    }
    // Two digits below 70 fall in the 2000s: 26 gives 2026, 85 gives 1985.
    return year.value < 70 ? 2000 + year.value : 1900 + year.value;
}

std::optional<std::chrono::year_month_day> makeDate(int year, int month, int day) {
    // Checked before the casts, so a negative value never becomes a huge unsigned one; ok() then
    // rejects days such as 31 April.
    if (year < 0 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::optional<std::chrono::year_month_day> withMonthName(const DateParts& parts) {
    if (parts.numbers.size() != 2) {
        return std::nullopt;
    }
    // "15 Dec 2026" and "Dec 15, 2026" give the day first; a four-digit number is the year.
    const Number& first = parts.numbers[0];
    const Number& second = parts.numbers[1];
    if (first.digits == 4) {
        // Year first: "2026 Dec 15" gives 2026-12-15.
        return makeDate(first.value, parts.month, second.value);
    }
    return makeDate(fullYear(second), parts.month, first.value);
}

} // namespace

std::optional<std::chrono::year_month_day> ParseReportDate(std::string_view text,
                                                           DayOrder ambiguous) {
    const auto parts = split(text);
    if (!parts) {
        return std::nullopt;
    }
    if (parts->month != 0) {
        return withMonthName(*parts);
    }
    if (parts->numbers.size() != 3) {
        return std::nullopt;
    }
    const Number& a = parts->numbers[0];
    const Number& b = parts->numbers[1];
    const Number& c = parts->numbers[2];
    if (a.digits == 4) {
        return makeDate(a.value, b.value, c.value); // 2026-12-15, 2026. 12. 15., 2026年12月15日
    }
    DayOrder order = DayOrder::DayFirst;
    // A first number over 12 can only be a day, and a second over 12 puts the month first:
    // "13/05/26" and "05/13/26" are both 13 May 2026. Two numbers of at most 12 follow the
    // caller's order only after a slash: "05/06/26" is 6 May or 5 June by it, while "05.06.26" is
    // always 5 June.
    if (a.value > 12) {
        order = DayOrder::DayFirst;
    } else if (b.value > 12) {
        order = DayOrder::MonthFirst;
    } else if (a.separatorAfter == '/') {
        order = ambiguous;
    }
    return order == DayOrder::DayFirst ? makeDate(fullYear(c), b.value, a.value)
                                       : makeDate(fullYear(c), a.value, b.value);
}

std::optional<DayOrder> ProvenDayOrder(std::string_view text) {
    const auto parts = split(text);
    // Only a slash date whose first number is no year can prove an order, and only when one of its
    // first two numbers exceeds 12.
    if (!parts || parts->month != 0 || parts->numbers.size() != 3 ||
        parts->numbers[0].digits == 4 || parts->numbers[0].separatorAfter != '/') {
        return std::nullopt;
    }
    if (parts->numbers[0].value > 12) {
        return DayOrder::DayFirst;
    }
    if (parts->numbers[1].value > 12) {
        return DayOrder::MonthFirst;
    }
    return std::nullopt;
}

DayOrder LanguageDayOrder(const std::string& language) {
    // Czech writes the day first; every other language gets the month first.
    return language == "cs" ? DayOrder::DayFirst : DayOrder::MonthFirst;
}

} // namespace testrunner
