/*
 * Builds the inputs the tests share: tagged question records, forms, and a private temporary
 * folder removed with its object. It also provides whole-file byte reads and writes and packages
 * encoded with a scramble key. Result files are decoded through the same reader the teacher uses,
 * with a throw when that reader refuses one.
 */
#include "fixtures.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

formats::DataRecord MakeRecord(std::uint8_t area, const std::string& tag) {
    formats::DataRecord record;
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

formats::DataRecord EmptyRecord() {
    return formats::DataRecord{};
}

formats::TestForm MakeForm(std::initializer_list<std::int32_t> numbers,
                           std::initializer_list<std::uint8_t> keys) {
    formats::TestForm form;
    // Positions past the given numbers and keys keep what the default-built form holds.
    std::copy(numbers.begin(), numbers.end(), form.QuestionNumbers.begin());
    std::copy(keys.begin(), keys.end(), form.AnswerKeys.begin());
    return form;
}

TempDir::TempDir() {
    std::random_device random;
    // Two random numbers in the name keep tests running at the same time from sharing a folder.
    path_ = std::filesystem::temp_directory_path() /
            ("pmprep-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
    // Private, as a user's own folders are, whatever the umask.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The owner's rights are added back first, so a test that took them from the folder does not
    // block the removal. Errors go to `ignored`, so the destructor never throws.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    // Binary mode hands back the file's bytes unchanged, line ends included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WritePackage(const std::string& path, const formats::PackageContents& contents,
                  std::uint8_t scrambleKey) {
    WriteBytes(path, formats::EncodePackage(contents, scrambleKey));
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

formats::ResultRecord ReadResult(const std::string& path, std::uint8_t key) {
    formats::DecodeOutcome decoded = formats::DecodeResultFile(path, key);
    // An empty result means the reader refused the file, and throwing stops the test from reading
    // a record that is not there.
    if (!decoded.result) {
        throw std::runtime_error("the reader refuses " + path);
    }
    return *decoded.result;
}
