#pragma once

#include "bankproblems.h"
#include "packagewriter.h"
#include "recordplaces.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <vector>

namespace mkpackage {

constexpr int MaxRecords = formats::MaxRecords;

// The contents of a package with the places its records come from, and the file of records the
// bank names, if any.
struct QuestionBank : formats::PackageContents {
    RecordPlaces places;
    QString recordsFile;
};

// Reads the records of the file a bank names in "recordsFrom" (a CSV table or another JSON
// bank); its problems are recorded with that file's name.
using RecordsLoader = std::function<Records(const QString& name, BankProblems& problems)>;

// Reads a JSON question bank into the contents of a package (see README.md for the format),
// recording every problem with its place. Without a loader, "recordsFrom" is an error.
QuestionBank ParseQuestionBank(const QByteArray& json, BankProblems& problems,
                               const RecordsLoader& loadRecords = {});
// The same, throwing BankError with every problem when there is one.
QuestionBank ParseQuestionBank(const QByteArray& json);

// The "records" list of a JSON bank; `place` names it in problems.
std::vector<formats::DataRecord> ParseRecordList(const QJsonValue& value, const QString& place,
                                                 BankProblems& problems);

// A package title: at most 60 bytes, not blank, without a NUL byte; problems at `place`.
void CheckTitle(const std::string& title, const QString& place, BankProblems& problems);

} // namespace mkpackage
