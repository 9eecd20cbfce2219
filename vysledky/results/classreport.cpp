#include "classreport.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

namespace vysledky {

namespace {

// File name, title, form (INT_MAX: none), answer keys.
using GroupKey = std::tuple<std::string, std::string, int, std::string>;

std::string keyDigits(const StudentRow& row) {
    std::string keys;
    for (int p = 0; p < row.evaluation.positions; ++p) {
        keys += static_cast<char>('1' + row.stored.file.Key(p));
    }
    return keys;
}

AnsweredTest answered(const StudentRow& row) {
    AnsweredTest test;
    for (int p = 0; p < row.evaluation.positions; ++p) {
        test.right.push_back(row.stored.file.Right(p));
        test.chosen.push_back(row.stored.file.ChosenAnswer(p));
    }
    return test;
}

} // namespace

std::vector<StudentRow> EvaluateStudents(const std::vector<StoredResult>& results,
                                         const PackageInfo* package) {
    std::vector<StudentRow> rows;
    rows.reserve(results.size());
    for (const StoredResult& stored : results) {
        StudentRow row{stored, stored.rule, {}, std::nullopt};
        const bool held = package && package->Holds(stored.file);
        if (held) {
            row.rule = package->rule;
        }
        row.evaluation = Evaluate(stored.file, row.rule);
        if (held) {
            row.form = IdentifyForm(*package, stored.file, row.evaluation.positions);
            if (row.form->kind == FormMatch::NoForm) {
                row.evaluation.issues.push_back({IssueKind::NoMatchingForm});
            }
        }
        rows.push_back(std::move(row));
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
        const int form =
            row.form && row.form->kind == FormMatch::OneForm ? row.form->form : INT_MAX;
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
