#pragma once

#include "reportreader.h"

#include <QString>
#include <QStringList>

namespace testrunner {

// The pass line drawn over the attempts: the threshold of the ordinary tests.
int ProgressPassLine();

// The area by its kind and name, with its number where the name tells it:
// "Kapitola 5 (oblast 3)", "Fáze Initiation (oblast 1)", "Doména (bez názvu 2)".
QString AreaLabel(const AreaScore& area);
// The short name of a table column: "5", "Planning", "(bez názvu 1)".
QString AreaColumn(const AreaScore& area);
// A line from the file as it can be shown: a long one by its head and its length in bytes.
QString ReadableLine(const std::string& text, std::uint64_t length);
// 2026-12-15, or the text as written with "?" when it is no date.
QString AttemptDate(const Attempt& attempt);
// The number of the history's attempt `index` among all reports of the file.
std::uint64_t AttemptNumber(const ReportHistory& history, std::size_t index);
// How many reports the file holds, and how many older ones were left out.
QString ReportsLine(const ReportHistory& history, const QString& fileName);

// The weakest areas of the latest attempt with their change, a heading line first; empty when
// no attempt has areas.
QStringList WeakAreaLines(const ReportHistory& history);
// The trend of the average, or empty with fewer than two attempts.
QString TrendText(const ReportHistory& history);
// What the reader could not take, a heading line first, the first twenty lines and how many
// more; empty when it took everything.
QStringList UnreadLines(const ReportHistory& history);

// The attempts as a text table, one row per attempt, one column per area, then the pass line,
// the trend, the weakest areas and the unread lines: what the progress window shows.
QString ProgressTable(const ReportHistory& history, const QString& fileName);

} // namespace testrunner
