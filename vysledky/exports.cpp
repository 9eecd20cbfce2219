#include "exports.h"

#include "ioerror.h"
#include "replacefile.h"
#include "systemfile.h"
#include "systempath.h"
#include "xlsxexport.h"

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

namespace vysledky {

std::vector<ReadFile> ReportInputs(const QString& gradebookPath, const std::string& packagePath) {
    std::vector<ReadFile> inputs;
    if (!gradebookPath.isEmpty()) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            inputs.push_back({ReadFile::GradebookFile, PathBytes(gradebookPath + suffix)});
        }
    }
    if (!packagePath.empty()) {
        inputs.push_back({ReadFile::PackageFile, packagePath});
    }
    return inputs;
}

void RefuseToReplace(const std::string& target, const std::vector<ReadFile>& inputs) {
    if (target == "-") {
        return;
    }
    for (const ReadFile& input : inputs) {
        if (IsSameFile(target, input.path)) {
            throw ReplacesInputError(target, input);
        }
    }
}

void ExportCsv(const std::string& target, const Table& table, const CsvDialect& dialect,
               const std::vector<ReadFile>& inputs) {
    RefuseToReplace(target, inputs);
    std::ostringstream out;
    WriteCsv(out, table, dialect);
    WriteOutputFile(target, out.str());
}

// The workbook is made in a private folder of its own, then written out like the CSV.
void ExportXlsx(const std::string& target, const std::vector<Table>& tables,
                const std::vector<ReadFile>& inputs) {
    RefuseToReplace(target, inputs);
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
