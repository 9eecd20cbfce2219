#pragma once

#include "buildkey.h"
#include "classreport.h"
#include "csvwriter.h"
#include "exports.h"
#include "scramble.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vysledky {

// Exit codes of the commands.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// Paths are kept as the bytes they were given in: names unpacked from other systems need not be
// UTF-8.
struct CommandLine {
    QString database; // empty: the SQLite file in the user's data folder
    std::uint8_t scrambleKey = DefaultScrambleKey;
    std::string package;
    QString command; // import, students, items, report; empty opens the window
    std::vector<std::string> operands;
    std::string csv, xlsx, pdf;
    CsvDialect csvDialect;
    bool help = false;
    bool version = false;
    QString error; // a usage error
    QString helpText;
};

// The arguments as the program got them, program name first.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Writes the PDF report: the command line leaves drawing to the window's code.
using PdfExporter =
    std::function<void(const std::string& target, const std::vector<StudentRow>& students,
                       const std::vector<ItemRow>& items, const PackageInfo* package,
                       const std::vector<ReadFile>& inputs)>;

// Runs import, students, items or report and returns the exit code; messages go to standard
// error.
int RunCommand(const CommandLine& commandLine, const PdfExporter& exportPdf);

// Prints a message of the program on standard error, with control characters escaped.
void PrintError(const QString& message);

} // namespace vysledky
