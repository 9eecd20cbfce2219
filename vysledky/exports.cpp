#include "exports.h"

#include "csvwriter.h"
#include "ioerror.h"
#include "xlsxexport.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace vysledky {

void WriteOut(const QString& target, const QByteArray& bytes) {
    if (target == "-") {
        std::fwrite(bytes.data(), 1, static_cast<std::size_t>(bytes.size()), stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            throw std::runtime_error(std::string("standard output: ") +
                                     IoError(IoError::DiskFull).what());
        }
        return;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error((target + ": " + file.errorString()).toStdString());
    }
}

void ExportCsv(const QString& target, const Table& table) {
    std::ostringstream out;
    WriteCsv(out, table);
    WriteOut(target, QByteArray::fromStdString(out.str()));
}

// The workbook is made in a folder of its own and then moved into place like the CSV.
void ExportXlsx(const QString& target, const std::vector<Table>& tables) {
    QTemporaryDir folder;
    if (!folder.isValid()) {
        throw std::runtime_error(folder.errorString().toStdString());
    }
    const QString path = folder.filePath("export.xlsx");
    WriteXlsx(path.toLocal8Bit().toStdString(), tables);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((path + ": " + file.errorString()).toStdString());
    }
    WriteOut(target, file.readAll());
}

} // namespace vysledky
