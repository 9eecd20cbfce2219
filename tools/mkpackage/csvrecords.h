#pragma once

#include "bankproblems.h"
#include "recordplaces.h"

#include <QByteArray>

namespace mkpackage {

// Reads the records of a table saved by a spreadsheet as CSV: a header row naming the columns
// (in any order), then one record per row; a row with area 0 and no texts is an empty record.
// A column whose name starts with # holds notes and is skipped, and so is a column without a
// name that holds nothing. UTF-8 with or without a byte-order mark, or Windows-1250; comma or
// semicolon between cells, quoting as RFC 4180 has it. A text that starts with an apostrophe
// followed by = + - @, a tab, a carriage return or another apostrophe loses the apostrophe, which
// WriteCsvRecords puts there so that no spreadsheet takes the text for a formula. Every problem
// names its row and column as the spreadsheet counts them; `problems` names the table's file.
Records ReadCsvRecords(const QByteArray& bytes, BankProblems& problems);

} // namespace mkpackage
