/*
 * Turns a report history into the localized texts of the progress views: the plain-text table
 * printed for --progress, and the lines the window reuses, such as area labels, dates, the trend,
 * the weakest areas and the unread lines. Figures come from the summary functions and pass through
 * localized(), so every text follows the language selected before the call. Text taken from the
 * file, such as area names, dates and unread lines, goes through TerminalSafe before it is shown.
 */
#include "progresstexts.h"

#include "examshape.h"
#include "progresssummary.h"
#include "session.h"
#include "terminaltext.h"
#include "texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace testrunner {

namespace {

// At most this many unread lines are listed; the rest are only counted.
constexpr std::size_t UnreadLinesShown = 20;

// The word of the report line before an area, or what names its kind when the tables do.
QString kindWord(AreaKind kind) {
    switch (kind) {
    case AreaKind::Phase:
        return localized(Text::progressPhase);
    case AreaKind::Domain:
        return localized(Text::progressDomain);
    case AreaKind::Chapter:
    case AreaKind::Unknown:
        break;
    }
    // Chapter and Unknown share one word, trimmed of the spaces around it.
    return localized(Text::text15).trimmed();
}

// Lines longer than this are shown by their head and their length.
constexpr qsizetype LongLine = 80;
constexpr qsizetype LongLineHead = 60;

QString signedPoints(int points) {
    // Positive changes get a plus, negative ones carry their own minus, and 0 stays bare: +5, -3,
    // 0.
    return (points > 0 ? "+" : "") + QString::number(points);
}

QString paddedLeft(const QString& text, int width) {
    return text.rightJustified(width);
}

} // namespace

int ProgressPassLine() {
    // The pass threshold of the exam shape with no flags set.
    return formats::ExamShapeForFlags(0).passThreshold;
}

QString AreaLabel(const AreaScore& area) {
    QString label = kindWord(area.kind) + " " + AreaColumn(area);
    if (area.area != 0) {
        label += " (" + localized(Text::progressAreaNumber).arg(area.area) + ")";
    }
    return label;
}

QString AreaColumn(const AreaScore& area) {
    if (!area.name.empty()) {
        return QString::fromStdString(TerminalSafe(area.name));
    }
    return area.unnamed == 0 ? localized(Text::progressUnnamed)
                             : localized(Text::progressUnnamedNth).arg(area.unnamed);
}

// The file's control characters are shown escaped, as on the terminal: as boxes they hide what
// the line holds.
QString ReadableLine(const std::string& text, std::uint64_t length) {
    const QString decoded = QString::fromStdString(TerminalSafe(text));
    // length is the line's length in the file, so a line kept only in part is shown by its head
    // even when what was kept is short; the limit applies to the escaped text, as it will be
    // shown.
    if (length == text.size() && decoded.size() <= LongLine) {
        return decoded;
    }
    return localized(Text::progressLongLine).arg(decoded.left(LongLineHead)).arg(length);
}

QString AttemptDate(const Attempt& attempt) {
    if (!attempt.date) {
        // A date that could not be parsed is still shown as written, marked with a question mark.
        return ReadableLine(attempt.dateText, attempt.dateText.size()) + " ?";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(attempt.date->year()),
                  static_cast<unsigned>(attempt.date->month()),
                  static_cast<unsigned>(attempt.date->day()));
    return text;
}

std::uint64_t AttemptNumber(const ReportHistory& history, std::size_t index) {
    // Skipped reports are the oldest, so with 5 skipped the first kept attempt, index 0, is number
    // 6.
    return history.skippedReports + index + 1;
}

QString ReportsLine(const ReportHistory& history, const QString& fileName) {
    if (history.skippedReports == 0) {
        return localized(Text::progressReports).arg(fileName).arg(history.attempts.size());
    }
    return localized(Text::progressReportsSkipped)
        .arg(fileName)
        .arg(history.skippedReports + history.attempts.size())
        .arg(history.attempts.size())
        .arg(history.skippedReports);
}

QStringList WeakAreaLines(const ReportHistory& history) {
    const auto latest = LatestScored(history);
    if (!latest) {
        return {};
    }
    QStringList lines{localized(Text::progressWeakest).arg(AttemptDate(history.attempts[*latest]))};
    for (const WeakArea& weak : WeakestAreas(history, WeakAreasShown)) {
        const QString change = weak.change
                                   ? localized(Text::progressChange).arg(signedPoints(*weak.change))
                                   : localized(Text::progressNotBefore);
        lines << QString("%1: %2 % (%3)")
                     .arg(AreaLabel(weak.score))
                     .arg(weak.score.percent)
                     .arg(change);
    }
    return lines;
}

QString TrendText(const ReportHistory& history) {
    const auto trend = AverageTrend(history);
    if (!trend) {
        return {};
    }
    // A slope that rounds to nothing is 0.0, without a sign.
    const double tenths = std::round(trend->slope * 10) / 10 + 0.0;
    const QString slope = QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1);
    return localized(Text::progressTrendLine).arg(tenths > 0 ? "+" + slope : slope);
}

QStringList UnreadLines(const ReportHistory& history) {
    // The first of them in the whole file, skipped reports and kept ones alike, then the count
    // of the rest.
    const std::uint64_t total = history.unreadCount;
    if (total == 0) {
        return {};
    }
    QStringList lines{localized(history.skippedReports == 0 ? Text::progressUnreadLines
                                                            : Text::progressUnreadLinesWhole)};
    for (std::size_t i = 0; i < history.unreadLines.size() && i < UnreadLinesShown; ++i) {
        const ReportLine& line = history.unreadLines[i];
        lines << localized(line.date ? Text::progressUnreadDate : Text::progressUnreadLine)
                     .arg(line.number)
                     .arg(ReadableLine(line.text, line.length));
    }
    // The heading does not count: with 25 unread lines and 20 listed, the last line says 5 more.
    const std::uint64_t shown = static_cast<std::uint64_t>(lines.size() - 1);
    if (total > shown) {
        lines << localized(Text::progressMoreUnread).arg(total - shown);
    }
    return lines;
}

QString ProgressTable(const ReportHistory& history, const QString& fileName) {
    QStringList out;
    out << ReportsLine(history, fileName);
    if (history.attempts.empty()) {
        // Without attempts the reports line gives way to the no-reports text and no table is
        // drawn, though the unread lines still follow.
        out.last() = localized(Text::progressNoReports).arg(fileName);
    } else {
        const auto areas = AreasOf(history);
        QStringList header{localized(Text::progressAttempt), localized(Text::progressDate)};
        for (const AreaScore& area : areas) {
            header << AreaColumn(area);
        }
        header << localized(Text::progressAverage);
        QList<QStringList> rows;
        for (std::size_t i = 0; i < history.attempts.size(); ++i) {
            const Attempt& attempt = history.attempts[i];
            // The first two cells are the attempt's number in the whole file and its date; an area
            // the attempt lacks shows as a dash.
            QStringList row{QString::number(AttemptNumber(history, i)), AttemptDate(attempt)};
            for (const AreaScore& area : areas) {
                const auto percent = PercentOf(attempt, area);
                row << (percent ? QString::number(*percent) : "-");
            }
            const auto average = AveragePercent(attempt);
            row << (average ? QString::number(*average) : "-");
            rows << row;
        }
        QList<int> widths;
        for (const QString& title : header) {
            // Each column is at least three wide, enough for a percentage of 100.
            widths << std::max<qsizetype>(title.size(), 3);
        }
        for (const QStringList& row : rows) {
            for (int c = 0; c < row.size(); ++c) {
                widths[c] = std::max<int>(widths[c], row[c].size());
            }
        }
        const auto line = [&widths](const QStringList& cells) {
            QStringList padded;
            for (int c = 0; c < cells.size(); ++c) {
                // The date is text and reads from the left; the figures line up on the right.
                padded << (c == 1 ? cells[c].leftJustified(widths[c])
                                  : paddedLeft(cells[c], widths[c]));
            }
            QString joined = padded.join("  ");
            // Trailing padding is trimmed so no printed line ends in spaces.
            while (joined.endsWith(' ')) {
                joined.chop(1);
            }
            return joined;
        };
        out << "" << line(header);
        for (const QStringList& row : rows) {
            out << line(row);
        }
        out << "" << localized(Text::progressPassLine).arg(ProgressPassLine());
        if (const QString trend = TrendText(history); !trend.isEmpty()) {
            out << trend;
        }
        if (const QStringList weak = WeakAreaLines(history); !weak.isEmpty()) {
            out << "" << weak.first();
            for (const QString& entry : weak.mid(1)) {
                out << "  " + entry;
            }
        }
    }
    if (const QStringList unread = UnreadLines(history); !unread.isEmpty()) {
        out << "" << unread.first();
        for (const QString& entry : unread.mid(1)) {
            out << "  " + entry;
        }
    }
    // The text ends with a line end, which PrintProgress removes before printing it line by line.
    return out.join("\n") + "\n";
}

} // namespace testrunner
