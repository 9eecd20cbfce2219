#pragma once

#include "practiceplan.h"
#include "progresssummary.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace testrunner {

struct PracticeArea {
    int area = 0;
    QString label;     // "Kapitola 5 (oblast 3)"
    int questions = 0; // non-empty records of the area
    bool weak = false; // among the weakest of the latest attempt: chosen to begin with
};

// The areas a package offers for practice, or why it offers none.
struct PracticeOffer {
    QString unavailable; // empty when practice can start
    std::vector<PracticeArea> areas;
};

// The package's areas that have questions, named by its flags' table; those among `weakest`
// are marked.
PracticeOffer MakePracticeOffer(const std::vector<std::uint8_t>& recordAreas, std::uint8_t flags,
                                const std::vector<WeakArea>& weakest);

// What the end of a practice run says: right answers per area.
QString PracticeSummaryText(const PracticePlan& plan,
                            const std::array<std::uint8_t, formats::MaxPositions>& given,
                            std::uint8_t flags);

// The command line of a practice run, for a program started again: a process runs one run.
QStringList PracticeArguments(const std::set<int>& areas, int limit, std::uint8_t scrambleKey,
                              const std::string& packagePath);

} // namespace testrunner
