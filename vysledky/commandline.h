#pragma once

#include "scramble.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vysledky {

// Exit codes of the commands.
enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

struct CommandLine {
    QString database; // empty: the SQLite file in the user's data folder
    std::uint8_t scrambleKey = DefaultScrambleKey;
    QString package;
    QString command; // import, students, items; empty opens the window
    QStringList operands;
    QString csv, xlsx;
    bool help = false;
    bool version = false;
    QString error; // a usage error
    QString helpText;
};

CommandLine ParseCommandLine(const QStringList& arguments);

// Runs import, students or items and returns the exit code; messages go to standard error.
int RunCommand(const CommandLine& commandLine);

} // namespace vysledky
