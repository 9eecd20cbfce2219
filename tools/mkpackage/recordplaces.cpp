/*
 * Maps a record's field numbers onto its texts and each record or field onto the place its author
 * sees, and refuses records whose texts cannot stand. RecordPlaces is built by one of three
 * factories, one per kind of bank, each setting only its own members, and of() chooses its wording
 * by the flags that factory set. CheckRecordTexts gets the place of each field through a callback.
 */
#include "recordplaces.h"

#include "texts.h"

#include <QByteArray>

#include <algorithm>

namespace mkpackage {

namespace {

// Space and the bytes tab through carriage return (9 to 13) count as whitespace. An empty text is
// blank too, since all_of holds on no characters.
bool blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

// Fields 2 to 5 are Answers[0..3], 6 to 9 are Reasons[0..3], 1 is the question and 11 the picture.
// Every other number falls through to Explanation: 10, and also 0 or anything above 11. E.g. field
// 7 gives Reasons[1].
const std::string& FieldText(const formats::DataRecord& record, std::size_t field) {
    if (field >= FirstAnswerField && field < FirstAnswerField + 4) {
        return record.Answers[field - FirstAnswerField];
    }
    if (field >= FirstAnswerField + 4 && field < FirstAnswerField + 8) {
        return record.Reasons[field - FirstAnswerField - 4];
    }
    return field == QuestionField  ? record.Question
           : field == PictureField ? record.PictureFile
                                   : record.Explanation;
}

// The mutable overload reuses the const one; casting the constness away holds because the record
// passed in is itself mutable.
std::string& FieldText(formats::DataRecord& record, std::size_t field) {
    return const_cast<std::string&>(
        FieldText(static_cast<const formats::DataRecord&>(record), field));
}

RecordPlaces RecordPlaces::InJson(const QString& file, const QString& list) {
    RecordPlaces places;
    places.file_ = file;
    places.list_ = list;
    return places;
}

RecordPlaces RecordPlaces::InTable(const QString& file, std::vector<int> rows,
                                   const std::array<std::size_t, CsvColumns.size()>& columns) {
    RecordPlaces places;
    places.file_ = file;
    places.table_ = true;
    places.rows_ = std::move(rows);
    places.columns_ = columns;
    return places;
}

// table_ is set here too, so problems() hands BankProblems the table mode for a question bank.
RecordPlaces RecordPlaces::InQuestions(const QString& file, std::vector<QString> names) {
    RecordPlaces places;
    places.file_ = file;
    places.questions_ = true;
    places.table_ = true;
    places.names_ = std::move(names);
    return places;
}

// Question names come first, then rows. A record past the names or rows gets an empty name or row
// 0, and a JSON record reads e.g. "records[3]".
QString RecordPlaces::of(std::size_t record) const {
    if (questions_) {
        return record < names_.size() ? names_[record] : QString();
    }
    if (table_) {
        return RowPlace(record < rows_.size() ? rows_[record] : 0);
    }
    return QString("%1[%2]").arg(list_).arg(record);
}

// In a JSON bank, answer and reason fields become indices. Field 7 gives (7-2)%4 = 1 and, being at
// or past FirstAnswerField+4, "reasons[1]", so the place reads "records[3].reasons[1]". Other
// fields keep their column name, e.g. "records[3].explanation".
QString RecordPlaces::of(std::size_t record, std::size_t field) const {
    if (table_) {
        return CellPlace(record < rows_.size() ? rows_[record] : 0, columns_[field],
                         CsvColumns[field]);
    }
    QString name = CsvColumns[field];
    if (questions_) {
        return Filled("%1, %2", {of(record), name});
    }
    if (field >= FirstAnswerField && field < FirstAnswerField + 8) {
        const std::size_t index = (field - FirstAnswerField) % 4;
        name = QString(field < FirstAnswerField + 4 ? "answers[%1]" : "reasons[%1]").arg(index);
    }
    return of(record) + "." + name;
}

void CheckRecordTexts(const formats::DataRecord& record,
                      const std::function<QString(std::size_t field)>& placeOf,
                      BankProblems& problems) {
    // A record of area 0 counts as empty and is not checked at all.
    if (record.Area == 0) {
        return;
    }
    // Starts at QuestionField because field 0 is the area, which has no text.
    for (std::size_t field = QuestionField; field < CsvColumns.size(); ++field) {
        const std::string& text = FieldText(record, field);
        if (text.find('\0') != std::string::npos) {
            problems.error(placeOf(field),
                           mkpackage::Texts::tr("obsahuje bajt NUL (\\0), který do textu "
                                                "nepatří"));
        } else if (field < FirstAnswerField + 4 && blank(text)) {
            // Only the question and the four answers (fields 1 to 5) must not be blank; reasons,
            // explanation and picture may be. A NUL is tested first, so a field gets at most one
            // error.
            problems.error(placeOf(field), field == QuestionField
                                               ? mkpackage::Texts::tr("otázka je prázdná")
                                               : mkpackage::Texts::tr(
                                                     "odpověď je prázdná; otázka potřebuje všechny "
                                                     "čtyři odpovědi"));
        }
    }
}

} // namespace mkpackage
