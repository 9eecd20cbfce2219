// The one writer with nothing swapped in: its own temporary names and its own flush.

#include "fixtures.h"
#include "replacefile.h"
#include "temporaryname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

std::vector<std::string> EntriesOf(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TemporaryName, IsNewEachTimeAndInTheTargetsFolder) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    std::set<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = TemporaryNameFor(path, {});
        EXPECT_TRUE(name.starts_with(path + ".part-")) << name;
        EXPECT_GT(name.size(), (path + ".part-").size()) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 1000u);
}

// A temporary file a crash left behind, under the very name the writer chose before, stays as
// it was and never stops a later write; nor do the writes meet each other.
TEST(TemporaryName, ALeftoverTemporaryNeverBlocksALaterWrite) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    const std::string leftover = TemporaryNameFor(path, {});
    WriteBytes(leftover, "left by a crash");
    for (const char* bytes : {"first", "second", "third"}) {
        ReplaceFile(path, bytes);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_EQ(ReadBytes(leftover), "left by a crash");
    EXPECT_EQ(EntriesOf(dir),
              (std::vector<std::string>{"RESULT.DAT",
                                        std::filesystem::path(leftover).filename().string()}));
}

} // namespace

#ifndef _WIN32
// The test program's own fsync stands in for the C library's for every caller in it, so the
// writer's real flush is seen as it reaches the system: what was flushed, and what the target
// held at that moment.
namespace {

struct SeenFlush {
    bool folder;
    ino_t inode;
    off_t size;
    std::string targetThen;
};

const std::string* watchedTarget = nullptr;
std::vector<SeenFlush> seenFlushes;

} // namespace

extern "C" int fsync(int descriptor) {
    if (watchedTarget != nullptr) {
        struct stat info {};
        fstat(descriptor, &info);
        seenFlushes.push_back(
            {S_ISDIR(info.st_mode), info.st_ino, info.st_size,
             std::filesystem::exists(*watchedTarget) ? ReadBytes(*watchedTarget) : std::string()});
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

namespace {

TEST(ReplaceFileRealFlush, ReachesTheWholeFileBeforeItsRenameAndTheFolderAfterIt) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    const std::string bytes(5000, 'n');
    seenFlushes.clear();
    watchedTarget = &path;
    ReplaceFile(path, bytes);
    watchedTarget = nullptr;
    struct stat result {};
    struct stat folder {};
    ASSERT_EQ(stat(path.c_str(), &result), 0);
    ASSERT_EQ(stat(dir.path().c_str(), &folder), 0);
    ASSERT_EQ(seenFlushes.size(), 2u);
    EXPECT_FALSE(seenFlushes[0].folder);
    EXPECT_EQ(seenFlushes[0].inode, result.st_ino);
    EXPECT_EQ(seenFlushes[0].size, static_cast<off_t>(bytes.size()));
    EXPECT_EQ(seenFlushes[0].targetThen, "old result");
    EXPECT_TRUE(seenFlushes[1].folder);
    EXPECT_EQ(seenFlushes[1].inode, folder.st_ino);
    EXPECT_EQ(seenFlushes[1].targetThen, bytes);
}

} // namespace
#endif
