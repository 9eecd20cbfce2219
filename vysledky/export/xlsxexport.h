#pragma once

#include "table.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vysledky {

class ExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One sheet per table: a bold header row with filters, numbers as numbers with their decimals.
// Throws ExportError when the workbook cannot be written.
void WriteXlsx(const std::string& path, const std::vector<Table>& tables);

} // namespace vysledky
