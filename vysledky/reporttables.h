#pragma once

#include "classreport.h"
#include "table.h"

namespace vysledky {

// The exported tables; their columns are fixed for scripts, whatever the language.
Table StudentsTable(const std::vector<StudentRow>& students);
Table ItemsTable(const std::vector<ItemRow>& items, bool withPackage);

} // namespace vysledky
