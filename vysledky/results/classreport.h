#pragma once

#include "evaluation.h"
#include "itemanalysis.h"
#include "packageinfo.h"
#include "resultfile.h"

#include <optional>
#include <string>
#include <vector>

namespace vysledky {

// One result as the gradebook keeps it.
struct StoredResult {
    long long id = 0;
    std::string student;
    std::string source; // the path it was imported from
    formats::ResultRecord file;
    ExamRule rule = InferredRule(); // known when it was imported
    std::string importedAt;
    std::string digest; // of the file's bytes
};

// What the teacher should look at although a file adds up: other students who handed in the
// very same file, other students of the same package who gave the same answer words at every
// position (a copied file changed elsewhere), and more than one result of the student for the
// package.
struct Warnings {
    std::vector<std::string> identicalTo;   // the first few of them, by name
    int identical = 0;                      // how many students there are in all
    std::vector<std::string> sameAnswersAs; // the first few of them, by name
    int sameAnswers = 0;                    // how many students there are in all, identical aside
    int resultsOfStudent = 1;

    bool Any() const { return identical > 0 || sameAnswers > 0 || resultsOfStudent > 1; }
};

// The warnings of each subject among `pool`, the results to compare it with (the subjects among
// them; results are told apart by id).
std::vector<Warnings> WarningsAmong(const std::vector<const StoredResult*>& subjects,
                                    const std::vector<const StoredResult*>& pool);

struct StudentRow {
    StoredResult stored;
    ExamRule rule = InferredRule();
    Evaluation evaluation;
    std::optional<FormMatch> form; // when the package given holds this result
    Warnings warnings;             // among the results evaluated together

    bool Passed() const { return stored.file.passedByte != 0; }
};

// Which results the package given is for: those that record it (its title or file name, or
// nearly, which is flagged), or every one, when the results are known to be of the package.
enum class PackageScope { Naming, Every };

// Evaluates each result: by the package given when it is for the result (with its test form),
// else by the rule stored with it. A result of the package whose answer keys fit none of its
// forms cannot come from the runner and is flagged, and so is one that records another package.
std::vector<StudentRow> EvaluateStudents(const std::vector<StoredResult>& results,
                                         const PackageInfo* package,
                                         PackageScope scope = PackageScope::Naming);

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
    const formats::DataRecord* record = nullptr; // the question, with the package and a form
};

// Item statistics per package (file name and title), test form and position over the results
// that are not flagged. Results are grouped by their answer keys as well, so that the different
// questions of different forms are never pooled, with or without the package.
std::vector<ItemRow> AnalyseClass(const std::vector<StudentRow>& students,
                                  const PackageInfo* package);

} // namespace vysledky
