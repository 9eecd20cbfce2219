#pragma once

#include "classreport.h"
#include "exports.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace vysledky {

// A report to hand out, as PDF on A4: a first page with the class's chart and its hard and
// suspicious questions, then a page per student (more when the wrong answers run over) with the
// package, date, result and verdict against the pass line, and, with the package, a bar chart of
// the areas and every question answered wrongly with the answer given and the correct one.
// Texts in the user's language, figures with its decimal point. Draws with the program's chart
// view, so it needs a GUI application.
QByteArray PdfReport(const std::vector<StudentRow>& students, const std::vector<ItemRow>& items,
                     const PackageInfo* package);

// Writes the report to `target` through the programs' one output writer; an output that is one
// of `inputs` is refused before anything is written.
void ExportPdf(const std::string& target, const std::vector<StudentRow>& students,
               const std::vector<ItemRow>& items, const PackageInfo* package,
               const std::vector<ReadFile>& inputs);

} // namespace vysledky
