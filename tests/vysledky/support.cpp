#include "support.h"

#include <filesystem>

namespace vysledky {

ResultSpec Answers(int right, int positions) {
    ResultSpec spec;
    for (int p = 0; p < positions; ++p) {
        spec.keys.push_back(p % 4);
        spec.given.push_back(p < right ? p % 4 : (p + 1) % 4);
    }
    return spec;
}

ResultRecord Record(const ResultSpec& spec, int threshold, int timeLimit) {
    ResultRecord record;
    record.packageFileName = spec.packageFile;
    record.title = spec.title;
    record.dateText = "15.12.2026";
    record.totalMinutes = spec.minutes;
    record.scrambleKey = spec.scrambleKey;
    int right = 0;
    for (std::size_t p = 0; p < spec.given.size(); ++p) {
        SetAnswerBits(record.answerMasks, static_cast<std::uint8_t>(p),
                      static_cast<std::uint8_t>(spec.given[p]),
                      static_cast<std::uint8_t>(spec.keys[p]));
        right += spec.given[p] == spec.keys[p] ? 1 : 0;
    }
    const auto positions = static_cast<std::uint32_t>(spec.given.size());
    record.percentCorrect = positions ? static_cast<std::uint32_t>(right) * 100 / positions : 0;
    record.passed =
        record.percentCorrect >= static_cast<std::uint32_t>(threshold) && spec.minutes <= timeLimit;
    return record;
}

ResultFile Decoded(const ResultRecord& record) {
    return {record.packageFileName,
            record.title,
            record.dateText,
            static_cast<std::uint8_t>(record.passed ? 1 : 0),
            FormatResultMinutes(record.totalMinutes),
            record.percentCorrect,
            record.answerMasks};
}

std::string WriteResult(const std::string& path, const ResultRecord& record) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, EncodeResultFile(record));
    return path;
}

} // namespace vysledky
