#pragma once

#include "buildkey.h"
#include "package.h"
#include "packagewriter.h"
#include "resultfile.h"
#include "scramble.h"

#include <filesystem>
#include <string>
#include <vector>

// A question record whose texts all carry `tag`, so a test can tell which record it got.
formats::DataRecord MakeRecord(std::uint8_t area, const std::string& tag);
formats::DataRecord EmptyRecord();

// A form whose position p asks record numbers[p] with key keys[p] (keys default to 0).
formats::TestForm MakeForm(std::initializer_list<std::int32_t> numbers,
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

// The package's bytes written to a new file.
void WritePackage(const std::string& path, const formats::PackageContents& contents,
                  std::uint8_t scrambleKey);
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The lines, each ended by a line feed.
std::string Joined(const std::vector<std::string>& lines);

// The result file as the teacher's reader decodes it; throws when it refuses the file.
formats::ResultRecord ReadResult(const std::string& path, std::uint8_t key = DefaultScrambleKey);

namespace formats {
// The record the cursor reads next, or CursorUnpositioned.
struct PackagePeer {
    static std::int32_t NextRecord(const Package& package) { return package.nextRecord_; }
};
} // namespace formats
