/*
 * Tests the temporary names that the file writer uses and its removal of files left behind by a
 * killed write. IsTemporaryNameOf has to accept exactly the form that TemporaryNameFor produces
 * for the given file. A call to ReplaceFile must then remove only an old regular file under such a
 * name and keep everything else.
 */
#include "fixtures.h"
#include "replacefile.h"
#include "temporaryname.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#ifdef _WIN32
#include "utf8path.h"

#include <windows.h>
// Its ReplaceFile names the system's ReplaceFileA; ours is the programs' writer.
#undef ReplaceFile
#endif

namespace {

// Moves a path's modification time an hour back, so the writer sees it as left over rather than as
// another write still in progress.
void MakeOld(const std::string& path) {
#ifdef _WIN32
    // mingw's last_write_time opens a folder as a file, which Windows refuses.
    const HANDLE handle = CreateFileW(PathFromUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= 36'000'000'000ULL; // an hour in 100 ns
    const FILETIME old{time.LowPart, time.HighPart};
    EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &old)) << path;
    CloseHandle(handle);
#else
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
#endif
}

} // namespace

// The accepted form is the file's name, ".part-", then twelve characters taken from digits and
// lowercase a to f; each row breaks one of these parts.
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
    // A name that TemporaryNameFor makes must pass the same check.
    EXPECT_TRUE(IsTemporaryNameOf(
        std::filesystem::path(TemporaryNameFor("/a/RESULT.DAT", {})).filename().string(),
        "RESULT.DAT"));
}

// A killed write leaves a complete result under a temporary name: the next write of the file
// removes it, and nothing else.
TEST(TemporaryName, AKilledWritesLeftoverGoesAtTheNextWrite) {
    // Only stale is both old and named for RESULT.DAT. recent has the right name but is new, while
    // otherFiles, lookalike and folder are old but fail the name or the file type. On POSIX a
    // symlink with a matching name must also survive.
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

    // Writing RESULT.DAT is what triggers the sweep of its leftovers.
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
