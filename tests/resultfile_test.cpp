#include "binaryfile.h"
#include "fixtures.h"
#include "ioerror.h"
#include "resultfile.h"
#include "scramble.h"

#include <gtest/gtest.h>

#include "replacefile.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

TEST(SetAnswerBits, SpreadsBitsOverTheEightWords) {
    AnswerMasks masks{};
    SetAnswerBits(masks, 0, 2, 3);
    EXPECT_EQ(masks, (AnswerMasks{0, 0, 1, 0, 1, 0, 1, 0}));
    masks = {};
    SetAnswerBits(masks, 30, 1, 1);
    EXPECT_EQ(masks, (AnswerMasks{0, 1u << 5, 0, 0, 0, 1u << 5, 0, 0}));
    masks = {};
    SetAnswerBits(masks, 56, 3, 0);
    EXPECT_EQ(masks, (AnswerMasks{0, 1u << 31, 0, 1u << 31, 0, 0, 0, 0}));
    SetAnswerBits(masks, 57, 3, 3);
    SetAnswerBits(masks, 169, 3, 3);
    EXPECT_EQ(masks, (AnswerMasks{0, 1u << 31, 0, 1u << 31, 0, 0, 0, 0}));
}

TEST(ResultFileTexts, FileNameAndMinutes) {
    EXPECT_EQ(PackageFileName("C:\\kurzy\\jaro/zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(PackageFileName("D:zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(PackageFileName("zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(FormatResultMinutes(12.5), "  12.500");
    EXPECT_EQ(FormatResultMinutes(0.0), "   0.000");
    EXPECT_EQ(FormatResultMinutes(12345.6789), "12345.679");
}

TEST(WriteResultFile, WritesTheLayoutAndReplacesAnOldFile) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, std::string(500, 'o'));
    ResultRecord record;
    record.packageFileName = "zkouska.dat";
    record.title = "Zkouška z řízení";
    record.dateText = "15.12.26";
    record.passed = true;
    record.totalMinutes = 12.5;
    record.percentCorrect = 64;
    SetAnswerBits(record.answerMasks, 0, 2, 3);
    WriteResultFile(path, record);

    const DecodedResult back = DecodeResultFile(path);
    EXPECT_EQ(back.fileName, "zkouska.dat");
    EXPECT_EQ(back.title, "Zkouška z řízení");
    EXPECT_EQ(back.date, "15.12.26");
    EXPECT_EQ(back.passed, 1);
    EXPECT_EQ(back.minutes, "  12.500");
    EXPECT_EQ(back.percent, 64u);
    EXPECT_EQ(back.masks, record.answerMasks);
    EXPECT_TRUE(back.wholeFileRead);
    EXPECT_EQ(ReadBytes(path).size(), 45 + 11 + record.title.size() + 8 + 8);
}

ResultRecord SampleResult() {
    ResultRecord record;
    record.packageFileName = "zkouska.dat";
    record.title = "Zkouška";
    record.dateText = "15.12.2026";
    record.totalMinutes = 3.25;
    record.percentCorrect = 80;
    return record;
}

std::vector<std::string> FolderEntries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteResultFile, NeverWritesThroughWhatIsPlantedAtATemporaryName) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(dir.file("victim.txt"), "keep me");
    std::filesystem::create_symlink(dir.file("victim.txt"), dir.file("RESULT.DAT.part"));
    std::filesystem::create_directory(dir.file("RESULT.DAT.tmp"));
    WriteResultFile(path, SampleResult());
    EXPECT_EQ(ReadBytes(dir.file("victim.txt")), "keep me");
    EXPECT_EQ(DecodeResultFile(path).title, "Zkouška");
    EXPECT_EQ(FolderEntries(dir), (std::vector<std::string>{"RESULT.DAT", "RESULT.DAT.part",
                                                            "RESULT.DAT.tmp", "victim.txt"}));
}

TEST(WriteResultFile, RefusesAndKeepsWhatIsNotARegularFileAtItsName) {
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
            WriteResultFile(path, SampleResult());
            ADD_FAILURE() << kind << ": no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.code(), code) << kind;
            EXPECT_EQ(e.path(), path) << kind;
        }
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"RESULT.DAT"}) << kind;
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << kind;
    }
}

TEST(WriteResultFile, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    ReplaceStep failAt = ReplaceStep::TemporaryCreated;
    for (ReplaceStep step : {ReplaceStep::TemporaryCreated, ReplaceStep::TemporaryWritten,
                             ReplaceStep::TemporarySynced, ReplaceStep::TemporaryClosed}) {
        failAt = step;
        EXPECT_THROW(ReplaceFile(path, "new result",
                                 [&failAt](ReplaceStep done) {
                                     if (done == failAt) {
                                         throw IoError(IoError::DiskFull);
                                     }
                                 }),
                     IoError);
        EXPECT_EQ(ReadBytes(path), "old result");
        EXPECT_EQ(FolderEntries(dir), std::vector<std::string>{"RESULT.DAT"});
    }
}

// The writer killed after each of its steps, in a child process: the folder holds the old result
// until the rename and the new one from then on, never none and never a part of one.
struct KillPoint {
    const char* name;
    ReplaceStep step;
    bool newResult;
};

void PrintTo(const KillPoint& k, std::ostream* out) {
    *out << k.name;
}

class ResultWriterKilled : public ::testing::TestWithParam<KillPoint> {};

TEST_P(ResultWriterKilled, LeavesTheOldResultOrTheNewOne) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    WriteBytes(path, "old result");
    const std::string bytes = EncodeResultFile(SampleResult());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ReplaceStep killAt = GetParam().step;
        ReplaceFile(path, bytes, [killAt](ReplaceStep done) {
            if (done == killAt) {
                raise(SIGKILL);
            }
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadBytes(path), GetParam().newResult ? bytes : "old result");
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResultWriterKilled,
    ::testing::Values(KillPoint{"temporaryCreated", ReplaceStep::TemporaryCreated, false},
                      KillPoint{"temporaryWritten", ReplaceStep::TemporaryWritten, false},
                      KillPoint{"temporarySynced", ReplaceStep::TemporarySynced, false},
                      KillPoint{"temporaryClosed", ReplaceStep::TemporaryClosed, false},
                      KillPoint{"renamed", ReplaceStep::Renamed, true},
                      KillPoint{"folderSynced", ReplaceStep::FolderSynced, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
