#include "argumentsleft.h"
#include "fixtures.h"
#include "longpath.h"
#include "platform.h"
#include "replacefile.h"
#include "systemfile.h"
#include "utf8path.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// Its ReplaceFile names the system's ReplaceFileA; ours is the programs' writer.
#undef ReplaceFile
#endif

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

// The toolkit takes its options out of argv as Qt does: the pointers it keeps move forward and
// argc drops. The UTF-8 copy (here the package's name, which the ANSI argv cannot hold) must
// lose the same entries, not merely its last ones.
TEST(Platform, ArgumentsLeftFollowTheToolkitsStripping) {
    struct Case {
        std::vector<std::string> given;
        std::vector<int> kept; // indexes into given, as the toolkit leaves argv
        std::vector<std::string> left;
    };
    const std::vector<std::string> exam = {"testrunner", "-style", "fusion",
                                           "--form",     "3",      "zkou?ka.dat"};
    for (const Case& c : {
             Case{exam, {0, 3, 4, 5}, {"testrunner", "--form", "3", "zkouška.dat"}},
             Case{exam,
                  {0, 1, 2, 3, 4, 5},
                  {"testrunner", "-style", "fusion", "--form", "3", "zkouška.dat"}},
             Case{exam, {0, 5}, {"testrunner", "zkouška.dat"}},
             Case{{"testrunner", "-reverse", "zkou?ka.dat", "-reverse"},
                  {0, 2},
                  {"testrunner", "zkouška.dat"}},
         }) {
        std::vector<std::string> copy = c.given;
        for (std::string& argument : copy) {
            if (argument == "zkou?ka.dat") {
                argument = "zkouška.dat";
            }
        }
        std::vector<std::string> storage = c.given;
        std::vector<const char*> given;
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            given.push_back(argument.data());
            argv.push_back(argument.data());
        }
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            argv[i] = storage[static_cast<std::size_t>(c.kept[i])].data();
        }
        const int argc = static_cast<int>(c.kept.size());
        EXPECT_EQ(platform::ArgumentsLeft(given, copy, argc, argv.data()), c.left) << c.kept.size();
    }
}

// An argv the copy was not made from (its count differed) is taken as it stands.
TEST(Platform, ArgumentsLeftWithoutACopyAreArgv) {
    std::string name = "testrunner", package = "balik.dat";
    std::vector<char*> argv = {name.data(), package.data()};
    EXPECT_EQ(platform::ArgumentsLeft({}, {}, 2, argv.data()),
              (std::vector<std::string>{"testrunner", "balik.dat"}));
}

// Long paths go to Windows in the extended-length form, which the system takes as it stands: so
// with backslashes only and without "." and "..", which it would otherwise resolve itself.
TEST(Platform, LongPathsInTheExtendedLengthForm) {
    const std::string folder = "Žluťoučký kůň úpěl ďábelské ódy ve třídě 3.A, školní rok 2026";
    const std::string deep = folder + "/" + folder + "/" + folder + "/" + folder;
    const std::string windows = folder + "\\" + folder + "\\" + folder + "\\" + folder;
    ASSERT_GE(deep.size(), ExtendedPathFrom);
    struct Case {
        std::string path;
        std::string extended;
    };
    for (const Case& c : {
             Case{"C:\\Users\\žák\\RESULT.DAT", "C:\\Users\\žák\\RESULT.DAT"},
             Case{"C:/" + deep + "/RESULT.DAT", "\\\\?\\C:\\" + windows + "\\RESULT.DAT"},
             Case{"c:\\.\\x\\..\\" + deep + "//RESULT.DAT\\",
                  "\\\\?\\c:\\" + windows + "\\RESULT.DAT"},
             Case{"C:\\..\\..\\" + deep, "\\\\?\\C:\\" + windows},
             Case{"\\\\skola\\sdilene\\" + deep, "\\\\?\\UNC\\skola\\sdilene\\" + windows},
             Case{"//skola/sdilene/../" + deep, "\\\\?\\UNC\\skola\\sdilene\\" + windows},
             Case{"\\\\?\\C:\\" + deep, "\\\\?\\C:\\" + deep},
             Case{"\\\\.\\pipe\\" + deep, "\\\\.\\pipe\\" + deep},
             Case{deep, deep},
         }) {
        EXPECT_EQ(ExtendedLengthPath(c.path), c.extended) << c.path;
    }
}

#ifdef _WIN32
// A deep school share or a long Czech folder name: past 260 characters the one writer writes and
// replaces, the reader reads and the folder walk lists as anywhere else.
TEST(Platform, FilesPastTwoHundredSixtyCharacters) {
    TempDir dir;
    std::string folder = Utf8FromPath(dir.path());
    for (int level = 0; level < 5; ++level) {
        folder += "/Žluťoučký kůň úpěl ďábelské ódy ve třídě 3.A";
        MakePrivateFolder(folder);
    }
    const std::string path = folder + "/zkouška-čeština.dat";
    ASSERT_GT(path.size(), 300u);
    ReplaceFile(path, "first");
    ReplaceFile(path, "second");
    const int descriptor = OpenRegularFile(path, O_RDONLY);
    char bytes[16] = {};
    EXPECT_EQ(ReadAt(descriptor, 0, bytes, sizeof bytes), 6);
    _close(descriptor);
    EXPECT_EQ(std::string(bytes), "second");
    std::vector<FolderEntry> entries;
    ASSERT_TRUE(ListFolder(folder, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "zkouška-čeština.dat");
    EXPECT_EQ(KindOf(path), FileKind::Regular);
    EXPECT_TRUE(IsSameFile(path, folder + "/./zkouška-čeština.dat"));
}

// A profile on a deep share: %LOCALAPPDATA% past MAX_PATH is still the cache folder.
TEST(Platform, CacheFolderOfAnyLength) {
    std::wstring saved(32768, L'\0');
    saved.resize(GetEnvironmentVariableW(L"LOCALAPPDATA", saved.data(), 32768));
    std::wstring deep = L"C:\\Users\\žák";
    while (deep.size() < 300) {
        deep += L"\\Žluťoučký kůň úpěl ďábelské ódy";
    }
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOCALAPPDATA", deep.c_str()));
    const std::string folder = platform::CacheFolder();
    SetEnvironmentVariableW(L"LOCALAPPDATA", saved.c_str());
    EXPECT_EQ(PathFromUtf8(folder).wstring(), [&] {
        std::wstring forward = deep;
        for (wchar_t& c : forward) {
            c = c == L'\\' ? L'/' : c;
        }
        return forward;
    }());
}

// Czech messages read right on a console of the OEM code page while a program runs, and the
// console has its code page back once it ends.
TEST(Platform, TheConsoleReadsUtf8WhileTheProgramRuns) {
    const bool ownConsole = GetConsoleOutputCP() == 0 && AllocConsole();
    if (GetConsoleOutputCP() == 0) {
        // Wine gives a program whose output is redirected no console; the Wine checks run this
        // case again in a console of wineconsole.
        GTEST_SKIP() << "no console";
    }
    ASSERT_TRUE(SetConsoleOutputCP(852));
    {
        const platform::Utf8ConsoleOutput utf8;
        EXPECT_EQ(GetConsoleOutputCP(), static_cast<UINT>(CP_UTF8));
    }
    EXPECT_EQ(GetConsoleOutputCP(), 852u);
    if (ownConsole) {
        FreeConsole();
    }
}
#endif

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
