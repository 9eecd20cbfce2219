#include "fixtures.h"
#include "replacefile.h"
#include "temporaryname.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

void MakeOld(const std::string& path) {
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
}

} // namespace

TEST(TemporaryName, KnowsItsOwnNamesOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"RESULT.DAT.part-0123456789ab", true},
        {"RESULT.DAT.part-0123456789a", false},   // a digit short
        {"RESULT.DAT.part-0123456789abc", false}, // one too many
        {"RESULT.DAT.part-0123456789aB", false},  // not a digit we write
        {"RESULT.DAT.parts0123456789ab", false},
        {"TEST.DAT.part-0123456789ab", false}, // another file's
        {"XRESULT.DAT.part-0123456789ab", false},
    };
    for (const auto& [candidate, ours] : cases) {
        EXPECT_EQ(IsTemporaryNameOf(candidate, "RESULT.DAT"), ours) << candidate;
    }
    EXPECT_TRUE(IsTemporaryNameOf(
        std::filesystem::path(TemporaryNameFor("/a/RESULT.DAT", {})).filename().string(),
        "RESULT.DAT"));
}

// A killed write leaves a complete result under a temporary name: the next write of the file
// removes it, and nothing else.
TEST(TemporaryName, AKilledWritesLeftoverGoesAtTheNextWrite) {
    TempDir dir;
    const std::string stale = dir.file("RESULT.DAT.part-0123456789ab");
    const std::string recent = dir.file("RESULT.DAT.part-ba9876543210");
    const std::string otherFiles = dir.file("TEST.DAT.part-0123456789ab");
    const std::string lookalike = dir.file("RESULT.DAT.part-0123456789a");
    const std::string folder = dir.file("RESULT.DAT.part-00000000000f");
    for (const std::string& path : {stale, recent, otherFiles, lookalike}) {
        WriteBytes(path, "a whole result");
    }
    std::filesystem::create_directory(folder);
    for (const std::string& path : {stale, otherFiles, lookalike, folder}) {
        MakeOld(path);
    }
#ifndef _WIN32
    const std::string link = dir.file("RESULT.DAT.part-0000000000ff");
    std::filesystem::create_symlink(otherFiles, link);
#endif

    ReplaceFile(dir.file("RESULT.DAT"), "new");

    EXPECT_FALSE(std::filesystem::exists(stale));
    for (const std::string& path : {recent, otherFiles, lookalike, folder}) {
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_symlink(link));
#endif
    EXPECT_EQ(ReadBytes(dir.file("RESULT.DAT")), "new");
}
