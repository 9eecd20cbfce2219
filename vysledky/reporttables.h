#pragma once

#include "classreport.h"
#include "table.h"

namespace vysledky {

// The exported tables: fixed names and columns for scripts, whatever the language, and beside
// them the sheet and column titles a workbook shows, in the language of the user.
Table StudentsTable(const std::vector<StudentRow>& students);
Table ItemsTable(const std::vector<ItemRow>& items, bool withPackage);

} // namespace vysledky
