/*
 * Computes and checks exam shapes. ExamShapeOf uses a package's stated SectionedShape when its
 * header carries one, and otherwise derives positions, minutes and threshold from the flag bits.
 * CheckSectionedShape validates a stated shape field by field in a fixed order. ShapeText and
 * ParseShapeText convert a shape to and from its slash-separated text, and parsing returns only a
 * shape that passes the check.
 */
#include "examshape.h"

#include "package.h"
#include "resultfile.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace formats {

ExamShape ExamShapeForFlags(std::uint8_t flags) {
    const bool classExam = (flags & pfClassExam) != 0;
    if ((flags & pfShortTest) != 0) {
        // A short class exam is 50 positions, 60 minutes and a 50 percent pass mark; a short test
        // without the class flag is 150, 180 and 68.
        return classExam ? ExamShape{50, 60, 50, true} : ExamShape{150, 180, 68, false};
    }
    // The full test is 170 positions and 230 minutes, or 240 with pfPhaseAreas.
    return ExamShape{170, (flags & pfPhaseAreas) != 0 ? 240 : 230, 68, classExam};
}

int ResultPositions(int examPositions) {
    // A negative count gives 0, and a longer test is cut to the recorded maximum.
    return std::clamp(examPositions, 0, RecordedPositions);
}

ExamShape ExamShapeOf(const PackageHeader& header) {
    if (!header.Shape) {
        return ExamShapeForFlags(header.Flags);
    }
    const SectionedShape& stated = *header.Shape;
    return ExamShape{stated.positions,     stated.timeLimitMinutes,
                     stated.passThreshold, header.HasFlag(pfClassExam),
                     stated.sections,      stated.breakMinutes};
}

ShapeProblem CheckSectionedShape(const SectionedShape& shape) {
    // The checks run in this order, and only the first failure is reported.
    if (shape.positions < 1 || shape.positions > MaxPositions) {
        return ShapeProblem::Questions;
    }
    if (shape.timeLimitMinutes < 1 || shape.timeLimitMinutes > MaxShapeMinutes) {
        return ShapeProblem::Minutes;
    }
    // Sections must divide the questions evenly: 180 in 3 sections of 60 passes, 180 in 7 fails. A
    // section count below 1 fails before the modulo could divide by zero.
    if (shape.sections < 1 || shape.positions % shape.sections != 0) {
        return ShapeProblem::SectionsDontAddUp;
    }
    if (shape.breakMinutes < 0 || shape.breakMinutes > MaxBreakMinutes) {
        return ShapeProblem::BreakTooLong;
    }
    if (shape.passThreshold < 1 || shape.passThreshold > 100) {
        return ShapeProblem::Threshold;
    }
    return ShapeProblem::None;
}

std::string ShapeText(const SectionedShape& shape) {
    std::string text =
        std::to_string(shape.positions) + '/' + std::to_string(shape.timeLimitMinutes) + '/' +
        std::to_string(shape.sections) + 'x' + std::to_string(shape.SectionLength()) + '/' +
        std::to_string(shape.breakMinutes);
    // E.g. {180 positions, 230 minutes, 3 sections, 10 break, threshold 68} gives
    // "180/230/3x60/10"; a threshold of 61 appends "/61".
    if (shape.passThreshold != DefaultPassThreshold) {
        text += '/' + std::to_string(shape.passThreshold);
    }
    return text;
}

namespace {

// Splits at every separator; each part must be a plain decimal number of at most four digits.
bool ReadNumbers(std::string_view text, std::vector<int>& numbers) {
    // At most four digits keeps every value far below int overflow. Requiring a leading digit
    // refuses the sign that from_chars would accept.
    while (true) {
        const std::size_t end = text.find_first_of("/x");
        const std::string_view part = text.substr(0, end);
        int value = 0;
        // from_chars takes a minus sign, which the form has not.
        if (part.empty() || part.size() > 4 || part.front() < '0' || part.front() > '9' ||
            std::from_chars(part.data(), part.data() + part.size(), value).ptr !=
                part.data() + part.size()) {
            return false;
        }
        numbers.push_back(value);
        if (end == std::string_view::npos) {
            return true;
        }
        text.remove_prefix(end + 1);
    }
}

} // namespace

ShapeProblem ParseShapeText(std::string_view text, SectionedShape& shape) {
    // The separators must stand where the form says: n/n/nxn/n with an optional /n.
    std::string pattern;
    for (char c : text) {
        if (c == '/' || c == 'x') {
            pattern += c;
        }
    }
    std::vector<int> numbers;
    // The separator pattern is checked first, so numbers has five or six entries when indexed
    // below.
    if ((pattern != "//x/" && pattern != "//x//") || !ReadNumbers(text, numbers)) {
        return ShapeProblem::Syntax;
    }
    SectionedShape read;
    read.positions = numbers[0];
    read.timeLimitMinutes = numbers[1];
    read.sections = numbers[2];
    read.breakMinutes = numbers[4];
    read.passThreshold = numbers.size() > 5 ? numbers[5] : DefaultPassThreshold;
    // Sections times length must equal the questions: "180/230/3x50/10" fails because 3 x 50 is
    // 150.
    if (read.sections < 1 || read.sections * numbers[3] != read.positions) {
        // Only the question and minute checks can fail here, since the other fields keep their
        // defaults. They still come first: "0/230/3x5/10" reports Questions, not
        // SectionsDontAddUp.
        const ShapeProblem earlier = CheckSectionedShape({read.positions, read.timeLimitMinutes});
        return earlier != ShapeProblem::None ? earlier : ShapeProblem::SectionsDontAddUp;
    }
    const ShapeProblem problem = CheckSectionedShape(read);
    if (problem == ShapeProblem::None) {
        // The caller's shape is written only when the whole text is valid.
        shape = read;
    }
    return problem;
}

} // namespace formats
