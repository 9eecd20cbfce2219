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

TEST(ResultAnswers, SpreadBitsOverTheEightWords) {
    const auto masksOf = [](int position, std::uint8_t given, std::uint8_t key) {
        formats::ResultRecord record;
        record.SetAnswer(position, given, key);
        return record.masks;
    };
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
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        record.SetAnswer(p, static_cast<std::uint8_t>((p + 1) % 4),
                         static_cast<std::uint8_t>((p / 4 + 3) % 4));
    }
    const formats::DecodeOutcome back =
        formats::DecodeResult(formats::EncodeResult(record, 0x5A), 0x5A);
    ASSERT_TRUE(back.result);
    for (int p = 0; p < formats::RecordedPositions; ++p) {
        EXPECT_EQ(back.result->Given(p), (p + 1) % 4) << p;
        EXPECT_EQ(back.result->Key(p), (p / 4 + 3) % 4) << p;
    }
}

TEST(ResultFileTexts, FileNameAndMinutes) {
    EXPECT_EQ(formats::PackageFileName("C:\\kurzy\\jaro/zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(formats::PackageFileName("D:zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(formats::PackageFileName("zkouska.dat"), "zkouska.dat");
    EXPECT_EQ(formats::FormatResultMinutes(12.5), "  12.500");
    EXPECT_EQ(formats::FormatResultMinutes(0.0), "   0.000");
    EXPECT_EQ(formats::FormatResultMinutes(12345.6789), "12345.679");
}

TEST(WriteResultFile, WritesTheLayoutAndReplacesAnOldFile) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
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
    EXPECT_EQ(ReadBytes(path).size(), 45 + 11 + record.title.size() + 8 + 8);
}

formats::ResultRecord SampleResult() {
    formats::ResultRecord record;
    record.packageFileName = "zkouska.dat";
    record.title = "Zkouška";
    record.dateText = "15.12.2026";
    record.minutesText = formats::FormatResultMinutes(3.25);
    record.percent = 80;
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
    formats::WriteResultFile(path, SampleResult(), DefaultScrambleKey);
    EXPECT_EQ(ReadBytes(dir.file("victim.txt")), "keep me");
    EXPECT_EQ(ReadResult(path).title, "Zkouška");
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
            formats::WriteResultFile(path, SampleResult(), DefaultScrambleKey);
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
    const std::string bytes = formats::EncodeResult(SampleResult(), DefaultScrambleKey);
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
