#pragma once

#include "bank.h"
#include "bankproblems.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace mkpackage {

// Reads a bank file together with the file its "recordsFrom" names, relative to the bank's
// folder: a table when the name ends in .csv, another JSON bank otherwise. Problems found in
// the records file are recorded with its name; `problems` is meant to carry the bank's.
// A bank file that cannot be read throws BankError.
QuestionBank LoadQuestionBank(const QString& path, BankProblems& problems);
// The same for a bank given as text, whose "recordsFrom" is looked up in `folder`.
QuestionBank LoadQuestionBank(const QByteArray& json, const QString& folder,
                              BankProblems& problems);

// Records of the given CSV or JSON file, as "recordsFrom" reads them.
Records LoadRecords(const QString& path, BankProblems& problems);

struct PictureCheck {
    int named = 0;
    int missing = 0;
    QStringList found; // the paths of the pictures there are
};

// Warns about every picture that is not a file in `folder` (beside the bank unless told
// otherwise): the package may be meant for another folder, but more likely the name is wrong or
// the file was not copied.
PictureCheck CheckPictures(const std::vector<formats::DataRecord>& records,
                           const RecordPlaces& places, const QString& folder,
                           BankProblems& problems);

} // namespace mkpackage
