#pragma once

#include "bankproblems.h"
#include "packagewriter.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace mkpackage {

// The columns of a records table, in the template's order; answer1 is the correct answer.
constexpr std::array<const char*, 12> CsvColumns = {
    "area",    "question", "answer1", "answer2", "answer3",     "answer4",
    "reason1", "reason2",  "reason3", "reason4", "explanation", "picture"};

// Reads the records of a table saved by a spreadsheet as CSV: a header row naming the columns
// (in any order), then one record per row; a row with area 0 and no texts is an empty record.
// UTF-8 with or without a byte-order mark, or Windows-1250; comma or semicolon between cells,
// quoting as RFC 4180 has it. Every problem names its row and column.
std::vector<DataRecord> ReadCsvRecords(const QByteArray& bytes, BankProblems& problems);

} // namespace mkpackage
