#include "exports.h"

#include "ioerror.h"
#include "replacefile.h"
#include "systempath.h"
#include "xlsxexport.h"

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace vysledky {

void ExportCsv(const std::string& target, const Table& table, const CsvDialect& dialect) {
    std::ostringstream out;
    WriteCsv(out, table, dialect);
    WriteOutputFile(target, out.str());
}

// The workbook is made in a private folder of its own, then written out like the CSV.
void ExportXlsx(const std::string& target, const std::vector<Table>& tables) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw ExportError(folder.errorString().toStdString());
    }
    const QString path = folder.filePath("export.xlsx");
    WriteXlsx(PathBytes(path), tables);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ExportError((path + ": " + file.errorString()).toStdString());
    }
    WriteOutputFile(target, file.readAll().toStdString());
}

} // namespace vysledky
