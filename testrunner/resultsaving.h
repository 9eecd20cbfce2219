#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace testrunner {

// Writes a classroom exam's result file at `path` as ReplaceFile does. When it cannot be written
// (a full disk, a folder in its place), the bytes stay in memory and the student is asked to try
// again or to save them elsewhere, until they are written or the student, warned, gives them up.
// Returns the path they were written to; empty when given up.
std::optional<std::string> SaveResult(QWidget* parent, const QString& caption,
                                      const std::string& path, const std::string& bytes);

} // namespace testrunner
