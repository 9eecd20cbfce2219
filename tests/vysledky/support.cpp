/*
 * Builds result records the way the runner writes them and puts them on disk scrambled. Answers
 * lays out keys and given slots. Record turns a shape into a record whose percentage and verdict
 * are computed from those slots. WriteResult encodes a record with a key. CzechNumbers switches
 * LC_NUMERIC for its lifetime and restores the previous locale name when it is destroyed.
 */
#include "support.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

namespace vysledky {

ResultShape Answers(int right, int positions) {
    ResultShape shape;
    for (int p = 0; p < positions; ++p) {
        shape.keys.push_back(p % 4);
        // A wrong answer gives (p+1)%4, which never equals p%4, so exactly the first right
        // positions count. For example, 3 right of 5 gives keys 0 1 2 3 0 and given 0 1 2 0 1.
        shape.given.push_back(p < right ? p % 4 : (p + 1) % 4);
    }
    return shape;
}

formats::ResultRecord Record(const ResultShape& shape, int threshold, int timeLimit) {
    formats::ResultRecord record;
    record.packageFileName = shape.packageFile;
    record.title = shape.title;
    record.dateText = "15.12.2026";
    record.minutesText = formats::FormatResultMinutes(shape.minutes);
    int right = 0;
    for (std::size_t p = 0; p < shape.given.size(); ++p) {
        record.SetAnswer(static_cast<int>(p), static_cast<std::uint8_t>(shape.given[p]),
                         static_cast<std::uint8_t>(shape.keys[p]));
        right += shape.given[p] == shape.keys[p] ? 1 : 0;
    }
    const auto positions = static_cast<std::uint32_t>(shape.given.size());
    // Integer division truncates: 20 right of 50 gives 40, and 2 of 3 gives 66. Zero positions
    // give 0 instead of a division by zero.
    record.percent = positions ? static_cast<std::uint32_t>(right) * 100 / positions : 0;
    // A pass needs both the threshold and the time limit; 60 % in 61 minutes fails.
    record.passedByte =
        record.percent >= static_cast<std::uint32_t>(threshold) && shape.minutes <= timeLimit ? 1
                                                                                              : 0;
    return record;
}

std::string WriteResult(const std::string& path, const formats::ResultRecord& record,
                        std::uint8_t key) {
    // Missing parent folders are created, so tests can write into nested class folders.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, formats::EncodeResult(record, key));
    return path;
}

// Windows' C library knows the locale by the language's English name.
#ifdef _WIN32
constexpr const char* CzechLocale = "Czech";
#else
constexpr const char* CzechLocale = "cs_CZ.UTF-8";
#endif

// The current locale name is copied into a std::string before the switch, because the string
// setlocale returns may be overwritten by the next call.
CzechNumbers::CzechNumbers() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
    EXPECT_NE(std::setlocale(LC_NUMERIC, CzechLocale), nullptr)
        << "the Czech locale is missing (scripts/setup)";
}

CzechNumbers::~CzechNumbers() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
}

} // namespace vysledky
