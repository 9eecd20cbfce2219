#include "commandline.h"

#include "exports.h"
#include "gradebook.h"
#include "importer.h"
#include "reporttables.h"
#include "systempath.h"
#include "terminaltext.h"
#include "texts.h"

#include <QCommandLineParser>

#include <cstdio>
#include <optional>

namespace vysledky {

namespace {

// The parser works on texts; each byte of an argument becomes the character of the same number,
// so that what it returns gives the bytes back.
QString asBytes(const std::string& argument) {
    return QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
}

std::string bytesOf(const QString& value) {
    return value.toLatin1().toStdString();
}

QString shown(const std::string& bytes) {
    return QString::fromStdString(TerminalSafe(bytes));
}

std::optional<PackageInfo> loadPackage(const CommandLine& commandLine) {
    if (commandLine.package.empty()) {
        return std::nullopt;
    }
    try {
        return LoadPackageInfo(commandLine.package, commandLine.scrambleKey);
    } catch (const std::exception& e) {
        throw std::runtime_error(PackageErrorText(shown(commandLine.package), e).toStdString());
    }
}

std::unique_ptr<Gradebook> open(const CommandLine& commandLine, Gradebook::Access access) {
    const QString argument =
        commandLine.database.isEmpty() ? DefaultDatabasePath() : commandLine.database;
    return std::make_unique<Gradebook>(ParseDatabaseLocation(argument), access);
}

int runImport(const CommandLine& commandLine) {
    const std::optional<PackageInfo> package = loadPackage(commandLine);
    const auto gradebook = open(commandLine, Gradebook::Access::CreateOrWrite);
    Importer importer(*gradebook, commandLine.scrambleKey, package ? &*package : nullptr);
    bool anyLine = false;
    try {
        const ImportTally tally =
            importer.Import(commandLine.operands, [&anyLine](const ImportedFile& file) {
                std::printf("%s\n", TerminalSafe(file.line.toStdString()).c_str());
                anyLine = true;
            });
        return tally.Count(ImportedFile::Refused) > 0 ? ExitFailed : ExitOk;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        PrintError(DescribeError(e));
        if (anyLine) {
            PrintError(ImportStoppedText());
        }
        return ExitFailed;
    }
}

int runReport(const CommandLine& commandLine, const PdfExporter& exportPdf) {
    const std::optional<PackageInfo> package = loadPackage(commandLine);
    const auto gradebook = open(commandLine, Gradebook::Access::ReadExisting);
    const PackageInfo* given = package ? &*package : nullptr;
    const std::vector<StudentRow> students = EvaluateStudents(gradebook->Results(), given);
    const DatabaseLocation& location = gradebook->Location();
    const std::vector<ReadFile> inputs = ReportInputs(
        location.kind == DatabaseLocation::Sqlite ? location.path : QString(), commandLine.package);
    if (commandLine.command == "report") {
        exportPdf(commandLine.pdf, students, AnalyseClass(students, given), given, inputs);
        return ExitOk;
    }
    std::vector<Table> tables;
    QStringList wanted = QStringList{commandLine.command};
    if (!commandLine.operands.empty()) {
        wanted << asBytes(commandLine.operands.front());
    }
    for (const QString& name : wanted) {
        tables.push_back(name == "students"
                             ? StudentsTable(students)
                             : ItemsTable(AnalyseClass(students, given), given != nullptr));
    }
    if (!commandLine.csv.empty()) {
        ExportCsv(commandLine.csv, tables.front(), commandLine.csvDialect, inputs);
    } else {
        ExportXlsx(commandLine.xlsx, tables, inputs);
    }
    return ExitOk;
}

QString checkOperands(const CommandLine& c) {
    if (c.command.isEmpty()) {
        return c.csv.empty() && c.xlsx.empty() && c.pdf.empty() && c.operands.empty()
                   ? QString()
                   : Texts::tr("--csv, --xlsx, --pdf a soubory patří k příkazu");
    }
    if (c.command == "report") {
        return !c.pdf.empty() && c.csv.empty() && c.xlsx.empty() && c.operands.empty()
                   ? QString()
                   : Texts::tr("report potřebuje --pdf SOUBOR a nic dalšího");
    }
    if (!c.pdf.empty()) {
        return Texts::tr("--pdf patří k příkazu report");
    }
    if (c.command == "import") {
        if (c.operands.empty()) {
            return Texts::tr("import potřebuje aspoň jeden soubor nebo složku");
        }
        return c.csv.empty() && c.xlsx.empty() ? QString()
                                               : Texts::tr("import nezapisuje žádnou tabulku");
    }
    if (c.command != "students" && c.command != "items") {
        return Texts::tr("neznámý příkaz %1").arg(shown(bytesOf(c.command)));
    }
    if (c.csv.empty() == c.xlsx.empty()) {
        return Texts::tr("%1 potřebuje buď --csv SOUBOR, nebo --xlsx SOUBOR").arg(c.command);
    }
    const bool otherTable = c.operands.size() == 1 && asBytes(c.operands[0]) != c.command &&
                            (c.operands[0] == "students" || c.operands[0] == "items");
    if (!c.operands.empty() && (!c.csv.empty() || !otherTable)) {
        return Texts::tr("jeden soubor CSV na tabulku; --xlsx vezme students a items dohromady");
    }
    return {};
}

// The options that --help lists.
struct DeclaredOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption database;
    QCommandLineOption key;
    QCommandLineOption package;
    QCommandLineOption csv;
    QCommandLineOption dialect;
    QCommandLineOption xlsx;
    QCommandLineOption pdf;
};

DeclaredOptions declareOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(Texts::tr(
        "Učitelova čtečka souborů RESULT.DAT: žákovská kniha školních zkoušek s rozborem každé "
        "otázky.\n\n"
        "Příkazy:\n"
        "  import SOUBOR_NEBO_SLOŽKA…     načte soubory s výsledky; ve složkách hledá soubory "
        "*.dat\n"
        "  students --csv SOUBOR|-        řádek za každý výsledek\n"
        "  items --csv SOUBOR|-           řádek za každou pozici balíku a testu\n"
        "  students|items --xlsx SOUBOR   sešit; „students items“ dá oba listy\n"
        "  report --pdf SOUBOR            zpráva k rozdání: třída a stránka za každého "
        "studenta\n"
        "  (bez příkazu)                  otevře okno\n\n"
        "Návratové kódy: 0 hotovo, 1 soubor odmítnut nebo selhala databáze či soubor, 2 chybné "
        "použití."));
    const DeclaredOptions options{
        {{"h", "help"}, Texts::tr("Zobrazí tuto nápovědu.")},
        {{"v", "version"}, Texts::tr("Zobrazí verzi programu.")},
        {"db",
         Texts::tr("Žákovská kniha: soubor SQLite (výchozí: vysledky.sqlite ve složce s daty "
                   "uživatele) nebo postgresql://uzivatel:heslo@server:port/nazev (?host=/slozka "
                   "pro místní soket)."),
         "DB"},
        {"scramble-key", Texts::tr("Klíč zakódovaných textů, bajt (desítkově nebo 0x..)."), "K"},
        {"package", Texts::tr("Testový balík: jeho testy, otázky a pravidla zkoušky."),
         Texts::tr("BALÍK")},
        {"csv", Texts::tr("Zapíše tabulku jako CSV do SOUBORU; - znamená standardní výstup."),
         Texts::tr("SOUBOR")},
        {"csv-dialect",
         Texts::tr("Podoba CSV: rfc (čárka a desetinná tečka, výchozí) nebo cs (středník, "
                   "desetinná čárka a BOM, jak je čte český Excel)."),
         "rfc|cs"},
        {"xlsx", Texts::tr("Zapíše tabulku či obě tabulky jako sešit XLSX do SOUBORU."),
         Texts::tr("SOUBOR")},
        {"pdf", Texts::tr("S příkazem report zapíše zprávu PDF (A4) do SOUBORU."),
         Texts::tr("SOUBOR")},
    };
    parser.addOptions({options.help, options.version, options.database, options.key,
                       options.package, options.csv, options.dialect, options.xlsx, options.pdf});
    parser.addPositionalArgument(
        "command", Texts::tr("import, students, items nebo report; bez příkazu se otevře okno."),
        Texts::tr("[příkaz]"));
    parser.addPositionalArgument("arguments", Texts::tr("Soubory a složky k importu."),
                                 Texts::tr("[soubory…]"));
    return options;
}

// The values of the options given into `commandLine`; the usage error, or an empty text.
QString readValues(const QCommandLineParser& parser, const DeclaredOptions& declared,
                   CommandLine& commandLine) {
    commandLine.help = parser.isSet(declared.help);
    commandLine.version = parser.isSet(declared.version);
    commandLine.database = PathText(bytesOf(parser.value(declared.database)));
    commandLine.package = bytesOf(parser.value(declared.package));
    commandLine.csv = bytesOf(parser.value(declared.csv));
    commandLine.xlsx = bytesOf(parser.value(declared.xlsx));
    commandLine.pdf = bytesOf(parser.value(declared.pdf));
    if (parser.isSet(declared.key) &&
        !formats::ParseScrambleKey(bytesOf(parser.value(declared.key)), commandLine.scrambleKey)) {
        return Texts::tr("--scramble-key bere bajt, 0 až 255 nebo 0x00 až 0xFF");
    }
    if (parser.isSet(declared.dialect)) {
        if (parser.value(declared.dialect) == "cs") {
            commandLine.csvDialect = CzechCsvDialect();
        } else if (parser.value(declared.dialect) != "rfc") {
            return Texts::tr("--csv-dialect je rfc, nebo cs");
        }
    }
    return {};
}

} // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    const DeclaredOptions declared = declareOptions(parser);
    QStringList texts;
    for (const std::string& argument : arguments) {
        texts << asBytes(argument);
    }
    CommandLine commandLine;
    if (!parser.parse(texts)) {
        commandLine.error = parser.errorText();
        return commandLine;
    }
    commandLine.helpText = parser.helpText();
    commandLine.error = readValues(parser, declared, commandLine);
    if (!commandLine.error.isEmpty()) {
        return commandLine;
    }
    QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        commandLine.command = positional.takeFirst();
        for (const QString& operand : positional) {
            commandLine.operands.push_back(bytesOf(operand));
        }
    }
    if (!commandLine.help && !commandLine.version) {
        commandLine.error = checkOperands(commandLine);
    }
    return commandLine;
}

int RunCommand(const CommandLine& commandLine, const PdfExporter& exportPdf) {
    try {
        return commandLine.command == "import" ? runImport(commandLine)
                                               : runReport(commandLine, exportPdf);
    } catch (const std::exception& e) {
        PrintError(DescribeError(e));
        return ExitFailed;
    }
}

void PrintError(const QString& message) {
    std::fprintf(stderr, "vysledky: %s\n", TerminalSafe(message.toStdString()).c_str());
}

} // namespace vysledky
