/*
 * Tests the saved-attempt format and its file. It checks that encoding and decoding give back the
 * same attempt, that cuts and changed bytes are caught, and that shapes refused as Damaged are
 * told apart from another version. It checks a stored attempt against the open package, and
 * storing, loading and discarding on disk, including links and FIFOs at the file's name. It also
 * covers package identity, CzechTakesZe, and sectioned attempts with their breaks. The builders
 * examAttempt, practiceAttempt and sectionedAttempt each give a valid base, which a case changes.
 * decodeFailure turns a failed decode into its reason.
 */
#include "attemptfile.h"
#include "czechcount.h"
#include "fixtures.h"
#include "ioerror.h"
#include "package.h"
#include "savedattempt.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace testrunner;

namespace {

// A valid class exam with 5 answers and times for 50 positions. Its path has non-ASCII letters and
// spaces, and one time is the largest int32, so the encoding must carry the full range of a time.
SavedAttempt examAttempt() {
    SavedAttempt a;
    a.package = {"/home/žák/zkouška 1/zkouska.dat", 123456, 0xfedcba9876543210ull};
    a.kind = AttemptKind::ClassExam;
    a.form = 3;
    a.positions = 50;
    a.answers = {0, 3, 2, 1, 1};
    a.tenths = {12, 0, 2147483647, 40, 7};
    a.startedAt = 1'766'012'345;
    return a;
}

// Built on the exam so that package and start stay the same: 3 positions, all answered. The
// practice lists hold three entries each, one per position.
SavedAttempt practiceAttempt() {
    SavedAttempt a = examAttempt();
    a.kind = AttemptKind::Practice;
    a.form = 0;
    a.positions = 3;
    a.answers = {2, 0, 1};
    a.tenths = {5, 6, 7};
    a.reportSizeBefore = 0;
    a.practice = {{17, 0, 9998}, {3, 0, 2}, {1, 10, 4}};
    return a;
}

// Compares field by field, so a failure names the field that differs. Sections are not compared
// here, so the sectioned tests compare them on their own.
void expectSame(const SavedAttempt& a, const SavedAttempt& b) {
    EXPECT_EQ(a.package, b.package);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.form, b.form);
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.answers, b.answers);
    EXPECT_EQ(a.tenths, b.tenths);
    EXPECT_EQ(a.startedAt, b.startedAt);
    EXPECT_EQ(a.reportSizeBefore, b.reportSizeBefore);
    EXPECT_EQ(a.practice.questions, b.practice.questions);
    EXPECT_EQ(a.practice.keys, b.practice.keys);
    EXPECT_EQ(a.practice.areas, b.practice.areas);
}

// Gives the reason DecodeAttempt threw. If the bytes decode, it records a failure that shows those
// bytes.
AttemptFormatError::Reason decodeFailure(const std::string& bytes) {
    try {
        DecodeAttempt(bytes);
    } catch (const AttemptFormatError& e) {
        return e.reason();
    }
    ADD_FAILURE() << "decoded: " << bytes;
    return AttemptFormatError::Reason::OtherVersion;
}

} // namespace

TEST(SavedAttempt, ComesBackAsItWasStored) {
    SavedAttempt test = examAttempt();
    test.kind = AttemptKind::Test;
    // Arbitrary bytes, including a newline, passed with their length so that none is cut.
    test.package.path = std::string("\xff\x01name;\n", 7); // any bytes
    SavedAttempt complete = examAttempt();
    // Five positions match the five answers, and this state also carries a report size.
    complete.positions = 5;
    complete.reportSizeBefore = 987654321;
    SavedAttempt empty = examAttempt();
    empty.answers.clear();
    empty.tenths.clear();
    // The shapes are the exam, a test-kind attempt, one with every position answered, one with no
    // answers yet, and a practice.
    for (const SavedAttempt& attempt : {examAttempt(), test, complete, empty, practiceAttempt()}) {
        expectSame(DecodeAttempt(EncodeAttempt(attempt)), attempt);
    }
}

// A kill never tears the file (it is replaced whole), but a disk or a hand can: any byte
// changed and any cut is found, so no answer is ever taken from a damaged state.
TEST(SavedAttempt, EveryChangedByteAndEveryCutIsFound) {
    // Each prefix shorter than the whole encoding, and the encoding with bit 0x04 flipped in each
    // byte in turn, must throw.
    for (const SavedAttempt& attempt : {examAttempt(), practiceAttempt()}) {
        const std::string bytes = EncodeAttempt(attempt);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_THROW(DecodeAttempt(bytes.substr(0, i)), AttemptFormatError) << i;
            std::string changed = bytes;
            changed[i] = static_cast<char>(changed[i] ^ 0x04);
            EXPECT_THROW(DecodeAttempt(changed), AttemptFormatError) << i;
        }
    }
}

TEST(SavedAttempt, AnotherVersionIsToldFromDamage) {
    std::string bytes = EncodeAttempt(examAttempt());
    // The first " 1\n" is the version number in the header "testrunner-attempt 1\n". Version 3 is
    // unknown and gives OtherVersion. A zip header, or input one byte over MaxAttemptBytes, gives
    // Damaged.
    bytes.replace(bytes.find(" 1\n"), 3, " 3\n"); // 2 is a sectioned test's
    EXPECT_EQ(decodeFailure(bytes), AttemptFormatError::Reason::OtherVersion);
    EXPECT_EQ(decodeFailure("PK\x03\x04 a zip"), AttemptFormatError::Reason::Damaged);
    EXPECT_EQ(decodeFailure(std::string(MaxAttemptBytes + 1, 'x')),
              AttemptFormatError::Reason::Damaged);
}

// A state whose checksum is right but whose contents cannot be a run of this program.
TEST(SavedAttempt, AForgedShapeIsRefused) {
    // Captureless lambdas convert to this function pointer.
    struct Case {
        const char* what;
        void (*forge)(SavedAttempt&);
    };
    // Each forged state is encoded again, so its checksum is right and only the checks on its
    // contents can refuse it. Two examples: with 4 positions, the base's 5 answers are too many; a
    // report size is refused while answers are still missing.
    const Case cases[] = {
        {"more answers than positions", [](SavedAttempt& a) { a.positions = 4; }},
        {"a time missing", [](SavedAttempt& a) { a.tenths.pop_back(); }},
        {"an answer beyond the four slots", [](SavedAttempt& a) { a.answers[1] = 4; }},
        {"a negative time", [](SavedAttempt& a) { a.tenths[0] = -1; }},
        {"no positions",
         [](SavedAttempt& a) {
             // Answers and times are cleared too, so that the count of zero positions is the only
             // fault.
             a.positions = 0;
             a.answers.clear();
             a.tenths.clear();
         }},
        {"more positions than a form has",
         [](SavedAttempt& a) { a.positions = formats::MaxPositions + 1; }},
        {"a form beyond a byte", [](SavedAttempt& a) { a.form = 256; }},
        {"a report size before the end", [](SavedAttempt& a) { a.reportSizeBefore = 10; }},
        {"a practice without its form", [](SavedAttempt& a) { a.kind = AttemptKind::Practice; }},
        {"a test with a practice form",
         [](SavedAttempt& a) { a.practice = practiceAttempt().practice; }},
        {"a practice key beyond the slots",
         [](SavedAttempt& a) {
             // Starts from the valid practice, so that the key is the only fault.
             a = practiceAttempt();
             a.practice.keys[0] = 7;
         }},
    };
    // EncodeAttempt accepts each forged state; the refusal comes from DecodeAttempt.
    for (const Case& c : cases) {
        SavedAttempt attempt = examAttempt();
        c.forge(attempt);
        EXPECT_EQ(decodeFailure(EncodeAttempt(attempt)), AttemptFormatError::Reason::Damaged)
            << c.what;
    }
}

// A different path gives OtherPackage. The same path with another size or checksum gives
// ChangedPackage. The stored form 3 is refused with 3 forms but accepted with 4. A different
// requested form, a package that is not a class exam, or another number of positions gives
// OtherForm.
TEST(SavedAttempt, CheckedAgainstThePackageOpen) {
    const SavedAttempt attempt = examAttempt();
    const PackageIdentity same = attempt.package;
    struct Case {
        const char* what;
        PackageIdentity package;
        int formCount;
        bool classExam;
        int positions;
        std::optional<int> requestedForm;
        AttemptProblem expected;
    };
    PackageIdentity moved = same;
    moved.path = "/home/žák/jinde/zkouska.dat";
    PackageIdentity longer = same;
    ++longer.size;
    PackageIdentity rewritten = same;
    rewritten.checksum ^= 1;
    const Case cases[] = {
        {"the same", same, 4, true, 50, std::nullopt, AttemptProblem::None},
        {"the form asked for", same, 4, true, 50, 3, AttemptProblem::None},
        {"another file", moved, 4, true, 50, std::nullopt, AttemptProblem::OtherPackage},
        {"other size", longer, 4, true, 50, std::nullopt, AttemptProblem::ChangedPackage},
        {"other bytes", rewritten, 4, true, 50, std::nullopt, AttemptProblem::ChangedPackage},
        {"a form it lacks", same, 3, true, 50, std::nullopt, AttemptProblem::OtherForm},
        {"another form asked for", same, 4, true, 50, 2, AttemptProblem::OtherForm},
        {"not a class exam", same, 4, false, 50, std::nullopt, AttemptProblem::OtherForm},
        {"another length", same, 4, true, 170, std::nullopt, AttemptProblem::OtherForm},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckAttempt(attempt, c.package, c.formCount, c.classExam, c.positions,
                               c.requestedForm),
                  c.expected)
            << c.what;
    }
    // The stored practice has 3 positions, yet it passes against a package with 1 form, no class
    // exam and 170 positions. Against a class-exam package it gives OtherForm.
    SavedAttempt practice = practiceAttempt();
    practice.package = same;
    EXPECT_EQ(CheckAttempt(practice, same, 1, false, 170, std::nullopt), AttemptProblem::None);
    EXPECT_EQ(CheckAttempt(practice, same, 1, true, 50, std::nullopt), AttemptProblem::OtherForm);
}

// A missing file is not found. A stored exam loads back unchanged with no problem. Discarding
// removes the file, and discarding again does not throw.
TEST(AttemptFile, StoredLoadedAndDiscarded) {
    TempDir dir;
    const std::string path = dir.file(AttemptFile);
    EXPECT_FALSE(LoadAttempt(path).found());
    StoreAttempt(path, examAttempt());
    const StoredAttempt loaded = LoadAttempt(path);
    ASSERT_TRUE(loaded.attempt);
    EXPECT_EQ(loaded.problem, AttemptProblem::None);
    expectSame(*loaded.attempt, examAttempt());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{AttemptFile}); // no temporary left
    DiscardAttempt(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NO_THROW(DiscardAttempt(path));
}

// A non-empty file that does not decode is Damaged. A directory at the name is NotAFile:
// discarding leaves it in place, and storing there throws IoError.
TEST(AttemptFile, WhatIsNoStoredStateIsToldAndLeftAlone) {
    TempDir dir;
    const std::string path = dir.file(AttemptFile);
    WriteBytes(path, "garbage");
    EXPECT_EQ(LoadAttempt(path).problem, AttemptProblem::Damaged);
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    EXPECT_EQ(LoadAttempt(path).problem, AttemptProblem::NotAFile);
    DiscardAttempt(path);
    EXPECT_TRUE(std::filesystem::is_directory(path)); // not ours to remove
    EXPECT_THROW(StoreAttempt(path, examAttempt()), IoError);
}

#ifndef _WIN32
// Loading through a link gives Link and does not read the target. Storing replaces the link with a
// file and leaves the target's exam state as it was. Discarding removes a link but not its target.
TEST(AttemptFile, ALinkAtItsNameIsNeverFollowed) {
    TempDir dir;
    const std::string path = dir.file(AttemptFile);
    const std::string target = dir.file("elsewhere");
    StoreAttempt(target, examAttempt());
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(LoadAttempt(path).problem, AttemptProblem::Link);
    StoreAttempt(path, practiceAttempt()); // replaces the link
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(LoadAttempt(target).attempt->kind, AttemptKind::ClassExam);
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
    DiscardAttempt(path);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::exists(target));
}

// If loading opened the FIFO for reading, it would block with no writer and the test would hang.
// It must return NotAFile instead.
TEST(AttemptFile, AFifoAtItsNameNeitherBlocksNorIsRead) {
    TempDir dir;
    const std::string path = dir.file(AttemptFile);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(LoadAttempt(path).problem, AttemptProblem::NotAFile);
}

#endif

// Identity is the resolved path, the size and a checksum over the content. A path through
// "jinde/.." resolves to the same path, and a changed byte at an equal size changes the checksum.
// A missing file throws IoError.
TEST(AttemptFile, APackageIsKnownByItsPathAndEveryByte) {
    TempDir dir;
    const std::string path = dir.file("balik.dat");
    WriteBytes(path, std::string(200'000, 'a'));
    const PackageIdentity first = IdentifyPackage(path);
    EXPECT_EQ(first.size, 200'000u);
    // Another spelling of the same file is the same package.
    std::filesystem::create_directory(dir.file("jinde"));
    EXPECT_EQ(IdentifyPackage(dir.file("jinde/../balik.dat")).path, first.path);
    EXPECT_EQ(IdentifyPackage(path), first);
    std::string changed(200'000, 'a');
    changed[150'000] = 'b'; // beyond the first block read
    WriteBytes(path, changed);
    const PackageIdentity second = IdentifyPackage(path);
    EXPECT_EQ(second.size, first.size);
    EXPECT_NE(second.checksum, first.checksum);
    EXPECT_THROW(IdentifyPackage(dir.file("chybi.dat")), IoError);
}

TEST(CzechCount, ZeWhereTheNumberSaysSo) {
    const std::pair<int, bool> cases[] = {
        {170, true}, {150, true}, {100, true}, {50, false}, {30, true},  {40, true},  {2, true},
        {3, true},   {4, true},   {5, false},  {7, true},   {60, true},  {75, true},  {80, false},
        {90, false}, {20, false}, {25, false}, {10, false}, {11, false}, {12, false}, {13, true},
        {14, true},  {15, false}, {16, true},  {17, true},  {1, false},  {0, false},  {9, false},
    };
    // Each pair is a count and whether CzechTakesZe must return true for it.
    for (const auto& [count, ze] : cases) {
        EXPECT_EQ(CzechTakesZe(count), ze) << count;
    }
}

namespace {

// 6 questions in 3 sections, the second open; every position stored, answered or not.
SavedAttempt sectionedAttempt() {
    // Six positions in 3 sections gives 2 positions per section. "101010" puts a 1 where the
    // answers are nonzero (positions 0, 2 and 4), "001100" marks positions 2 and 3, and 600
    // seconds of breaks have been used.
    SavedAttempt a = examAttempt();
    a.positions = 6;
    a.answers = {1, 0, 3, 0, 2, 0};
    a.tenths = {10, 0, 30, 0, 50, 0};
    a.sections = SectionProgress{3, 1, "101010", "001100", 600};
    return a;
}

} // namespace

// Open section 3, one past the last of 3, counts as finished: the attempt is complete and may
// carry a report size. Sectioned states are written as version 2. An exam without sections stays
// version 1 and decodes with no sections. Cuts and flipped bytes are then checked on the version 2
// encoding as well.
TEST(SectionedAttempt, ComesBackInTheSecondVersionWhileOtherRunsKeepTheFirst) {
    SavedAttempt finished = sectionedAttempt();
    finished.sections->open = 3;
    finished.reportSizeBefore = 77;
    for (const SavedAttempt& attempt : {sectionedAttempt(), finished}) {
        const std::string bytes = EncodeAttempt(attempt);
        EXPECT_TRUE(bytes.starts_with("testrunner-attempt 2\n"));
        const SavedAttempt read = DecodeAttempt(bytes);
        expectSame(read, attempt);
        EXPECT_EQ(read.sections, attempt.sections);
    }
    EXPECT_FALSE(sectionedAttempt().complete());
    EXPECT_TRUE(finished.complete());
    EXPECT_TRUE(EncodeAttempt(examAttempt()).starts_with("testrunner-attempt 1\n"));
    EXPECT_FALSE(DecodeAttempt(EncodeAttempt(examAttempt())).sections);

    const std::string bytes = EncodeAttempt(sectionedAttempt());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_THROW(DecodeAttempt(bytes.substr(0, i)), AttemptFormatError) << i;
        std::string changed = bytes;
        changed[i] = static_cast<char>(changed[i] ^ 0x04);
        EXPECT_THROW(DecodeAttempt(changed), AttemptFormatError) << i;
    }
}

// A break a stop interrupted: stored with its start, counted as a break up to its length.
TEST(SectionedAttempt, ABreakInProgressIsKeptAndCountedUpToItsLength) {
    // A break start of 1'000'000 survives the round trip. With no break on, the encoding has a
    // "breaks 600" line and decodes with a break start of 0.
    SavedAttempt attempt = sectionedAttempt();
    attempt.sections->breakStartedAt = 1'000'000;
    const SavedAttempt read = DecodeAttempt(EncodeAttempt(attempt));
    EXPECT_EQ(read.sections, attempt.sections);
    // A state written while no break was on has the seconds alone.
    EXPECT_NE(EncodeAttempt(sectionedAttempt()).find("\nbreaks 600\n"), std::string::npos);
    EXPECT_EQ(DecodeAttempt(EncodeAttempt(sectionedAttempt())).sections->breakStartedAt, 0);

    // The break runs from its start to now, capped at 600 seconds for the length 10. A restart 90
    // seconds in gives 600 + 90. After 3600 seconds the cap gives 600 + 600. A clock 50 seconds
    // before the start adds nothing. Without a break in progress the total stays 600.
    const SectionProgress& s = *read.sections;
    const struct {
        std::int64_t now;
        std::int64_t breaks;
    } cases[] = {
        {1'000'000 + 90, 600 + 90},    // restarted within the break
        {1'000'000 + 3600, 600 + 600}, // long after it: the rest is the exam's
        {1'000'000 - 50, 600},         // a clock set back
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.BreakSecondsAt(c.now, 10), c.breaks) << c.now;
    }
    EXPECT_EQ(sectionedAttempt().sections->BreakSecondsAt(1'000'000 + 90, 10), 600);
}

// The longest shape a package can state: a form's every position, each its own section.
TEST(SectionedAttempt, TheLongestShapeComesBack) {
    // Every position is answered with 2 and is its own section, with each answered bit set and
    // nothing marked.
    SavedAttempt attempt = examAttempt();
    attempt.positions = formats::MaxPositions;
    attempt.answers.assign(formats::MaxPositions, 2);
    attempt.tenths.assign(formats::MaxPositions, 40);
    attempt.sections =
        SectionProgress{formats::MaxPositions, 200, std::string(formats::MaxPositions, '1'),
                        std::string(formats::MaxPositions, '0'), 0};
    const SavedAttempt read = DecodeAttempt(EncodeAttempt(attempt));
    expectSame(read, attempt);
    EXPECT_EQ(read.sections, attempt.sections);
}

// Starts from the state with the second section open. Count 4 does not divide 6 positions, and
// open 4 lies past the finished value 3. Every position must keep its answer, and both bit strings
// need one character of 0 or 1 per position.
TEST(SectionedAttempt, AForgedSectionStateIsRefused) {
    struct Case {
        const char* what;
        void (*forge)(SavedAttempt&);
    };
    const Case cases[] = {
        {"sections that do not divide the questions",
         [](SavedAttempt& a) { a.sections->count = 4; }},
        {"no sections", [](SavedAttempt& a) { a.sections->count = 0; }},
        {"a section beyond the last", [](SavedAttempt& a) { a.sections->open = 4; }},
        {"a position without its answer", [](SavedAttempt& a) { a.answers.pop_back(); }},
        {"a mark missing", [](SavedAttempt& a) { a.sections->marked = "00110"; }},
        {"an answered bit that is no bit", [](SavedAttempt& a) { a.sections->answered[0] = '2'; }},
        {"breaks of negative length", [](SavedAttempt& a) { a.sections->breakSeconds = -1; }},
        {"breaks beyond any clock",
         [](SavedAttempt& a) {
             // The extreme values of int64 pass the checksum, so only the range checks on times
             // can refuse them.
             a.sections->breakSeconds = std::numeric_limits<std::int64_t>::max();
         }},
        {"a break begun beyond any clock",
         [](SavedAttempt& a) {
             a.sections->breakStartedAt = std::numeric_limits<std::int64_t>::max();
         }},
        {"a start beyond any clock",
         [](SavedAttempt& a) { a.startedAt = std::numeric_limits<std::int64_t>::min(); }},
        {"a sectioned practice",
         [](SavedAttempt& a) {
             // The practice lists get six entries, so the sections themselves are the only fault.
             a.kind = AttemptKind::Practice;
             a.practice = {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}};
         }},
        {"a report size before the last section ends",
         [](SavedAttempt& a) { a.reportSizeBefore = 10; }},
    };
    // Each forgery starts from a fresh sectioned state, is encoded again, and must decode as
    // Damaged.
    for (const Case& c : cases) {
        SavedAttempt attempt = sectionedAttempt();
        c.forge(attempt);
        EXPECT_EQ(decodeFailure(EncodeAttempt(attempt)), AttemptFormatError::Reason::Damaged)
            << c.what;
    }
}
