#include "support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

namespace vysledky {

ResultShape Answers(int right, int positions) {
    ResultShape shape;
    for (int p = 0; p < positions; ++p) {
        shape.keys.push_back(p % 4);
        shape.given.push_back(p < right ? p % 4 : (p + 1) % 4);
    }
    return shape;
}

ResultRecord Record(const ResultShape& shape, int threshold, int timeLimit) {
    ResultRecord record;
    record.packageFileName = shape.packageFile;
    record.title = shape.title;
    record.dateText = "15.12.2026";
    record.totalMinutes = shape.minutes;
    record.scrambleKey = shape.scrambleKey;
    int right = 0;
    for (std::size_t p = 0; p < shape.given.size(); ++p) {
        SetAnswerBits(record.answerMasks, static_cast<std::uint8_t>(p),
                      static_cast<std::uint8_t>(shape.given[p]),
                      static_cast<std::uint8_t>(shape.keys[p]));
        right += shape.given[p] == shape.keys[p] ? 1 : 0;
    }
    const auto positions = static_cast<std::uint32_t>(shape.given.size());
    record.percentCorrect = positions ? static_cast<std::uint32_t>(right) * 100 / positions : 0;
    record.passed = record.percentCorrect >= static_cast<std::uint32_t>(threshold) &&
                    shape.minutes <= timeLimit;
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

CzechNumbers::CzechNumbers() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    EXPECT_NE(std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"), nullptr)
        << "the Czech locale is missing (scripts/setup)";
}

CzechNumbers::~CzechNumbers() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
}

} // namespace vysledky
