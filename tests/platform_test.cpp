#include "fixtures.h"
#include "platform.h"
#include "systemfile.h"
#include "utf8path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Writing one of two names that lead to one file destroys the other; on Windows the C library's
// stat numbers every file 0, so only the volume and file index tell.
TEST(Platform, SameFileOnlyThroughAnotherName) {
    TempDir dir;
    WriteBytes(dir.file("bank.json"), "{}");
    WriteBytes(dir.file("other.json"), "{}");
    std::filesystem::create_hard_link(dir.file("bank.json"), dir.file("hard.json"));
    EXPECT_TRUE(IsSameFile(dir.file("bank.json"), dir.file("hard.json")));
#ifndef _WIN32 // where making a symbolic link needs a privilege
    std::filesystem::create_symlink(dir.file("bank.json"), dir.file("link.json"));
    EXPECT_TRUE(IsSameFile(dir.file("bank.json"), dir.file("link.json")));
#endif
    EXPECT_TRUE(IsSameFile(dir.file("bank.json"), dir.path().string() + "/./bank.json"));
    EXPECT_FALSE(IsSameFile(dir.file("bank.json"), dir.file("other.json")));
    EXPECT_FALSE(IsSameFile(dir.file("bank.json"), dir.file("missing.json")));
    EXPECT_FALSE(IsSameFile(dir.file("missing.json"), dir.file("missing.json")));
}

// Names reach std::filesystem and come back byte for byte: Czech UTF-8 and, on Linux, bytes
// that are no UTF-8 at all.
TEST(Platform, FileSystemPathsKeepTheBytesOfNames) {
    std::vector<std::string> names = {"Novák Jiří/RESULT.DAT", "třída 3.A/Dvořák.dat"};
#ifndef _WIN32
    names.push_back("tým/\xe9t\xe9.dat");
#endif
    for (const std::string& name : names) {
        const std::filesystem::path path = PathFromUtf8(name);
        EXPECT_EQ(Utf8FromPath(path), name);
        EXPECT_EQ(Utf8FromPath(path.parent_path()), name.substr(0, name.find('/')));
        EXPECT_EQ(Utf8FromPath(path.filename()), name.substr(name.find('/') + 1));
    }
#ifdef _WIN32 // where such bytes can name no file: they stand for U+FFFD instead of throwing
    EXPECT_EQ(Utf8FromPath(PathFromUtf8("tým/\xe9t\xe9.dat")), "tým/\uFFFDt\uFFFD.dat");
#endif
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
