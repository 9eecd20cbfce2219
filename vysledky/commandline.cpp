#include "commandline.h"

#include "exports.h"
#include "gradebook.h"
#include "importer.h"
#include "reporttables.h"

#include <QCommandLineParser>

#include <cstdio>
#include <optional>

namespace vysledky {

namespace {

void printError(const QString& message) {
    std::fprintf(stderr, "vysledky: %s\n", qPrintable(message));
}

QString describe(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

std::optional<PackageInfo> loadPackage(const CommandLine& commandLine) {
    if (commandLine.package.isEmpty()) {
        return std::nullopt;
    }
    try {
        return LoadPackageInfo(commandLine.package.toLocal8Bit().toStdString(),
                               commandLine.scrambleKey);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (commandLine.package + ": the package cannot be read: " + describe(e)).toStdString());
    }
}

std::unique_ptr<Gradebook> open(const CommandLine& commandLine) {
    const QString argument =
        commandLine.database.isEmpty() ? DefaultDatabasePath() : commandLine.database;
    return std::make_unique<Gradebook>(ParseDatabaseLocation(argument));
}

int runImport(const CommandLine& commandLine) {
    const std::optional<PackageInfo> package = loadPackage(commandLine);
    const auto gradebook = open(commandLine);
    Importer importer(*gradebook, commandLine.scrambleKey, package ? &*package : nullptr);
    const auto files = importer.Import(commandLine.operands, [](const ImportedFile& file) {
        std::printf("%s\n", qPrintable(file.line));
        std::fflush(stdout);
    });
    return AnyRefused(files) ? ExitFailed : ExitOk;
}

int runReport(const CommandLine& commandLine) {
    const std::optional<PackageInfo> package = loadPackage(commandLine);
    const auto gradebook = open(commandLine);
    const PackageInfo* given = package ? &*package : nullptr;
    const std::vector<StudentRow> students = EvaluateStudents(gradebook->Results(), given);
    std::vector<Table> tables;
    QStringList wanted = QStringList{commandLine.command} + commandLine.operands;
    for (const QString& name : wanted) {
        tables.push_back(name == "students"
                             ? StudentsTable(students)
                             : ItemsTable(AnalyseClass(students, given), given != nullptr));
    }
    if (!commandLine.csv.isEmpty()) {
        ExportCsv(commandLine.csv, tables.front());
    } else {
        ExportXlsx(commandLine.xlsx, tables);
    }
    return ExitOk;
}

QString checkOperands(const CommandLine& c) {
    if (c.command.isEmpty()) {
        return c.csv.isEmpty() && c.xlsx.isEmpty() && c.operands.isEmpty()
                   ? QString()
                   : QString("--csv, --xlsx and files belong to a command");
    }
    if (c.command == "import") {
        if (c.operands.isEmpty()) {
            return "import needs at least one file or folder";
        }
        return c.csv.isEmpty() && c.xlsx.isEmpty() ? QString() : "import writes no table";
    }
    if (c.command != "students" && c.command != "items") {
        return "unknown command " + c.command;
    }
    if (c.csv.isEmpty() == c.xlsx.isEmpty()) {
        return c.command + " needs either --csv FILE or --xlsx FILE";
    }
    const bool otherTable = c.operands.size() == 1 && c.operands[0] != c.command &&
                            (c.operands[0] == "students" || c.operands[0] == "items");
    if (!c.operands.isEmpty() && (!c.csv.isEmpty() || !otherTable)) {
        return "one table per CSV file; --xlsx takes students and items together";
    }
    return {};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The teacher's reader of RESULT.DAT files: a gradebook of classroom exams with the "
        "analysis of every question.\n\n"
        "Commands:\n"
        "  import FILE_OR_FOLDER...  import result files; folders are searched for *.dat files\n"
        "  students --csv FILE|-     one row per result\n"
        "  items --csv FILE|-        one row per package and position (and test form, with "
        "--package)\n"
        "  students|items --xlsx FILE  a spreadsheet; 'students items' gives both sheets\n"
        "  (no command)              opens the window\n\n"
        "Exit codes: 0 done, 1 a file was refused or the database or a file failed, 2 wrong "
        "usage.");
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption version({"v", "version"}, "Show the version.");
    const QCommandLineOption database(
        "db",
        "The gradebook: an SQLite file (default: vysledky.sqlite in the user's data folder) or "
        "postgresql://user:password@host:port/name (?host=/folder for a local socket).",
        "DB");
    const QCommandLineOption key("scramble-key",
                                 "Byte key of the scrambled texts (decimal or 0x..).", "K");
    const QCommandLineOption package(
        "package", "The test package: test forms, questions and the exam's rules.", "PKG");
    const QCommandLineOption csv("csv", "Write the table as CSV to FILE; - for standard output.",
                                 "FILE");
    const QCommandLineOption xlsx("xlsx", "Write the table(s) as an XLSX workbook to FILE.",
                                  "FILE");
    parser.addOptions({help, version, database, key, package, csv, xlsx});
    parser.addPositionalArgument("command", "import, students or items; none opens the window.",
                                 "[command]");
    parser.addPositionalArgument("arguments", "The files and folders to import.", "[arguments...]");

    CommandLine commandLine;
    if (!parser.parse(arguments)) {
        commandLine.error = parser.errorText();
        return commandLine;
    }
    commandLine.helpText = parser.helpText();
    commandLine.help = parser.isSet(help);
    commandLine.version = parser.isSet(version);
    commandLine.database = parser.value(database);
    commandLine.package = parser.value(package);
    commandLine.csv = parser.value(csv);
    commandLine.xlsx = parser.value(xlsx);
    if (parser.isSet(key) &&
        !ParseScrambleKey(parser.value(key).toStdString(), commandLine.scrambleKey)) {
        commandLine.error = "--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF";
        return commandLine;
    }
    QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        commandLine.command = positional.takeFirst();
        commandLine.operands = positional;
    }
    if (!commandLine.help && !commandLine.version) {
        commandLine.error = checkOperands(commandLine);
    }
    return commandLine;
}

int RunCommand(const CommandLine& commandLine) {
    try {
        return commandLine.command == "import" ? runImport(commandLine) : runReport(commandLine);
    } catch (const std::exception& e) {
        printError(describe(e));
        return ExitFailed;
    }
}

} // namespace vysledky
