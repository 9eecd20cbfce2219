/*
 * Builds the correct-answer ratios of one test per area and appends them to a report file.
 * FormatTestReport takes its area names from ReportAreaNames by the package flags.
 * AppendTestReport writes the finished text, and on an IoError calls cutBack before rethrowing.
 */
#include "testreport.h"

#include "binaryfile.h"
#include "ioerror.h"
#include "package.h"

#include <unistd.h>

namespace formats {

namespace {

constexpr const char* DomainNames[] = {"People", "Process", "Business environment", "", "", ""};
constexpr const char* PhaseNames[] = {"Initiation", "Defining",    "Planning",
                                      "Executing",  "Controlling", "Closing"};
constexpr const char* ChapterNames[] = {"1-3", "4", "5", "6", "7", "8", "9", "10 + 13", "11", "12"};

// Leaves the file as it was before a failed append: without the new bytes, or not at all.
void cutBack(BinaryFile& file, std::uint64_t earlierSize) {
    // Errors are swallowed here so that the caller rethrows the first IoError; a file this append
    // created is removed outright.
    try {
        if (file.created()) {
            unlink(file.path().c_str());
        } else if (file.isOpen()) {
            file.truncate(earlierSize);
        } else {
            truncate(file.path().c_str(), static_cast<off_t>(earlierSize));
        }
        file.close();
    } catch (const IoError&) {
    }
}

} // namespace

std::span<const char* const> ReportAreaNames(std::uint8_t flags) {
    // The domain flag wins when both flags are set.
    if (flags & pfDomainAreas) {
        return DomainNames;
    }
    if (flags & pfPhaseAreas) {
        return PhaseNames;
    }
    return ChapterNames;
}

std::string FormatTestReport(const ReportTexts& texts, const std::string& dateText,
                             std::uint8_t flags, const AreaTallies& questions,
                             const AreaTallies& correct) {
    std::string report = texts.testDoneOn + dateText + "\r\n" + texts.ratiosHeader + "\r\n";
    const auto names = ReportAreaNames(flags);
    for (std::size_t area = 1; area <= names.size(); ++area) {
        // Areas without questions are skipped, which also keeps the division from dividing by
        // zero. The percentage is truncated: 7 correct of 9 gives 700 / 9 = 77%.
        if (questions[area] > 0) {
            const long long percent = static_cast<long long>(correct[area]) * 100 / questions[area];
            report += texts.chapter + names[area - 1] + ": " + std::to_string(percent) + "%\r\n";
        }
    }
    return report;
}

void AppendTestReport(const std::string& path, const std::string& report) {
    BinaryFile file(path, BinaryFile::Mode::Append);
    const std::uint64_t earlierSize = file.size();
    try {
        // The CR LF put in front follows the earlier report's own final CR LF and so makes the
        // empty line between the two reports.
        file.write(file.created() ? report : "\r\n" + report);
        // Closing inside the try lets a failing close be cut back too; close clears the handle
        // first, so cutBack then truncates by path.
        file.close();
    } catch (const IoError&) {
        cutBack(file, earlierSize);
        throw;
    }
}

} // namespace formats
