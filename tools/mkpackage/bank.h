#pragma once

#include "bankproblems.h"
#include "packagewriter.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <vector>

namespace mkpackage {

constexpr int MaxRecords = 9999;

// Reads the records of the file a bank names in "recordsFrom" (a CSV table or another JSON
// bank); its problems are recorded with that file's name.
using RecordsLoader =
    std::function<std::vector<DataRecord>(const QString& name, BankProblems& problems)>;

// Reads a JSON question bank into the contents of a package (see README.md for the format),
// recording every problem with its place. Without a loader, "recordsFrom" is an error.
PackageContents ParseQuestionBank(const QByteArray& json, BankProblems& problems,
                                  const RecordsLoader& loadRecords = {});
// The same, throwing BankError with every problem when there is one.
PackageContents ParseQuestionBank(const QByteArray& json);

// The "records" list of a JSON bank; `place` names it in problems.
std::vector<DataRecord> ParseRecordList(const QJsonValue& value, const QString& place,
                                        BankProblems& problems);

} // namespace mkpackage
