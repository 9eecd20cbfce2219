#include "binaryfile.h"
#include "fixtures.h"
#include "ioerror.h"
#include "resultfile.h"
#include "scramble.h"

#include <gtest/gtest.h>

#include <filesystem>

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

TEST(WriteResultFile, AFailedWriteLeavesNoPartialFile) {
    TempDir dir;
    const std::string path = dir.file("RESULT.DAT");
    std::filesystem::create_directory(dir.file("RESULT.DAT.part"));
    EXPECT_THROW(WriteResultFile(path, ResultRecord{}), IoError);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
