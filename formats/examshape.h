#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace formats {

struct PackageHeader;

// An exam a package states itself instead of by its flags: its questions fall into sections of
// equal length, each but the last followed by an optional break that no exam clock counts.
struct SectionedShape {
    int positions = 0;
    int timeLimitMinutes = 0;
    int sections = 1;
    int breakMinutes = 0;
    int passThreshold = 68;

    int SectionLength() const { return positions / sections; }
    bool operator==(const SectionedShape&) const = default;
};

enum class ShapeProblem {
    None,
    Syntax,            // not questions/minutes/SECTIONSxLENGTH/break[/threshold]
    Questions,         // no questions, or more than a form holds
    Minutes,           // no time, or more than a day
    SectionsDontAddUp, // sections x length is not the number of questions
    BreakTooLong,
    Threshold, // not a percentage from 1 to 100
};

constexpr int MaxShapeMinutes = 24 * 60;
constexpr int MaxBreakMinutes = 120;
constexpr int DefaultPassThreshold = 68;

ShapeProblem CheckSectionedShape(const SectionedShape& shape);

// The text form mkpackage reads and writes: "180/230/3x60/10", with "/61" behind it when the
// threshold is not the usual one.
std::string ShapeText(const SectionedShape& shape);
// The shape, or the first problem of the text; digits only, no signs or spaces.
ShapeProblem ParseShapeText(std::string_view text, SectionedShape& shape);

// What a package makes of a test: the positions it runs, its time limit and the percentage that
// passes. The runner evaluates by it, the teacher's reader checks results by it and mkpackage
// builds forms of its length.
struct ExamShape {
    int positions;
    int timeLimitMinutes;
    int passThreshold;
    bool classExam;   // the class-exam welcome text, and no learning run
    int sections = 0; // 0: the questions one after another; otherwise a sectioned exam
    int breakMinutes = 0;

    bool Sectioned() const { return sections > 0; }
    int SectionLength() const { return Sectioned() ? positions / sections : positions; }
    bool operator==(const ExamShape&) const = default;
};

ExamShape ExamShapeForFlags(std::uint8_t flags);

// The stated shape when the package has one, otherwise the shape of its flags.
ExamShape ExamShapeOf(const PackageHeader& header);

// The positions of a test of `examPositions` that a classroom exam's RESULT.DAT records: the
// first ones, as many as its answer words hold (RecordedPositions). Its percentage still counts
// every position of the test, an unanswered one as wrong.
int ResultPositions(int examPositions);

} // namespace formats
