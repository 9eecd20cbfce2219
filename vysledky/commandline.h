#pragma once

#include "buildkey.h"
#include "csvwriter.h"
#include "scramble.h"

#include <QString>

#include <cstdint>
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
    QString command; // import, students, items; empty opens the window
    std::vector<std::string> operands;
    std::string csv, xlsx;
    CsvDialect csvDialect;
    bool help = false;
    bool version = false;
    QString error; // a usage error
    QString helpText;
};

// The arguments as the program got them, program name first.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Runs import, students or items and returns the exit code; messages go to standard error.
int RunCommand(const CommandLine& commandLine);

// Prints a message of the program on standard error, with control characters escaped.
void PrintError(const QString& message);

} // namespace vysledky
