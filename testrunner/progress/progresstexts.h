#pragma once

#include "reportreader.h"

#include <QString>
#include <QStringList>

namespace testrunner {

// The pass line drawn over the attempts: the threshold of the ordinary tests.
int ProgressPassLine();

// The area as the report names it, with its number where the name tells it:
// "Kapitola 5 (oblast 3)".
QString AreaLabel(const AreaScore& area);
// The short name of a table column: "5", "Planning", "(bez názvu)".
QString AreaColumn(const AreaScore& area);
// 2026-12-15, or the text as written with "?" when it is no date.
QString AttemptDate(const Attempt& attempt);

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
