/*
 * Checks the text form of an exam shape and the shape a package header states. A table feeds
 * ParseShapeText strings of questions/minutes/sections x length/break with an optional threshold.
 * Each must give the listed shape, which survives a ShapeText round trip, or give the first
 * problem found with the output left untouched. The StatedShape fixture encodes a one-form,
 * one-record package, writes it to a temporary file and reads back the header, to show when a
 * stated shape is taken, ignored or refused.
 */
#include "examshape.h"
#include "fixtures.h"
#include "package.h"
#include "packagewriter.h"

#include <gtest/gtest.h>

namespace {

using formats::ShapeProblem;

// One table row: for ShapeProblem::None the shape holds questions, minutes, sections, break and
// threshold in that order; rows with a problem leave it empty and unused.
struct ShapeTextCase {
    const char* text;
    ShapeProblem problem;
    formats::SectionedShape shape; // when there is no problem
};

// Lets gtest print a failing row as its quoted text.
void PrintTo(const ShapeTextCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class ShapeTextTable : public ::testing::TestWithParam<ShapeTextCase> {};

TEST_P(ShapeTextTable, IsReadOrRefusedWithItsFirstProblem) {
    const ShapeTextCase& c = GetParam();
    // Starting from all-ones shows that a refused parse writes nothing.
    formats::SectionedShape shape{1, 1, 1, 1, 1};
    const formats::SectionedShape untouched = shape;
    EXPECT_EQ(formats::ParseShapeText(c.text, shape), c.problem);
    if (c.problem == ShapeProblem::None) {
        EXPECT_EQ(shape, c.shape);
        // Writing the shape out and parsing it again must give the same shape: 180/230/3x60/10
        // reads with a threshold of 68 and keeps it.
        EXPECT_EQ(formats::ParseShapeText(formats::ShapeText(shape), shape), ShapeProblem::None);
        EXPECT_EQ(shape, c.shape);
    } else {
        EXPECT_EQ(shape, untouched);
    }
}

// The rows set these bounds: 201 questions, 1440 minutes, a 120-minute break and a threshold of
// 100 pass, and one more fails. Sections times length must equal the question count, so 3x61 fails
// for 180. Malformed or oversized numbers such as 18000 are Syntax before any range check, and
// 0/230/1x0 is Questions even though 1x0 adds up.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeTextTable,
    ::testing::Values(ShapeTextCase{"180/230/3x60/10", ShapeProblem::None, {180, 230, 3, 10, 68}},
                      ShapeTextCase{"185/240/1x185/0/61", ShapeProblem::None, {185, 240, 1, 0, 61}},
                      ShapeTextCase{
                          "201/1440/67x3/120/100", ShapeProblem::None, {201, 1440, 67, 120, 100}},
                      ShapeTextCase{"", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3x60", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3x60/10/", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/60x3x1/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3/60/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"+180/230/3x60/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{" 180/230/3x60/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3x60/-0", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3x60/10/-1", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"-180/230/-3x60/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"180/230/3X60/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"18000/230/3x6000/10", ShapeProblem::Syntax, {}},
                      ShapeTextCase{"0/230/1x0/10", ShapeProblem::Questions, {}},
                      ShapeTextCase{"202/230/2x101/10", ShapeProblem::Questions, {}},
                      ShapeTextCase{"180/0/3x60/10", ShapeProblem::Minutes, {}},
                      ShapeTextCase{"180/1441/3x60/10", ShapeProblem::Minutes, {}},
                      ShapeTextCase{"180/230/3x61/10", ShapeProblem::SectionsDontAddUp, {}},
                      ShapeTextCase{"180/230/0x60/10", ShapeProblem::SectionsDontAddUp, {}},
                      ShapeTextCase{"180/230/3x60/121", ShapeProblem::BreakTooLong, {}},
                      ShapeTextCase{"180/230/3x60/10/0", ShapeProblem::Threshold, {}},
                      ShapeTextCase{"180/230/3x60/10/101", ShapeProblem::Threshold, {}}));

class StatedShape : public ::testing::Test {
  protected:
    formats::PackageContents contents(std::uint8_t flags) {
        formats::PackageContents c;
        c.header.Title = "Sections";
        c.header.Flags = flags;
        c.forms = {MakeForm({0}, {0})};
        c.records = {MakeRecord(1, "r0")};
        return c;
    }

    formats::PackageHeader read(const std::string& bytes) {
        WriteBytes(path, bytes);
        formats::Package package{DefaultScrambleKey};
        package.ReadPackageHeader(path, 0);
        return package.Header();
    }

    TempDir dir;
    std::string path = dir.file("package.dat");
    const formats::SectionedShape today{180, 230, 3, 10, 68};
};

TEST_F(StatedShape, ComesBackFromThePackageAndDecidesTheExam) {
    formats::PackageContents c = contents(formats::pfClassExam | formats::pfDomainAreas);
    c.header.Shape = today;
    const formats::PackageHeader header = read(formats::EncodePackage(c, DefaultScrambleKey));
    ASSERT_TRUE(header.Shape);
    EXPECT_EQ(*header.Shape, today);
    // Encoding the shape sets this flag, because contents() was given only pfClassExam and
    // pfDomainAreas.
    EXPECT_TRUE(header.HasFlag(formats::pfExamShape));
    EXPECT_EQ(formats::ExamShapeOf(header), (formats::ExamShape{180, 230, 68, true, 3, 10}));
    // 180 questions over 3 sections gives 60 per section.
    EXPECT_EQ(formats::ExamShapeOf(header).SectionLength(), 60);
}

TEST_F(StatedShape, PackagesWithoutTheMarkReadAsBefore) {
    // Flags of 32 and over were never looked at, so older packages may carry the bit with any
    // bytes in the reserved field.
    std::string bytes = formats::EncodePackage(
        contents(formats::pfExamShape | formats::pfShortTest), DefaultScrambleKey);
    // Replaces the start of the shape block with bytes that are not the mark the encoder writes.
    bytes.replace(formats::ShapeBlockOffset, 3, "SE\x01");
    const formats::PackageHeader header = read(bytes);
    EXPECT_FALSE(header.Shape);
    // With no stated shape, the other flags alone decide the exam, and pfExamShape changes
    // nothing.
    EXPECT_EQ(formats::ExamShapeOf(header), formats::ExamShapeForFlags(formats::pfShortTest));
    EXPECT_FALSE(formats::ExamShapeOf(header).Sectioned());

    // The mark without the flag is not a stated shape either.
    formats::PackageContents marked = contents(0);
    marked.header.Shape = today;
    bytes = formats::EncodePackage(marked, DefaultScrambleKey);
    // Zeroes the header byte that carries the flag, while the shape block keeps its mark.
    bytes[formats::FormCountOffset + 1] = 0;
    EXPECT_FALSE(read(bytes).Shape);
}

TEST_F(StatedShape, AMarkedShapeThatCannotBeRunIsRefused) {
    formats::PackageContents c = contents(0);
    c.header.Shape = today;
    const std::string good = formats::EncodePackage(c, DefaultScrambleKey);
    // Each entry changes one byte of an otherwise good block. Every one must make read throw
    // BadExamShape, and any other exception escapes and fails the test.
    const std::pair<std::size_t, char> damages[] = {
        {formats::ShapeBlockOffset + 2, '\x02'}, // another version
        {formats::ShapeBlockOffset + 7, '\x07'}, // 180 questions in 7 sections
        {formats::ShapeBlockOffset + 4, '\x01'}, // 436 questions
        {formats::ShapeBlockOffset + 9, '\x00'}, // a threshold of 0
    };
    for (const auto& [offset, byte] : damages) {
        std::string bytes = good;
        bytes[offset] = byte;
        try {
            read(bytes);
            ADD_FAILURE() << "byte " << offset << " not refused";
        } catch (const formats::NotAPackageError& e) {
            EXPECT_EQ(e.reason(), formats::NotAPackageError::Reason::BadExamShape);
        }
    }
}

} // namespace
