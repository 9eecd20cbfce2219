#pragma once

#include "bankproblems.h"
#include "package.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace mkpackage {

// The fields of a record in the template's order, which is also the order of a table's columns
// when mkpackage writes one; answer1 is the correct answer.
constexpr std::array<const char*, 12> CsvColumns = {
    "area",    "question", "answer1", "answer2", "answer3",     "answer4",
    "reason1", "reason2",  "reason3", "reason4", "explanation", "picture"};
constexpr std::size_t AreaField = 0;
constexpr std::size_t QuestionField = 1;
constexpr std::size_t FirstAnswerField = 2;
constexpr std::size_t PictureField = 11;

// The text of field 1 to 11 of a record; field 0 is the area.
const std::string& FieldText(const formats::DataRecord& record, std::size_t field);
std::string& FieldText(formats::DataRecord& record, std::size_t field);

// Where the records of a bank stand, so that a problem of a record names the place its author
// sees: `records[3].answers[1]` in a JSON bank, or row and column of a table.
class RecordPlaces {
  public:
    // The records list `list` of a JSON bank in `file` (none for a bank given as text).
    static RecordPlaces InJson(const QString& file, const QString& list = "records");
    // The records of a table: the row of each record and the column of each field.
    static RecordPlaces InTable(const QString& file, std::vector<int> rows,
                                const std::array<std::size_t, CsvColumns.size()>& columns);
    // The questions of a question bank (Moodle XML, GIFT), each named by its name and line.
    static RecordPlaces InQuestions(const QString& file, std::vector<QString> names);

    // An empty list to record the problems of these records in.
    BankProblems problems() const { return BankProblems(file_, table_); }
    const QString& file() const { return file_; }
    QString of(std::size_t record) const;
    QString of(std::size_t record, std::size_t field) const;

  private:
    QString file_;
    bool table_ = false;
    QString list_ = "records";
    std::vector<int> rows_;
    std::vector<QString> names_;
    bool questions_ = false;
    std::array<std::size_t, CsvColumns.size()> columns_{};
};

struct Records {
    std::vector<formats::DataRecord> list;
    RecordPlaces places;
};

// Refuses what a question must not be: without its question or an answer (blank is empty),
// or with a NUL byte in any text (no spreadsheet or editor shows one). `placeOf` names the
// record's field 1 to 11.
void CheckRecordTexts(const formats::DataRecord& record,
                      const std::function<QString(std::size_t field)>& placeOf,
                      BankProblems& problems);

} // namespace mkpackage
