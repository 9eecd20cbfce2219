#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>

namespace formats {
class NotAPackageError;
enum class ShapeProblem;
} // namespace formats

namespace mkpackage {

// The context of mkpackage's words: Czech in the sources, English from the catalogue. Calls
// name it in full, mkpackage::Texts::tr, as lupdate loses the namespace inside a function that
// returns a type of std.
class Texts {
    Q_DECLARE_TR_FUNCTIONS(mkpackage)
};

// Czech for a Czech locale (LC_ALL, LC_MESSAGES, LANG, as the system orders them); any other
// language gets the English catalogue from beside the program or from its installed place.
void SelectLanguage(const QLocale& locale = QLocale::system());

// Why a file is no package, in the user's language.
QString NotAPackageReason(const formats::NotAPackageError& error);
// What is wrong with an exam shape ("180/230/3x60/10") of the option or the bank field.
QString ShapeProblemText(formats::ShapeProblem problem);

// The letters a spreadsheet gives column `index` (counted from 0): A to Z, then AA, AB, …
QString ColumnLetter(std::size_t index);
// Places in a table as a spreadsheet shows them: rows from 1, columns by letter, and the name
// the header gives the column when it has one.
QString RowPlace(int row);
QString CellPlace(int row, std::size_t column, const QString& name = {});

// Lines to print on a terminal, each ended by a line feed; control characters in them (from a
// title, a file name) are shown escaped, so that a line break in a title starts no line.
std::string TerminalLines(const QStringList& lines);

} // namespace mkpackage
