#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace vysledky {

// Reads back what the exports wrote: CSV records through libcsv, XLSX sheets from their XML.
std::vector<std::vector<std::string>> ParseCsv(const std::string& bytes);

struct SheetCell {
    bool number = false;
    QString value; // a number as written, or the text resolved from the shared strings
    int style = 0;
};

struct Sheet {
    QString name;
    std::map<QString, SheetCell> cells; // by reference, e.g. "B2"
    QString autoFilter;                 // its range, e.g. "A1:J4"
};

// One part of the workbook's zip archive as it is stored, e.g. "xl/worksheets/sheet1.xml".
QByteArray XlsxPart(const QString& path, const QString& member);

// Every sheet of the workbook, in order; the styles XML beside them.
std::vector<Sheet> ReadXlsx(const QString& path, QString* styles = nullptr);

} // namespace vysledky
