#pragma once

#include "table.h"

#include <ostream>
#include <string>

namespace vysledky {

// RFC 4180: fields with a comma, a quote or a line break in double quotes, quotes doubled,
// CR LF after every record, UTF-8 as the texts are.
void WriteCsv(std::ostream& out, const Table& table);
std::string CsvField(const std::string& text);

} // namespace vysledky
