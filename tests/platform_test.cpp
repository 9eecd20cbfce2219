#include "fixtures.h"
#include "ioerror.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// The rename that completes every safe write: it replaces what stands at the name, and a
// failure names the file the user wanted written.
TEST(Platform, ReplaceByRenameReplacesTheTargetOrNamesIt) {
    TempDir dir;
    WriteBytes(dir.file("new"), "new bytes");
    WriteBytes(dir.file("TEST.DAT"), "old bytes");
    platform::ReplaceByRename(dir.file("new"), dir.file("TEST.DAT"));
    EXPECT_EQ(ReadBytes(dir.file("TEST.DAT")), "new bytes");
    EXPECT_FALSE(std::filesystem::exists(dir.file("new")));

    try {
        platform::ReplaceByRename(dir.file("missing"), dir.file("TEST.DAT"));
        FAIL() << "a missing file was renamed";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
        EXPECT_EQ(e.path(), dir.file("TEST.DAT"));
    }
    EXPECT_EQ(ReadBytes(dir.file("TEST.DAT")), "new bytes");
}

// The Czech short date is day.month.year, as the classroom's RESULT.DAT carries it.
TEST(Platform, ShortDateFollowsTheUsersSettings) {
    std::tm day{};
    day.tm_year = 2026 - 1900;
    day.tm_mon = 11;
    day.tm_mday = 15;
    day.tm_hour = 12;
    const std::time_t noon = std::mktime(&day);
    const std::string text = platform::ShortDate(noon);
    EXPECT_NE(text.find("15"), std::string::npos) << text;
    EXPECT_NE(text.find("12"), std::string::npos) << text;
}

#ifndef _WIN32
struct CacheCase {
    const char* xdg;
    const char* home;
    std::string folder;
};

// Only absolute folders: a relative one would put the cache wherever the program was started.
TEST(Platform, CacheFolderFromTheEnvironment) {
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const CacheCase& c :
         {CacheCase{"/var/cache/u", "/home/u", "/var/cache/u"},
          CacheCase{"relative", "/home/u", "/home/u/.cache"},
          CacheCase{nullptr, "/home/u", "/home/u/.cache"}, CacheCase{nullptr, "relative", ""}}) {
        c.xdg ? setenv("XDG_CACHE_HOME", c.xdg, 1) : unsetenv("XDG_CACHE_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(platform::CacheFolder(), c.folder) << (c.xdg ? c.xdg : "-") << " " << c.home;
    }
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST(Platform, CollationLocaleFromTheEnvironment) {
    unsetenv("LC_ALL");
    setenv("LC_COLLATE", "cs_CZ.UTF-8", 1);
    EXPECT_EQ(platform::CollationLocale(), "cs_CZ");
    setenv("LC_COLLATE", "C.UTF-8", 1);
    EXPECT_EQ(platform::CollationLocale(), "");
    unsetenv("LC_COLLATE");
}
#endif

} // namespace
