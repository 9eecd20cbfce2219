#pragma once

#include <cstdint>

namespace formats {

// What a package's flags make of a test: the positions it runs, its time limit and the
// percentage that passes. The runner evaluates by it, the teacher's reader checks results by it
// and mkpackage builds forms of its length.
struct ExamShape {
    int positions;
    int timeLimitMinutes;
    int passThreshold;
    bool classExam; // the class-exam welcome text, and no learning run

    bool operator==(const ExamShape&) const = default;
};

ExamShape ExamShapeForFlags(std::uint8_t flags);

} // namespace formats
