/*
 * Tests formats::Package reading packages that WritePackage and EncodePackage produce with the
 * same key. ReadPackageHeader opens a file and chooses a form. SeekQuestion moves a cursor, which
 * PackagePeer::NextRecord exposes, to a record. Record and Header show what was read. The tests
 * check fixed offsets, how the cursor and the current record behave for any order of seeks, and
 * that truncated or malformed files fail with the expected IoError code or NotAPackageError
 * reason. They also check what state is left after a failure.
 */
#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "packagewriter.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Runs the action and returns the IoError code it throws, or 0 if it finishes normally; other
// exceptions pass through.
int ErrorCode(const std::function<void()>& action) {
    try {
        action();
    } catch (const IoError& e) {
        return e.code();
    }
    return 0;
}

class PackageTest : public ::testing::Test {
  protected:
    void write(const formats::PackageContents& contents) {
        WritePackage(path, contents, DefaultScrambleKey);
    }

    // Form i starts with question number i, so the form chosen on opening can be recognised by
    // QuestionNumbers[0]; every form's AnswerKeys[0] is 3.
    formats::PackageContents contents(std::vector<formats::DataRecord> records,
                                      std::size_t forms = 1) {
        formats::PackageContents c;
        c.header.Title = "Sample";
        c.header.LanguageByte = 1;
        c.header.Flags = formats::pfShortTest | formats::pfClassExam;
        for (std::size_t i = 0; i < forms; ++i) {
            c.forms.push_back(MakeForm({static_cast<std::int32_t>(i), 2, 1}, {3, 2, 1}));
        }
        c.records = std::move(records);
        return c;
    }

    TempDir dir;
    std::string path = dir.file("package.dat");
    // Reads with the same key that `write` uses, so what is written can be read back.
    formats::Package package{DefaultScrambleKey};
};

TEST_F(PackageTest, ReadsHeaderAndTheChosenForm) {
    write(contents({MakeRecord(1, "r0")}, 3));
    package.ReadPackageHeader(path, 2);
    EXPECT_EQ(package.Header().Title, "Sample");
    EXPECT_EQ(package.Header().LanguageByte, 1);
    EXPECT_EQ(package.Header().FormCount, 3);
    EXPECT_TRUE(package.Header().HasFlag(formats::pfClassExam));
    EXPECT_FALSE(package.Header().HasFlag(formats::pfDomainAreas));
    EXPECT_EQ(package.Form().QuestionNumbers[0], 2);
    EXPECT_EQ(package.Form().AnswerKeys[0], 3);
    // Opening positions no record; the first seek reads from the start.
    EXPECT_EQ(formats::PackagePeer::NextRecord(package), formats::CursorUnpositioned);
    EXPECT_TRUE(package.PackageOpen());
}

TEST_F(PackageTest, TitleOfSixtyBytesStillLeavesTheLanguageAtOffset62) {
    formats::PackageContents c = contents({MakeRecord(1, "r0")});
    c.header.Title = std::string(60, 'T');
    c.header.LanguageByte = 0x42;
    write(c);
    // A title of the full 60 bytes must not move the language byte from offset 62.
    EXPECT_EQ(formats::EncodePackage(c, DefaultScrambleKey)[62], 0x42);
    package.ReadPackageHeader(path, 0);
    EXPECT_EQ(package.Header().Title.size(), 60u);
    EXPECT_EQ(package.Header().LanguageByte, 0x42);
}

TEST_F(PackageTest, WithoutFormsTheFirstRecordIsAtOffset83) {
    formats::PackageContents c = contents({MakeRecord(3, "first"), MakeRecord(4, "second")}, 0);
    write(c);
    EXPECT_EQ(formats::EncodePackage(c, DefaultScrambleKey)[84], 3); // Area of record 0
    package.ReadPackageHeader(path, 0);
    EXPECT_EQ(package.Header().FormCount, 0);
    package.SeekQuestion(0);
    EXPECT_EQ(package.Record().Question, "first question");
    package.SeekQuestion(1);
    EXPECT_EQ(package.Record().Area, 4);
}

TEST_F(PackageTest, SeeksForwardsBackwardsAndAgain) {
    write(contents({MakeRecord(1, "r0"), MakeRecord(2, "r1"), MakeRecord(3, "r2"),
                    MakeRecord(4, "r3"), MakeRecord(5, "r4"), MakeRecord(6, "r5")}));
    package.ReadPackageHeader(path, 0);
    // Forward seeks, backward seeks, a repeated seek and a return to record 0 each leave the
    // cursor one past the record sought.
    for (int n : {0, 3, 5, 3, 3, 1, 5, 0}) {
        package.SeekQuestion(static_cast<std::uint16_t>(n));
        EXPECT_EQ(package.Record().Question, "r" + std::to_string(n) + " question");
        EXPECT_EQ(package.Record().Area, n + 1);
        EXPECT_EQ(package.Record().PictureFile, "");
        EXPECT_EQ(formats::PackagePeer::NextRecord(package), n + 1);
    }
}

// What reading from the first record leaves in the current record, for any order of seeks:
// an empty record keeps the texts of the record read before it.
struct SequentialModel {
    std::vector<formats::DataRecord> records;
    formats::DataRecord current;
    int next = formats::CursorUnpositioned;

    // A seek to a record at or behind the cursor starts again from record 0. For example, with
    // next at 4, seek(3) gives d = -1, so it reads records 0 to 3. Reading forward reads d + 1
    // records, leaving next at n + 1. A record with Area 0 changes only Reserved and Area and
    // keeps the earlier texts.
    void seek(int n) {
        int d = n - next;
        if (d < 0) {
            next = 0;
            d = n;
        }
        for (int i = 0; i <= d; ++i) {
            const formats::DataRecord& r = records[static_cast<std::size_t>(next)];
            if (r.Area != 0) {
                current = r;
            } else {
                current.Reserved = r.Reserved;
                current.Area = 0;
            }
            ++next;
        }
    }
};

TEST_F(PackageTest, EmptyRecordsLeaveWhatSequentialReadingWouldLeave) {
    // With these records, a seek to 3 reads record 0, then r1, then two empty records, so it ends
    // with r1's texts and Area 0.
    std::vector<formats::DataRecord> records = {
        EmptyRecord(), MakeRecord(1, "r1"), EmptyRecord(),
        EmptyRecord(), MakeRecord(2, "r4"), MakeRecord(3, "r5"),
        EmptyRecord(), MakeRecord(4, "r7"), EmptyRecord()};
    write(contents(records));
    SequentialModel model;
    model.records = records;
    package.ReadPackageHeader(path, 0);
    // The fixed seed makes the 200 random seeks the same on every run. The fixed prefix covers
    // going back, repeating a seek and the last record.
    std::mt19937 random(7);
    std::vector<int> order = {0, 3, 2, 8, 6, 0, 1, 1, 2, 7, 3, 8, 0};
    for (int i = 0; i < 200; ++i) {
        order.push_back(std::uniform_int_distribution<int>(0, 8)(random));
    }
    for (int n : order) {
        package.SeekQuestion(static_cast<std::uint16_t>(n));
        model.seek(n);
        ASSERT_EQ(package.Record().Area, model.current.Area) << "record " << n;
        ASSERT_EQ(package.Record().Question, model.current.Question) << "record " << n;
        ASSERT_EQ(package.Record().Reasons[3], model.current.Reasons[3]) << "record " << n;
        ASSERT_EQ(formats::PackagePeer::NextRecord(package), n + 1);
    }
}

TEST_F(PackageTest, MissingFileAndFolderFailWithTheirCodes) {
    // A missing file gives code 2 and a folder gives code 5.
    EXPECT_EQ(ErrorCode([&] { package.ReadPackageHeader(dir.file("none.dat"), 0); }), 2);
    EXPECT_EQ(ErrorCode([&] { package.ReadPackageHeader(dir.path().string(), 0); }), 5);
}

TEST_F(PackageTest, TruncationIsReadPastEndOrNoPackage) {
    const std::string full = formats::EncodePackage(
        contents({MakeRecord(1, "r0"), MakeRecord(2, "r1")}), DefaultScrambleKey);
    // Files that end inside the fixed header, up to byte 82, fail with code 100 rather than
    // NotAPackageError.
    for (std::size_t length : {std::size_t{1}, std::size_t{10}, std::size_t{62}, std::size_t{82}}) {
        WriteBytes(path, full.substr(0, length));
        EXPECT_EQ(ErrorCode([&] { package.ReadPackageHeader(path, 0); }), 100) << length;
    }
    // Once the form count is known, forms cut short make the file no package at all.
    for (std::size_t length : {std::size_t{500}, formats::FirstRecordOffset(1) - 1}) {
        WriteBytes(path, full.substr(0, length));
        EXPECT_THROW(package.ReadPackageHeader(path, 0), formats::NotAPackageError) << length;
    }
    // Cutting the last 3 bytes spoils only record 1. Record 0 stays readable, and seeking to 1 or
    // past the end (7) fails with code 100. Seeking 0 again afterwards still works.
    WriteBytes(path, full.substr(0, full.size() - 3));
    package.ReadPackageHeader(path, 0);
    package.SeekQuestion(0);
    EXPECT_EQ(ErrorCode([&] { package.SeekQuestion(1); }), 100);
    EXPECT_EQ(ErrorCode([&] { package.SeekQuestion(7); }), 100);
    package.SeekQuestion(0);
    EXPECT_EQ(package.Record().Question, "r0 question");
}

TEST_F(PackageTest, AFailedFormKeepsTheValuesReadBeforeIt) {
    const std::string full =
        formats::EncodePackage(contents({MakeRecord(1, "r0")}), DefaultScrambleKey);
    // 400 bytes end inside the forms; the title and language read before the failure stay in
    // Header.
    WriteBytes(path, full.substr(0, 400));
    EXPECT_THROW(package.ReadPackageHeader(path, 0), formats::NotAPackageError);
    EXPECT_EQ(package.Header().Title, "Sample");
    EXPECT_EQ(package.Header().LanguageByte, 1);
}

TEST_F(PackageTest, ReopenRestartsTheCursorAndSeekingAClosedPackageFails) {
    write(contents({MakeRecord(1, "r0"), MakeRecord(2, "r1")}));
    package.ReadPackageHeader(path, 0);
    package.SeekQuestion(1);
    package.Close();
    EXPECT_FALSE(package.PackageOpen());
    // Seeking a closed package fails with code 103; Reopen then resets the cursor as a first
    // opening does.
    EXPECT_EQ(ErrorCode([&] { package.SeekQuestion(0); }), 103);
    package.Reopen(path);
    EXPECT_EQ(formats::PackagePeer::NextRecord(package), formats::CursorUnpositioned);
    package.SeekQuestion(0);
    EXPECT_EQ(package.Record().Question, "r0 question");
}

struct LayoutCase {
    const char* name;
    std::size_t offset;
    std::string bytes;
    bool refused;
    formats::NotAPackageError::Reason reason;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PackageLayout : public PackageTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PackageLayout, FilesThatCannotBePackagesAreRefusedBeforeAnythingIsUsed) {
    const LayoutCase& c = GetParam();
    std::string bytes = formats::EncodePackage(
        contents({MakeRecord(1, "r0"), MakeRecord(2, "r1")}, 2), DefaultScrambleKey);
    // Overwrites bytes at the offset without changing the file's length.
    bytes.replace(c.offset, c.bytes.size(), c.bytes);
    WriteBytes(path, bytes);
    if (!c.refused) {
        EXPECT_NO_THROW(package.ReadPackageHeader(path, 0));
        return;
    }
    try {
        package.ReadPackageHeader(path, 0);
        FAIL() << "not refused";
    } catch (const formats::NotAPackageError& e) {
        EXPECT_EQ(e.reason(), c.reason);
        EXPECT_EQ(e.path(), path);
    }
}

// 0x3d is a title length of 61, one more than the 60 that `title60` shows is allowed. A form count
// of 3 claims more forms than the two stored, while a count of 1 leaves stored forms unused and is
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, PackageLayout,
    ::testing::Values(
        // "BM", the start of every bitmap picture, read as a title length of 19778.
        LayoutCase{"bitmap", 0, "BM", true, formats::NotAPackageError::Reason::TitleTooLong},
        LayoutCase{"title61", 0, "\x3d", true, formats::NotAPackageError::Reason::TitleTooLong},
        LayoutCase{"title60", 0, "\x3c", false, {}},
        LayoutCase{"formsPastTheEnd", formats::FormCountOffset, "\x03", true,
                   formats::NotAPackageError::Reason::FormsPastEnd},
        LayoutCase{"fewerFormsThanStored", formats::FormCountOffset, "\x01", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackageTest, FindsTheFirstPositionWhoseQuestionCannotBeRead) {
    formats::PackageContents c =
        contents({MakeRecord(1, "r0"), EmptyRecord(), MakeRecord(2, "r2")});
    // Positions 0 to 2 name records 2, 1 and 0 of the three stored records. Position 3 names
    // record 7, which is past the end.
    c.forms = {MakeForm({2, 1, 0, 7, 65536 + 9, 2})};
    write(c);
    package.ReadPackageHeader(path, 0);
    // Checking only the first three positions reaches record 1, which is empty but readable, so
    // nothing is found.
    EXPECT_FALSE(package.FindUnreadableQuestion(3)); // the empty record reads soundly
    const auto unreadable = package.FindUnreadableQuestion(6);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->position, 3);
    EXPECT_EQ(unreadable->record, 7);
    EXPECT_EQ(unreadable->error.code(), IoError::ReadPastEnd);
    EXPECT_EQ(unreadable->error.path(), path);
    // Everything as the opening left it: the next seek starts from the first record.
    EXPECT_EQ(formats::PackagePeer::NextRecord(package), formats::CursorUnpositioned);
    // The search leaves no current record, so the question text stays empty until the next seek.
    EXPECT_EQ(package.Record().Question, "");
    package.SeekQuestion(1);
    EXPECT_EQ(package.Record().Question, "r0 question");
}

} // namespace
