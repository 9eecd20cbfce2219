#include "fixtures.h"

#include "binaryfile.h"
#include "scramble.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

DataRecord MakeRecord(std::uint8_t area, const std::string& tag) {
    DataRecord record;
    record.Area = area;
    record.Reserved = 7;
    record.Question = tag + " question";
    for (std::size_t i = 0; i < 4; ++i) {
        record.Answers[i] = tag + " answer " + std::to_string(i);
        record.Reasons[i] = tag + " reason " + std::to_string(i);
    }
    record.Explanation = tag + " explanation";
    return record;
}

DataRecord EmptyRecord() {
    return DataRecord{};
}

TestForm MakeForm(std::initializer_list<std::int32_t> numbers,
                  std::initializer_list<std::uint8_t> keys) {
    TestForm form;
    std::copy(numbers.begin(), numbers.end(), form.QuestionNumbers.begin());
    std::copy(keys.begin(), keys.end(), form.AnswerKeys.begin());
    return form;
}

TempDir::TempDir() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("pmprep-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    // Private, as a user's own folders are, whatever the umask.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

DecodedResult DecodeResultFile(const std::string& path, std::uint8_t key) {
    BinaryFile file(path, BinaryFile::Mode::Read);
    DecodedResult result;
    result.fileName = ReadScrambledString(file, key);
    result.title = ReadScrambledString(file, key);
    result.date = ReadScrambledString(file, key);
    result.passed = file.readByte();
    result.minutes = ReadScrambledString(file, key);
    result.percent = static_cast<std::uint32_t>(file.readInt32());
    for (auto& word : result.masks) {
        word = static_cast<std::uint32_t>(file.readInt32());
    }
    result.wholeFileRead = file.position() == file.size();
    return result;
}

std::pair<int, int> GivenAndKey(const AnswerMasks& masks, int position) {
    const int odd = position >= 25 ? 1 : 0;
    const int bit = position - 25 * odd;
    auto value = [&](int low, int high) {
        return static_cast<int>((masks[static_cast<std::size_t>(low + odd)] >> bit & 1) |
                                (masks[static_cast<std::size_t>(high + odd)] >> bit & 1) << 1);
    };
    return {value(0, 2), value(4, 6)};
}
