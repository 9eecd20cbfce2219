#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace formats {

// Per-area counters, indexed by area 1 to 10; entry 0 is unused.
using AreaTallies = std::array<std::int32_t, 11>;

// The interface texts the report uses; they follow the interface language.
struct ReportTexts {
    std::string testDoneOn;   // "Test vykonán dne: "
    std::string ratiosHeader; // "Poměry správných odpovědí - po oblastech"
    std::string chapter;      // "Kapitola "
};

// The area names a report uses for the package flags, area 1 first: domains, phases or
// chapters.
std::span<const char* const> ReportAreaNames(std::uint8_t flags);

// One report with CR LF line ends, without the empty line that separates it from an earlier one.
std::string FormatTestReport(const ReportTexts& texts, const std::string& dateText,
                             std::uint8_t flags, const AreaTallies& questions,
                             const AreaTallies& correct);

// Appends the report to the file, after one empty line when the file exists already. A failed
// write leaves the earlier content exactly as it was.
void AppendTestReport(const std::string& path, const std::string& report);

} // namespace formats
