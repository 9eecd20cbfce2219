#pragma once

#include "table.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vysledky {

// Writes to standard output for "-", else replaces the file only once it is complete.
// Failures throw std::runtime_error naming the file.
void WriteOut(const QString& target, const QByteArray& bytes);
void ExportCsv(const QString& target, const Table& table);
void ExportXlsx(const QString& target, const std::vector<Table>& tables);

} // namespace vysledky
