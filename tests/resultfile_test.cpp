/*
 * Checks the result file format and its writer: the answer bit masks in ResultRecord, the encode
 * and decode round trip, the file name and minutes texts, and how WriteResultFile and ReplaceFile
 * put a result in place. ReplaceFile takes three hooks, temporaryName, afterStep and flush. The
 * tests use them to choose the temporary names, to fail or kill the writer after a given
 * ReplaceStep, and to watch each flush. Together they show that the target holds the old bytes
 * until the rename and the new bytes from then on, and that a write which throws leaves no
 * temporary file.
 */
#include "binaryfile.h"
#include "fixtures.h"
#include "ioerror.h"
#include "resultfile.h"
#include "scramble.h"

#include <gtest/gtest.h>

#include "replacefile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif
#include <vector>

namespace {

TEST(ResultAnswers, SpreadBitsOverTheEightWords) {
    // Each call starts from a fresh record, so every expectation sees only one position's bits.
    const auto masksOf = [](int position, std::uint8_t given, std::uint8_t key) {
        formats::ResultRecord record;
        record.SetAnswer(position, given, key);
        return record.masks;
    };
    // By these expectations, position 0 with given 2 and key 3 sets bit 0 in words 2, 4 and 6.
    // Positions 30 and 56 land at bits 5 and 31 of odd words. Positions 57 and 169 set nothing at
    // all.
    EXPECT_EQ(masksOf(0, 2, 3), (formats::AnswerMasks{0, 0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(masksOf(30, 1, 1), (formats::AnswerMasks{0, 1u << 5, 0, 0, 0, 1u << 5, 0, 0}));
    EXPECT_EQ(masksOf(56, 3, 0), (formats::AnswerMasks{0, 1u << 31, 0, 1u << 31, 0, 0, 0, 0}));
    EXPECT_EQ(masksOf(57, 3, 3), formats::AnswerMasks{});
    EXPECT_EQ(masksOf(169, 3, 3), formats::AnswerMasks{});
}

// Every recorded position, the first and the last of each word pair among them, keeps its own
// given slot and key through the file, whatever its neighbours hold.
TEST(ResultAnswers, EachPositionReadsBackWhatWasSet) {
    formats::ResultRecord record;
    record.minutesText = formats::FormatResultMinutes(1);
    // The given value (p+1)%4 and the key (p/4+3)%4 change at different rates, so neighbouring
    // positions differ and a bit in the wrong slot would show. For example, p=3 sets given 0 and
    // key 3, while p=4 sets given 1 and key 0.
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        record.SetAnswer(p, static_cast<std::uint8_t>((p + 1) % 4),
                         static_cast<std::uint8_t>((p / 4 + 3) % 4));
    }
    const formats::DecodeOutcome back =
        formats::DecodeResult(formats::EncodeResult(record, 0x5A), 0x5A);
    // The ASSERT stops the test before the loop dereferences an empty result.
    ASSERT_TRUE(back.result);
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        EXPECT_EQ(back.result->Given(p), (p + 1) % 4) << p;
        EXPECT_EQ(back.result->Key(p), (p / 4 + 3) % 4) << p;
    }
}

TEST(ResultFileTexts, FileNameAndMinutes) {
    // Backslashes, forward slashes and a drive prefix such as "D:" are all cut off, and a bare
    // name comes back unchanged.
    EXPECT_EQ(formats::PackageFileName("C:\\kurzy\\jaro/zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(formats::PackageFileName("D:zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(formats::PackageFileName("zkouska.dat"), "zkouska.dat");
    // Minutes are shown with three decimals, right-aligned to eight characters. A wider value is
    // not cut: 12345.6789 rounds to 12345.679 and takes nine characters.
    EXPECT_EQ(formats::FormatResultMinutes(12.5), "  12.500");
    EXPECT_EQ(formats::FormatResultMinutes(0.0), "   0.000");
    EXPECT_EQ(formats::FormatResultMinutes(12345.6789), "12345.679");
}

TEST(WriteResultFile, WritesTheLayoutAndReplacesAnOldFile) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    // The old file is 500 bytes, longer than the new result, so the size check below also shows
    // that no old bytes are left trailing.
    WriteBytes(path, std::string(500, 'o'));
    formats::ResultRecord record;
    record.packageFileName = "zkouska.dat";
    record.title = "Zkouška z řízení";
    record.dateText = "15.12.26";
    record.passedByte = 1;
    record.minutesText = formats::FormatResultMinutes(12.5);
    record.percent = 64;
    record.SetAnswer(0, 2, 3);
    formats::WriteResultFile(path, record, DefaultScrambleKey);

    const formats::ResultRecord back = ReadResult(path);
    EXPECT_EQ(back.packageFileName, "zkouska.dat");
    EXPECT_EQ(back.title, "Zkouška z řízení");
    EXPECT_EQ(back.dateText, "15.12.26");
    EXPECT_EQ(back.passedByte, 1);
    EXPECT_EQ(back.minutesText, "  12.500");
    EXPECT_EQ(back.percent, 64u);
    EXPECT_EQ(back.masks, record.masks);
    // The 11, 8 and 8 match the byte lengths of the package name, the date and the minutes text.
    // The title counts in UTF-8 bytes, which is more than its letters because of the accented
    // ones.
    EXPECT_EQ(ReadBytes(path).size(), 45 + 11 + record.title.size() + 8 + 8);
}

// The tests that use this sample compare only its title after reading it back.
formats::ResultRecord SampleResult() {
    formats::ResultRecord record;
    record.packageFileName = "zkouska.dat";
    record.title = "Zkouška";
    record.dateText = "15.12.2026";
    record.minutesText = formats::FormatResultMinutes(3.25);
    record.percent = 80;
    return record;
}

// The names are sorted so that they can be compared with a literal list, whatever order the
// directory yields.
std::vector<std::string> FolderEntries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What another user of the folder may have planted under the temporary name the writer tries
// first: the writer passes over it to its next name and leaves it as it was.
TEST(WriteResultFile, PassesOverATakenTemporaryNameAndNeverWritesThroughIt) {
    // Each entry plants one kind of object under the first temporary name. The dangling link
    // points at "nothing", which must still not exist afterwards.
    const struct {
        const char* kind;
        std::function<void(const std::string& name, const TempDir& dir)> plant;
    } planted[] = {
#ifndef _WIN32 // where making a symbolic link needs a privilege
        {"link to a file",
         [](const std::string& name, const TempDir& dir) {
             std::filesystem::create_symlink(dir.file("victim.txt"), name);
         }},
        {"link to nothing",
         [](const std::string& name, const TempDir& dir) {
             std::filesystem::create_symlink(dir.file("nothing"), name);
         }},
#endif
        {"folder",
         [](const std::string& name, const TempDir&) { std::filesystem::create_directory(name); }},
        {"file", [](const std::string& name, const TempDir&) { WriteBytes(name, "keep me"); }},
    };
    for (const auto& p : planted) {
        TempDir dir;
        const std::string path = dir.file("RESULT.DAT");
        WriteBytes(dir.file("victim.txt"), "keep me");
        // The hook below hands out RESULT.DAT.first on its first call, so this planted object is
        // the first name the writer meets.
        p.plant(dir.file("RESULT.DAT.first"), dir);
        std::vector<std::string> tried;
        ReplaceFile(path, formats::EncodeResult(SampleResult(), DefaultScrambleKey),
                    {.temporaryName = [&tried](const std::string& target) {
                        // The hook gives ".first" on the first call and ".second" on any later
                        // one, and records every name it hands out.
                        tried.push_back(target + (tried.empty() ? ".first" : ".second"));
                        return tried.back();
                    }});
        // Exactly two names were asked for: the first was passed over and the second became
        // RESULT.DAT. The planted object stays, victim.txt is unchanged, and nothing was created
        // through the dangling link.
        EXPECT_EQ(tried.size(), 2u) << p.kind;
        EXPECT_EQ(ReadResult(path).title, "Zkouška") << p.kind;
        EXPECT_EQ(ReadBytes(dir.file("victim.txt")), "keep me") << p.kind;
        EXPECT_FALSE(std::filesystem::exists(dir.file("nothing"))) << p.kind;
        EXPECT_EQ(FolderEntries(dir),
                  (std::vector<std::string>{"RESULT.DAT", "RESULT.DAT.first", "victim.txt"}))
            << p.kind;
    }
}

TEST(WriteResultFile, GivesUpWhenEveryTemporaryNameIsTaken) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    WriteBytes(dir.file("taken"), "keep me");
    int tries = 0;
    try {
        // Every call returns the same existing file, so each attempt finds its name taken.
        ReplaceFile(path, "new result", {.temporaryName = [&](const std::string&) {
                        ++tries;
                        return dir.file("taken");
                    }});
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        // The error names the target, not the temporary name that was tried.
        EXPECT_EQ(e.path(), path);
    }
    // The writer tries more than once but stops after a bounded number of attempts, fewer than
    // 1000 here.
    EXPECT_GT(tries, 1);
    EXPECT_LT(tries, 1000);
    EXPECT_EQ(ReadBytes(path), "old result");
    EXPECT_EQ(ReadBytes(dir.file("taken")), "keep me");
}

#ifndef _WIN32 // links, FIFOs, descriptors and signals as POSIX has them
// A link planted as RESULT.DAT itself is replaced by the result; its target stays as it was.
TEST(WriteResultFile, ReplacesALinkAtItsNameNotItsTarget) {
    // The test runs once with the link pointing at an existing victim.txt and once with the link
    // dangling.
    for (const bool dangling : {false, true}) {
        TempDir dir;
        const std::string path = dir.file("RESULT.DAT");
        if (!dangling) {
            WriteBytes(dir.file("victim.txt"), "keep me");
        }
        std::filesystem::create_symlink(dir.file("victim.txt"), path);
        formats::WriteResultFile(path, SampleResult(), DefaultScrambleKey);
        // The link itself is gone and a regular result now stands at its name. The link's target
        // is neither changed nor, in the dangling case, created.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << dangling;
        EXPECT_EQ(ReadResult(path).title, "Zkouška") << dangling;
        EXPECT_EQ(std::filesystem::exists(dir.file("victim.txt")), !dangling);
        if (!dangling) {
            EXPECT_EQ(ReadBytes(dir.file("victim.txt")), "keep me");
        }
    }
}

TEST(WriteResultFile, RefusesAndKeepsWhatIsNotARegularFileAtItsName) {
    // A folder at the name must fail as AccessDenied, and a FIFO as NotRegularFile.
    const std::pair<const char*, int> cases[] = {{"folder", IoError::AccessDenied},
                                                 {"fifo", IoError::NotRegularFile}};
    for (const auto& [kind, code] : cases) {
        TempDir dir;
        const std::string path = dir.file("RESULT.DAT");
        if (std::string(kind) == "folder") {
            std::filesystem::create_directory(path);
        } else {
            mkfifo(path.c_str(), 0600);
        }
        try {
            formats::WriteResultFile(path, SampleResult(), DefaultScrambleKey);
            ADD_FAILURE() << kind << ": no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.code(), code) << kind;
            EXPECT_EQ(e.path(), path) << kind;
        }
        // Only RESULT.DAT remains, and it is still not a regular file. So no temporary file was
        // left, and the folder or FIFO stands untouched.
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"RESULT.DAT"}) << kind;
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << kind;
    }
}
#endif

TEST(WriteResultFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    // The hook captures failAt by reference, so updating it on each pass changes the step at which
    // it throws.
    ReplaceStep failAt = ReplaceStep::TemporaryCreated;
    // Only steps before the rename are listed. Each throw must keep the old bytes and remove the
    // temporary file.
    for (ReplaceStep step : {ReplaceStep::TemporaryCreated, ReplaceStep::TemporaryWritten,
                             ReplaceStep::TemporarySynced, ReplaceStep::TemporaryClosed}) {
        failAt = step;
        EXPECT_THROW(ReplaceFile(path, "new result",
                                 {.afterStep =
                                      [&failAt](ReplaceStep done) {
                                          if (done == failAt) {
                                              throw IoError(IoError::DiskFull);
                                          }
                                      }}),
                     IoError);
        EXPECT_EQ(ReadBytes(path), "old result");
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"RESULT.DAT"});
    }
}

#ifndef _WIN32 // links, FIFOs, descriptors and signals as POSIX has them
// A flush leaves no trace in the files, so the test watches the writer's flushes: the temporary
// file with all its bytes before the rename, then the folder after it.
TEST(ReplaceFile, FlushesTheWholeFileBeforeItsRenameAndTheFolderAfterIt) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    const std::string bytes = formats::EncodeResult(SampleResult(), DefaultScrambleKey);
    struct Flush {
        bool folder;
        ino_t inode;
        off_t size;
        std::string resultThen;
    };
    std::vector<Flush> flushes;
    // For each descriptor, the hook records whether it is a folder, its inode and size, and what
    // RESULT.DAT held at that moment. It then performs the real fsync.
    ReplaceFile(
        path, bytes, {.flush = [&](int descriptor) {
            struct stat info {};
            fstat(descriptor, &info);
            flushes.push_back({S_ISDIR(info.st_mode), info.st_ino, info.st_size, ReadBytes(path)});
            return fsync(descriptor);
        }});
    struct stat result {};
    struct stat folder {};
    ASSERT_EQ(stat(path.c_str(), &result), 0);
    ASSERT_EQ(stat(dir.path().c_str(), &folder), 0);
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_FALSE(flushes[0].folder);
    // The first flush's inode equals that of the final result, so the flushed file is the one
    // later renamed into place. It already had its full size while RESULT.DAT still held the old
    // bytes.
    EXPECT_EQ(flushes[0].inode, result.st_ino);
    EXPECT_EQ(flushes[0].size, static_cast<off_t>(bytes.size()));
    EXPECT_EQ(flushes[0].resultThen, "old result");
    // The second flush is of the folder, done after RESULT.DAT already holds the new bytes.
    EXPECT_TRUE(flushes[1].folder);
    EXPECT_EQ(flushes[1].inode, folder.st_ino);
    EXPECT_EQ(flushes[1].resultThen, bytes);
}

// A failed flush of the file keeps the old result; the folder's is an error unless the file
// system cannot flush folders at all.
TEST(ReplaceFile, AFailedFlushIsAnErrorAndLeavesNoTemporaryFile) {
    // ofFolder picks which flush fails, and error is the errno it sets. thrown says whether an
    // IoError is expected, and left gives the bytes expected at RESULT.DAT afterwards.
    const struct {
        const char* name;
        bool ofFolder;
        int error;
        bool thrown;
        const char* left;
    } cases[] = {
        {"file, I/O error", false, EIO, true, "old result"},
        {"file, disk full", false, ENOSPC, true, "old result"},
        {"folder, I/O error", true, EIO, true, "new result"},
        {"folder, not supported", true, EINVAL, false, "new result"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.file("RESULT.DAT");
        WriteBytes(path, "old result");
        // The hook returns -1 with errno set only for a descriptor of the chosen kind. The other
        // flush reports success without flushing anything.
        const auto failing = [&c](int descriptor) {
            struct stat info {};
            fstat(descriptor, &info);
            if (S_ISDIR(info.st_mode) == c.ofFolder) {
                errno = c.error;
                return -1;
            }
            return 0;
        };
        bool thrown = false;
        try {
            ReplaceFile(path, "new result", {.flush = failing});
        } catch (const IoError& e) {
            thrown = true;
            EXPECT_EQ(e.path(), path) << c.name;
        }
        // A failed file flush throws and keeps the old result. A folder flush fails after the
        // rename, so the new result stays either way, and EINVAL from it raises no error. In every
        // case the folder ends up holding only RESULT.DAT.
        EXPECT_EQ(thrown, c.thrown) << c.name;
        EXPECT_EQ(ReadBytes(path), c.left) << c.name;
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"RESULT.DAT"}) << c.name;
    }
}
#endif

#ifndef _WIN32 // a process killed by a signal as POSIX has it
// The writer killed after each of its steps, in a child process: the folder holds the old result
// until the rename and the new one from then on, never none and never a part of one.
struct KillPoint {
    // name labels the case in test names and output, and newResult says whether the kill comes
    // after the rename.
    const char* name;
    ReplaceStep step;
    bool newResult;
};

// This lets googletest print a KillPoint by its name.
void PrintTo(const KillPoint& k, std::ostream* out) {
    *out << k.name;
}

class ResultWriterKilled : public ::testing::TestWithParam<KillPoint> {};

TEST_P(ResultWriterKilled, LeavesTheOldResultOrTheNewOne) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    const std::string bytes = formats::EncodeResult(SampleResult(), DefaultScrambleKey);
    // The writer runs in a forked child, so SIGKILL ends only the child, with no cleanup of any
    // kind, and not the test program.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ReplaceStep killAt = GetParam().step;
        ReplaceFile(path, bytes, {.afterStep = [killAt](ReplaceStep done) {
                        if (done == killAt) {
                            raise(SIGKILL);
                        }
                    }});
        // This line is reached only if the hook never killed the child. _exit skips the child's
        // TempDir destructor and the rest of the test run, and the parent's check then fails
        // because the child was not signalled.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only the target's contents are checked, since a kill may leave a temporary file behind.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadBytes(path), GetParam().newResult ? bytes : "old result");
}

// Kills up to TemporaryClosed expect the old result, and kills at Renamed and FolderSynced expect
// the new one. The last argument names each instance after its KillPoint.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultWriterKilled,
    ::testing::Values(KillPoint{"temporaryCreated", ReplaceStep::TemporaryCreated, false},
                      KillPoint{"temporaryWritten", ReplaceStep::TemporaryWritten, false},
                      KillPoint{"temporarySynced", ReplaceStep::TemporarySynced, false},
                      KillPoint{"temporaryClosed", ReplaceStep::TemporaryClosed, false},
                      KillPoint{"renamed", ReplaceStep::Renamed, true},
                      KillPoint{"folderSynced", ReplaceStep::FolderSynced, true}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
