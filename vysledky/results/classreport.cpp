/*
 * Evaluates stored results and groups them for item analysis. EvaluateStudents checks each result
 * against the given package's rule when the package is for it, else against the rule stored with
 * it. It then identifies the test form and attaches warnings that WarningsAmong finds by comparing
 * every result with all the others. AnalyseClass drops flagged rows, groups the rest by package
 * file name, title, form and answer-key digits, and runs AnalyseItems per group. The result is one
 * ItemRow per position, ordered by that group key.
 */
#include "classreport.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

namespace vysledky {

namespace {

// File name, title, form (INT_MAX: none), answer keys.
using GroupKey = std::tuple<std::string, std::string, int, std::string>;

// One digit per evaluated position, '1' plus the key: keys 0, 2, 1 give "132".
std::string keyDigits(const StudentRow& row) {
    std::string keys;
    for (int p = 0; p < row.evaluation.positions; ++p) {
        keys += static_cast<char>('1' + row.stored.file.Key(p));
    }
    return keys;
}

// Right flags and chosen answers, one entry each per evaluated position, in position order.
AnsweredTest answered(const StudentRow& row) {
    AnsweredTest test;
    for (int p = 0; p < row.evaluation.positions; ++p) {
        test.right.push_back(row.stored.file.Right(p));
        test.chosen.push_back(row.stored.file.ChosenAnswer(p));
    }
    return test;
}

// At most three names are kept per list, while the counts go on: 5 matches keep 3 names and count
// 5.
constexpr std::size_t NamedSameAnswers = 3;

using AnswersKey =
    std::tuple<std::string, std::string, formats::AnswerMasks>;       // file name, title, words
using StudentKey = std::tuple<std::string, std::string, std::string>; // student, file name, title

// Same package file name, title and every answer word: results that gave the same answers at each
// position.
AnswersKey answersKey(const StoredResult& result) {
    return {result.file.packageFileName, result.file.title, result.file.masks};
}

StudentKey studentKey(const StoredResult& result) {
    return {result.student, result.file.packageFileName, result.file.title};
}

} // namespace

std::vector<Warnings> WarningsAmong(const std::vector<const StoredResult*>& subjects,
                                    const std::vector<const StoredResult*>& pool) {
    std::map<AnswersKey, std::set<std::string>> studentsByAnswers;
    std::map<std::string, std::set<std::string>> studentsByDigest;
    std::map<StudentKey, std::set<long long>> resultsByStudent;
    for (const StoredResult* result : pool) {
        studentsByAnswers[answersKey(*result)].insert(result->student);
        // Results without a digest are never taken as identical files.
        if (!result->digest.empty()) {
            studentsByDigest[result->digest].insert(result->student);
        }
        // A set of ids, so a result present twice in the pool counts once.
        resultsByStudent[studentKey(*result)].insert(result->id);
    }
    const auto name = [](std::vector<std::string>& names, int& count, const std::string& student) {
        if (names.size() < NamedSameAnswers) {
            names.push_back(student);
        }
        ++count;
    };
    std::vector<Warnings> warnings(subjects.size());
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        const StoredResult& subject = *subjects[i];
        Warnings& found = warnings[i];
        const std::set<std::string> noOne;
        // A subject without a digest, or with one no pool result shares, has no identical files;
        // all of its matches count as same answers.
        const auto identical = studentsByDigest.find(subject.digest);
        const std::set<std::string>& sameFile =
            subject.digest.empty() || identical == studentsByDigest.end() ? noOne
                                                                          : identical->second;
        // Walks students, not results, so a student with several matching results counts once. The
        // subject's own name is skipped. A subject missing from the pool gets an empty set here
        // and no matches.
        for (const std::string& student : studentsByAnswers[answersKey(subject)]) {
            if (student == subject.student) {
                continue;
            }
            // Each other student lands in exactly one of the two lists, identical first.
            if (sameFile.contains(student)) {
                name(found.identicalTo, found.identical, student);
            } else {
                name(found.sameAnswersAs, found.sameAnswers, student);
            }
        }
        std::set<long long>& results = resultsByStudent[studentKey(subject)];
        // Adding the subject's own id makes the count include it even when it is not in the pool:
        // two ids of the same student, package and title give 2.
        results.insert(subject.id);
        found.resultsOfStudent = static_cast<int>(results.size());
    }
    return warnings;
}

std::vector<StudentRow> EvaluateStudents(const std::vector<StoredResult>& results,
                                         const PackageInfo* package, PackageScope scope) {
    std::vector<StudentRow> rows;
    rows.reserve(results.size());
    for (const StoredResult& stored : results) {
        StudentRow row{stored, stored.rule, {}, std::nullopt, {}};
        const bool held = package && package->Holds(stored.file);
        // A result is checked against the package when the package holds it, or nearly holds it,
        // or when the scope is Every.
        const bool checked =
            held ||
            (package && (scope == PackageScope::Every || package->NearlyHolds(stored.file)));
        if (checked) {
            // The package's rule replaces the one stored with the result for every checked result.
            row.rule = package->rule;
        }
        row.evaluation = Evaluate(stored.file, row.rule);
        if (checked && !held) {
            // Checked without being held: evaluated by this package although it records another
            // one.
            row.evaluation.issues.push_back({IssueKind::OtherPackage});
        }
        if (checked) {
            row.form = IdentifyForm(*package, stored.file, row.evaluation.positions);
            // The form is looked up only for checked results; a result whose keys fit no form is
            // flagged.
            if (row.form->kind == FormMatch::NoForm) {
                row.evaluation.issues.push_back({IssueKind::NoMatchingForm});
            }
        }
        rows.push_back(std::move(row));
    }
    std::vector<const StoredResult*> all;
    all.reserve(results.size());
    for (const StoredResult& stored : results) {
        // Pointers into results, which outlive the call to WarningsAmong.
        all.push_back(&stored);
    }
    // Subjects and pool are the same list, so warnings[i] belongs to results[i], and rows were
    // built in that same order.
    std::vector<Warnings> warnings = WarningsAmong(all, all);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].warnings = std::move(warnings[i]);
    }
    return rows;
}

std::vector<ItemRow> AnalyseClass(const std::vector<StudentRow>& students,
                                  const PackageInfo* package) {
    std::map<GroupKey, std::vector<AnsweredTest>> groups;
    for (const StudentRow& row : students) {
        if (row.evaluation.Flagged()) {
            continue;
        }
        // INT_MAX stands for no single form. Such results are still split by their key digits, so
        // different questions are not pooled.
        const int form =
            row.form && row.form->kind == FormMatch::OneForm ? row.form->form : INT_MAX;
        // Map order makes the items come out sorted by file name, title, form and keys.
        groups[{row.stored.file.packageFileName, row.stored.file.title, form, keyDigits(row)}]
            .push_back(answered(row));
    }
    std::vector<ItemRow> items;
    for (const auto& [key, tests] : groups) {
        const auto& [fileName, title, form, keys] = key;
        std::vector<const AnsweredTest*> members;
        std::size_t positions = 0;
        for (const AnsweredTest& test : tests) {
            members.push_back(&test);
            positions = std::max(positions, test.right.size());
        }
        const auto statistics = AnalyseItems(members, static_cast<int>(positions));
        for (std::size_t p = 0; p < statistics.size(); ++p) {
            ItemRow item{fileName,      title,  std::nullopt, keys, static_cast<int>(p),
                         statistics[p], nullptr};
            // Only with an identified form do items get the form and the question record for their
            // position.
            if (form != INT_MAX) {
                item.form = form;
                item.record = package->Record(form, item.position);
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

} // namespace vysledky
