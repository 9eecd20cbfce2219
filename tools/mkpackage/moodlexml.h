#pragma once

#include "bankproblems.h"
#include "packagewriter.h"
#include "recordplaces.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace mkpackage {

// A picture a question bank carries inside (Moodle's base64 <file>), to be written beside the
// package under the name the record gives it.
struct EmbeddedPicture {
    QString name;
    QByteArray bytes;
};

// The records of a question bank of another program, with what it carries beside them.
struct ForeignBank {
    Records records;
    // The settings of a package (a JSON bank without its records) that a bank written by
    // mkpackage keeps where that program ignores it; empty for any other bank.
    QByteArray settings;
    std::vector<EmbeddedPicture> pictures;
};

// The area of a category by the teacher's mapping (its last part as the key), else by the first
// number in its last part; 0 when neither gives one from 1 to 10.
using AreaMapping = QMap<QString, int>;
int AreaOfCategory(const QString& category, const AreaMapping& mapping);

// What a question of such a bank must be to become a record, each fault an error at `place` in
// one wording for every bank: a question of another type, and one without four answers, without
// exactly one correct answer (or with partly scored ones) or without an area.
// Adds a question's record and its name, warning of the formatting lost (`lost`, the kinds) and
// checking its texts as any record's.
void AddQuestionRecord(ForeignBank& bank, std::vector<QString>& names, formats::DataRecord record,
                       const QString& place, const QStringList& lost, BankProblems& problems);
void RefuseQuestionType(BankProblems& problems, const Place& place, const QString& type);
void CheckQuestionFits(BankProblems& problems, const Place& place, std::size_t answers,
                       long long correct, long long partial, bool singleChoice, int area,
                       const QString& category, long long categoryLine);

// Reads the multiple-choice questions of a Moodle XML file, one record each: the question text,
// the answer of fraction 100 first and the others in their order, each answer's feedback as its
// reason, the general feedback as the explanation, the area from the category, the picture of
// the question text. Every question that does not fit is an error naming it and its line; lost
// formatting is a warning. A document type, nesting deeper than a question needs, or a file over
// the size of a bank is refused without being expanded.
ForeignBank ReadMoodleXml(const QByteArray& xml, const AreaMapping& areas, BankProblems& problems);

// The contents of a package as Moodle XML: a category per run of records of one area, one
// multichoice question per record that is not empty, texts as HTML that reads back the same, and
// the pictures found in `pictures` embedded; the settings, the forms and the places of the empty
// records go into the top category's info, so that ReadMoodleXml builds the same package. Names
// the pictures that are not there in `missing`.
QByteArray WriteMoodleXml(const formats::PackageContents& contents, const QString& pictures,
                          QStringList& missing);

} // namespace mkpackage
