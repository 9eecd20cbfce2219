#include "progresstexts.h"

#include "progresssummary.h"
#include "session.h"
#include "texts.h"

#include <cstdio>

namespace testrunner {

namespace {

constexpr qsizetype UnreadLinesShown = 20;

QString chapterWord() {
    return localized(Text::text15).trimmed();
}

QString signedPoints(int points) {
    return (points > 0 ? "+" : "") + QString::number(points);
}

QString paddedLeft(const QString& text, int width) {
    return text.rightJustified(width);
}

} // namespace

int ProgressPassLine() {
    return PassThreshold(0);
}

QString AreaLabel(const AreaScore& area) {
    QString label = chapterWord() + " " + AreaColumn(area);
    if (area.area != 0) {
        label += " (" + localized(Text::progressAreaNumber).arg(area.area) + ")";
    }
    return label;
}

QString AreaColumn(const AreaScore& area) {
    return area.name.empty() ? localized(Text::progressUnnamed) : QString::fromStdString(area.name);
}

QString AttemptDate(const Attempt& attempt) {
    if (!attempt.date) {
        return QString::fromStdString(attempt.dateText) + " ?";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(attempt.date->year()),
                  static_cast<unsigned>(attempt.date->month()),
                  static_cast<unsigned>(attempt.date->day()));
    return text;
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
    const QString slope = QString::number(trend->slope, 'f', 1);
    return localized(Text::progressTrendLine).arg(trend->slope > 0 ? "+" + slope : slope);
}

QStringList UnreadLines(const ReportHistory& history) {
    QStringList lines;
    for (const Attempt& attempt : history.attempts) {
        if (!attempt.date) {
            lines << localized(Text::progressUnreadDate)
                         .arg(attempt.heading.number)
                         .arg(QString::fromStdString(attempt.dateText));
        }
        for (const ReportLine& line : attempt.unreadLines) {
            lines << localized(Text::progressUnreadLine)
                         .arg(line.number)
                         .arg(QString::fromStdString(line.text));
        }
    }
    for (const ReportLine& line : history.foreignLines) {
        lines << localized(Text::progressUnreadLine)
                     .arg(line.number)
                     .arg(QString::fromStdString(line.text));
    }
    if (lines.size() > UnreadLinesShown) {
        const auto more = lines.size() - UnreadLinesShown;
        lines.resize(UnreadLinesShown);
        lines << localized(Text::progressMoreUnread).arg(more);
    }
    if (!lines.isEmpty()) {
        lines.prepend(localized(Text::progressUnreadLines));
    }
    return lines;
}

QString ProgressTable(const ReportHistory& history, const QString& fileName) {
    QStringList out;
    out << localized(Text::progressReports).arg(fileName).arg(history.attempts.size());
    if (history.attempts.empty()) {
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
            QStringList row{QString::number(i + 1), AttemptDate(attempt)};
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
    return out.join("\n") + "\n";
}

} // namespace testrunner
