#pragma once

#include "csvwriter.h"
#include "table.h"

#include <string>
#include <vector>

namespace vysledky {

// Write the tables to the output the user named, through WriteOutputFile: `-`, a device or a
// FIFO is written through, and a file is replaced only once it is complete, a link planted at
// its name replaced, never followed. Failures throw IoError or ExportError naming the output.
void ExportCsv(const std::string& target, const Table& table, const CsvDialect& dialect = {});
void ExportXlsx(const std::string& target, const std::vector<Table>& tables);

} // namespace vysledky
