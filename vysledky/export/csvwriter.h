#pragma once

#include "table.h"

#include <ostream>
#include <string>

namespace vysledky {

// How a CSV file is written: RFC 4180 by default (comma, full stop, plain UTF-8), or as a
// spreadsheet with Czech settings reads it (semicolon, decimal comma, UTF-8 marked by a BOM, and
// texts of digits in groups of five, which it cannot take for a number and round).
struct CsvDialect {
    char separator = ',';
    char decimalPoint = '.';
    bool byteOrderMark = false;
    bool groupDigits = false;
};

CsvDialect CzechCsvDialect();

// Fields with the separator, a quote or a line break in double quotes, quotes doubled, CR LF
// after every record. A text that a spreadsheet would take for a formula (it starts with = + - @,
// a tab or a carriage return) is written after an apostrophe, so it stays text.
void WriteCsv(std::ostream& out, const Table& table, const CsvDialect& dialect = {});
std::string CsvField(const std::string& text, char separator = ',');

} // namespace vysledky
