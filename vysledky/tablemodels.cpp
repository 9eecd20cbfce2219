/*
 * Serves the gradebook's student results and question statistics to Qt views as two flat tables.
 * Each model keeps a vector of rows that setRows replaces wholesale, and data answers per role:
 * shown text from display(), a sortable value under SortRole, a package key under PackageRole, and
 * backgrounds, icons and tooltips that mark flagged, warned, hard or suspicious rows.
 */
#include "tablemodels.h"

#include "texts.h"

#include <QApplication>
#include <QColor>
#include <QLocale>
#include <QStyle>

namespace vysledky {

namespace {

// Flagged students and suspicious items share one background; warned students and hard items each
// have their own.
const QColor FlaggedBackground(255, 205, 205);
const QColor HardBackground(255, 232, 185);
const QColor SuspiciousBackground(255, 205, 205);
const QColor WarnedBackground(255, 240, 180);

// The length is passed explicitly, so no terminator is needed and bytes after an embedded NUL are
// kept.
QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Tooltips take markup; what a file or a package says is shown as it stands.
QString plainTip(const QString& text) {
    // Escaping first keeps angle brackets or ampersands in a file's title or question from being
    // read as markup.
    return "<p>" + text.toHtmlEscaped() + "</p>";
}

// Figures with the decimal point of the user's language.
QString decimals(double value, int count) {
    return QLocale().toString(value, 'f', count);
}

} // namespace

// The newline separates file name from title, so ("a", "bc") and ("ab", "c") give different keys
// as long as neither part holds a newline.
QString PackageKey(const std::string& fileName, const std::string& title) {
    return utf8(fileName) + '\n' + utf8(title);
}

bool IsHardItem(const ItemStatistics& item) {
    // Facility is kept in tenths of a percent, so 300 is 30.0 %: an item at 295 is hard, one at
    // 300 is not. An item that no student answered is never hard.
    return item.students > 0 && item.facilityTenths < 300;
}

bool IsSuspiciousItem(const ItemStatistics& item) {
    return item.discriminationHundredths && *item.discriminationHundredths < 0;
}

void StudentsModel::setRows(std::vector<StudentRow> rows) {
    // A full reset tells attached views and proxies to drop every index and reread the row count.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int StudentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StudentsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StudentsModel::display(const StudentRow& row, int column) const {
    const formats::ResultRecord& file = row.stored.file;
    switch (column) {
    case Student:
        return utf8(row.stored.student);
    case Package:
        return utf8(file.packageFileName);
    case Title:
        return utf8(file.title);
    case Date:
        return utf8(file.dateText);
    case Minutes:
        // May be the file's raw minutes text when it is not a number; the sort role uses the
        // numeric value instead.
        return MinutesText(file);
    case Percent:
        return static_cast<qlonglong>(file.percent);
    case Passed:
        return row.Passed() ? tr("ano") : tr("ne");
    case Right:
        return row.evaluation.right;
    case Positions:
        return row.evaluation.positions;
    case Form:
        // Without a form match the cell stays empty; a single match shows the form number,
        // anything else the reason no one form fits.
        if (!row.form) {
            return QString();
        }
        return row.form->kind == FormMatch::OneForm ? QVariant(row.form->form)
                                                    : QVariant(FormProblemText(*row.form));
    case Flag:
        return FlagText(row);
    case Warning:
        return WarningText(row.warnings);
    }
    return {};
}

QVariant StudentsModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the current rows give an empty value rather than reading past the vector.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const StudentRow& row = rows_[static_cast<std::size_t>(index.row())];
    const bool flagged = row.evaluation.Flagged();
    switch (role) {
    case Qt::DisplayRole:
        return display(row, index.column());
    case SortRole:
        // Minutes sort by their numeric value, since the shown text would sort as text; every
        // other column sorts by what it shows.
        return index.column() == Minutes ? QVariant(row.stored.file.MinutesValue())
                                         : display(row, index.column());
    case PackageRole:
        return PackageKey(row.stored.file.packageFileName, row.stored.file.title);
    case Qt::BackgroundRole:
        // Flagged wins over warnings, so a row with both gets the flagged colour.
        if (flagged) {
            return FlaggedBackground;
        }
        return row.warnings.Any() ? QVariant(WarnedBackground) : QVariant();
    case Qt::DecorationRole:
        // Only the Student cell gets an icon: a warning icon when flagged, an information icon
        // when there are only warnings.
        return (flagged || row.warnings.Any()) && index.column() == Student
                   ? QVariant(QApplication::style()->standardIcon(
                         flagged ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation))
                   : QVariant();
    case Qt::ToolTipRole: {
        // Trimming drops the newline left over when one of the two texts is empty; with both empty
        // the cell has no tooltip.
        const QString tip =
            QStringList{FlagText(row), WarningText(row.warnings)}.join('\n').trimmed();
        return tip.isEmpty() ? QVariant() : QVariant(plainTip(tip));
    }
    }
    return {};
}

QVariant StudentsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The order must match the Column enum, one entry per column.
    const QString headers[ColumnCount] = {
        tr("Student"), tr("Balík"),   tr("Název"), tr("Datum"), tr("Minuty"), tr("%"),
        tr("Splnil"),  tr("Správně"), tr("Pozic"), tr("Test"),  tr("Nesedí"), tr("Upozornění")};
    return headers[section];
}

void ItemsModel::setRows(std::vector<ItemRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ItemsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ItemsModel::display(const ItemRow& row, int column) const {
    const ItemStatistics& s = row.statistics;
    switch (column) {
    case Package:
        return utf8(row.packageFileName);
    case Form:
        return row.form ? QVariant(*row.form) : QVariant(KeysName(row.keys));
    case Position:
        // Positions are stored from zero and shown from one.
        return row.position + 1;
    case Students:
        return s.students;
    case Right:
        return s.right;
    case Facility:
        // Tenths of a percent shown with one decimal, e.g. 295 as 29.5 in the user's locale.
        return decimals(s.facilityTenths / 10.0, 1);
    case Discrimination:
        return s.discriminationHundredths
                   ? QVariant(decimals(*s.discriminationHundredths / 100.0, 2))
                   : QVariant();
    case Answer1:
    case Answer2:
    case Answer3:
    case Answer4:
        // Answer1 to Answer4 are consecutive, so the column minus Answer1 picks counts 0 to 3 of
        // the chosen answers.
        return s.chosen[static_cast<std::size_t>(column - Answer1)];
    case Area:
        return row.record ? QVariant(row.record->Area) : QVariant();
    case Question:
        // Collapsing whitespace keeps a multi-line question on one line in the cell; the tooltip
        // shows it unchanged.
        return row.record ? QVariant(utf8(row.record->Question).simplified()) : QVariant();
    case Note:
        // Suspicious is named before hard, in the same order as the background colours.
        if (IsSuspiciousItem(s)) {
            return tr("podezřelá: záporná diskriminace");
        }
        return IsHardItem(s) ? tr("obtížná: pod 30 % správně") : QString();
    }
    return {};
}

QVariant ItemsModel::sortValue(const ItemRow& row, int column) const {
    switch (column) {
    case Facility:
        // The integer sorts numerically where the localized text would sort as text.
        return row.statistics.facilityTenths;
    case Discrimination:
        // Items without a discrimination sort as -1000, below any value down to -999.
        return row.statistics.discriminationHundredths ? *row.statistics.discriminationHundredths
                                                       : -1000;
    default:
        return display(row, column);
    }
}

QVariant ItemsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) {
        return {};
    }
    const ItemRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return display(row, index.column());
    case SortRole:
        return sortValue(row, index.column());
    case PackageRole:
        return PackageKey(row.packageFileName, row.title);
    case Qt::BackgroundRole:
        return IsSuspiciousItem(row.statistics) ? QVariant(SuspiciousBackground)
               : IsHardItem(row.statistics)     ? QVariant(HardBackground)
                                                : QVariant();
    case Qt::ToolTipRole:
        // The Form cell's tooltip gives the full answer keys, which the cell itself may cut short.
        if (index.column() == Form) {
            return plainTip(tr("Klíče odpovědí po pozicích: %1").arg(utf8(row.keys)));
        }
        return index.column() == Question && row.record
                   ? QVariant(plainTip(utf8(row.record->Question)))
                   : QVariant();
    }
    return {};
}

QVariant ItemsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const QString headers[ColumnCount] = {
        tr("Balík"),       tr("Test"),         tr("Pozice"), tr("Studentů"), tr("Správně"),
        tr("Úspěšnost %"), tr("Diskriminace"), tr("Odp. 1"), tr("Odp. 2"),   tr("Odp. 3"),
        tr("Odp. 4"),      tr("Oblast"),       tr("Otázka"), tr("Poznámka")};
    return headers[section];
}

} // namespace vysledky
