#pragma once

#include "evaluation.h"
#include "itemanalysis.h"
#include "packageinfo.h"
#include "resultdecoder.h"

#include <optional>
#include <string>
#include <vector>

namespace vysledky {

// One result as the gradebook keeps it.
struct StoredResult {
    long long id = 0;
    std::string student;
    std::string source; // the path it was imported from
    ResultFile file;
    ExamRule rule; // known when it was imported
    std::string importedAt;
};

struct StudentRow {
    StoredResult stored;
    ExamRule rule;
    Evaluation evaluation;
    std::optional<FormMatch> form; // when the package given holds this result

    bool Passed() const { return stored.file.passedByte != 0; }
};

// Evaluates each result: by the package given when it holds the result (with its test form),
// else by the rule stored with it. A result of the package whose answer keys fit none of its
// forms cannot come from the runner and is flagged.
std::vector<StudentRow> EvaluateStudents(const std::vector<StoredResult>& results,
                                         const PackageInfo* package);

struct ItemRow {
    std::string packageFileName;
    std::string title;
    std::optional<int> form; // the identified test form, with the package given
    // The answer keys the group's results share, one digit 1 to 4 per position: the display slot
    // of the correct answer. Results of one form share them, so they tell the forms apart
    // without the package.
    std::string keys;
    int position = 0; // from 0
    ItemStatistics statistics;
    const DataRecord* record = nullptr; // the question, with the package and a form
};

// Item statistics per package (file name and title), test form and position over the results
// that are not flagged. Results are grouped by their answer keys as well, so that the different
// questions of different forms are never pooled, with or without the package.
std::vector<ItemRow> AnalyseClass(const std::vector<StudentRow>& students,
                                  const PackageInfo* package);

} // namespace vysledky
