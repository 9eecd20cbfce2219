#pragma once

#include "packagewriter.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace mkpackage {

// A JSON bank that builds `contents` again: the settings, every form with the positions its
// flags give, and every record (empty ones too). With `recordsFrom`, the bank names that table
// in place of its own records. Texts must be UTF-8.
QByteArray WriteBankJson(const formats::PackageContents& contents, const QString& recordsFrom = {});

// The records as a table for a spreadsheet: UTF-8 with a byte-order mark, semicolons between
// cells, CR LF between rows, every text quoted, an empty record as area 0 with empty cells, and
// an apostrophe before a text a spreadsheet would run as a formula (ReadCsvRecords drops it).
QByteArray WriteCsvRecords(const std::vector<formats::DataRecord>& records);

} // namespace mkpackage
