#pragma once

#include "csvwriter.h"
#include "table.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace vysledky {

// A file the command reads, which no output may replace.
struct ReadFile {
    enum Role { GradebookFile, PackageFile } role;
    std::string path;
};

// The files a report reads: the SQLite gradebook with its journals (none for a server) and the
// package, when one is given.
std::vector<ReadFile> ReportInputs(const QString& gradebookPath, const std::string& packagePath);

// An output that names one of the files read, under whatever spelling or link.
class ReplacesInputError : public std::runtime_error {
  public:
    ReplacesInputError(std::string target, ReadFile input)
        : std::runtime_error(target + ": " + input.path), target_(std::move(target)),
          input_(std::move(input)) {}
    const std::string& target() const { return target_; }
    const ReadFile& input() const { return input_; }

  private:
    std::string target_;
    ReadFile input_;
};

// Throws ReplacesInputError when `target` is one of `inputs`; standard output (-) is none.
void RefuseToReplace(const std::string& target, const std::vector<ReadFile>& inputs);

// Write the tables to the output the user named, through WriteOutputFile: `-`, a device or a
// FIFO is written through, and a file is replaced only once it is complete, a link planted at
// its name replaced, never followed. An output that is one of `inputs` is refused before anything
// is written. Failures throw IoError, ExportError or ReplacesInputError naming the output.
void ExportCsv(const std::string& target, const Table& table, const CsvDialect& dialect = {},
               const std::vector<ReadFile>& inputs = {});
void ExportXlsx(const std::string& target, const std::vector<Table>& tables,
                const std::vector<ReadFile>& inputs = {});

} // namespace vysledky
