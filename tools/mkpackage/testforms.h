#pragma once

#include "bankproblems.h"
#include "packagewriter.h"
#include "recordplaces.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mkpackage {

// The names a bank gives the package flags.
constexpr std::array<std::pair<const char*, std::uint8_t>, 4> FlagNames = {
    {{"shortTest", formats::pfShortTest},
     {"domainAreas", formats::pfDomainAreas},
     {"phaseAreas", formats::pfPhaseAreas},
     {"classExam", formats::pfClassExam}}};

// The positions a test of this package runs (formats::ExamShapeOf: its stated exam shape, or
// else its flags), so every form must have exactly this many.
int PositionsPerForm(const formats::PackageHeader& header);
// "a classroom exam (shortTest, classExam) has 50 positions", for messages.
QString DescribePositions(const formats::PackageHeader& header);

// Refuses positions that point at an empty record: the runner would show the texts of the
// record read before it.
void CheckFormPositions(const formats::PackageContents& contents, BankProblems& problems);

// Warns about areas of questions that the report of a test with these flags names not or
// leaves out (TEST.DAT of the test runner): domains name areas 1 to 3, phases 1 to 6.
void WarnAboutUnreportedAreas(std::uint8_t flags, const std::vector<formats::DataRecord>& records,
                              const RecordPlaces& places, BankProblems& problems);

// Per-area counts and the spread of the correct answer over the four slots of the first
// `positions` positions, e.g. "area 1: 17, area 2: 17; correct answer in slot 1: 43, 2: 43, …".
std::string DescribeForm(const formats::TestForm& form, int positions,
                         const std::vector<formats::DataRecord>& records);

} // namespace mkpackage
