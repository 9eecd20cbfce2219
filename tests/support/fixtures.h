#pragma once

#include "packagewriter.h"
#include "resultfile.h"
#include "scramble.h"

#include <filesystem>
#include <string>
#include <vector>

// A question record whose texts all carry `tag`, so a test can tell which record it got.
DataRecord MakeRecord(std::uint8_t area, const std::string& tag);
DataRecord EmptyRecord();

// A form whose position p asks record numbers[p] with key keys[p] (keys default to 0).
TestForm MakeForm(std::initializer_list<std::int32_t> numbers,
                  std::initializer_list<std::uint8_t> keys = {});

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The lines, each ended by a line feed.
std::string Joined(const std::vector<std::string>& lines);

// A reader of the result file as the teacher's side would read it, written from the layout.
struct DecodedResult {
    std::string fileName, title, date, minutes;
    int passed = -1;
    std::uint32_t percent = 0;
    AnswerMasks masks{};
    bool wholeFileRead = false;
};
DecodedResult DecodeResultFile(const std::string& path, std::uint8_t key = DefaultScrambleKey);
// The given slot and the key of a position, recovered from the masks.
std::pair<int, int> GivenAndKey(const AnswerMasks& masks, int position);
