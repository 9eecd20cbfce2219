#include "build.h"
#include "extract.h"
#include "scramble.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <new>
#include <optional>

using namespace mkpackage;

namespace {

const char* const FlagNames[] = {"shortTest", "domainAreas", "phaseAreas", "classExam"};

[[noreturn]] void usageError(const char* message) {
    std::fprintf(stderr, "mkpackage: %s; see --help\n", message);
    std::exit(2);
}

std::optional<int> numberFrom(const QString& text, int low, int high) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

void report(const BankProblems& problems) {
    for (const std::string& warning : problems.warnings()) {
        std::fprintf(stderr, "mkpackage: warning: %s\n", warning.c_str());
    }
    for (const std::string& error : problems.errors()) {
        std::fprintf(stderr, "mkpackage: %s\n", error.c_str());
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("mkpackage");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Builds a test package from a question bank (JSON, or a CSV table with the settings given "
        "as options), or writes the bank of an existing package (--extract).");
    parser.addHelpOption();
    const QCommandLineOption key("scramble-key", "Byte key of the scrambled texts.", "K");
    const QCommandLineOption extract("extract", "Write the bank of PACKAGE to BANK.json.");
    const QCommandLineOption csv("csv", "With --extract: write the records to this table.",
                                 "RECORDS.csv");
    const QCommandLineOption title("title", "Title of a package built from a CSV table.", "TEXT");
    const QCommandLineOption language("language",
                                      "0 or cs: Czech interface; en or 1 to 255: "
                                      "English (default 0).",
                                      "L");
    const QCommandLineOption flags("flags",
                                   "Comma-separated: shortTest, domainAreas, "
                                   "phaseAreas, classExam.",
                                   "LIST");
    const QCommandLineOption forms("forms", "Number of forms to generate, 1 to 255 (default 1).",
                                   "N");
    const QCommandLineOption pictures("pictures", "Folder of the pictures (default: the bank's).",
                                      "FOLDER");
    parser.addOptions({key, extract, csv, title, language, flags, forms, pictures});
    parser.addPositionalArgument("BANK", "The question bank: .json, or .csv with --title.",
                                 "BANK PACKAGE | --extract PACKAGE BANK.json");
    parser.addPositionalArgument("PACKAGE", "The package file to write.");
    parser.process(app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        usageError("give a question bank and a package file, or --extract PACKAGE BANK.json");
    }
    std::uint8_t scrambleKey = DefaultScrambleKey;
    if (parser.isSet(key) && !ParseScrambleKey(parser.value(key).toStdString(), scrambleKey)) {
        usageError("--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF");
    }
    const bool settingsGiven =
        parser.isSet(title) || parser.isSet(language) || parser.isSet(flags) || parser.isSet(forms);
    BankProblems problems;
    std::string summary;
    try {
        if (parser.isSet(extract)) {
            if (settingsGiven || parser.isSet(pictures)) {
                usageError("--extract takes the settings from the package");
            }
            summary = ExtractBank({files[0], files[1], parser.value(csv), scrambleKey}, problems);
        } else {
            BuildRequest request{files[0], files[1], scrambleKey, {}, parser.value(pictures)};
            if (parser.isSet(csv)) {
                usageError("--csv goes with --extract; to build from a table, give it as BANK");
            }
            if (IsCsvTable(files[0])) {
                if (!parser.isSet(title)) {
                    usageError("a CSV table needs --title (and --language, --flags, --forms)");
                }
                const QString lang = parser.value(language);
                const auto languageByte = lang == "cs" ? 0
                                          : lang == "en"
                                              ? 1
                                              : numberFrom(lang.isEmpty() ? "0" : lang, 0, 255);
                if (!languageByte) {
                    usageError("--language takes cs, en or a number from 0 to 255");
                }
                const auto formCount =
                    numberFrom(parser.value(forms).isEmpty() ? "1" : parser.value(forms), 1, 255);
                if (!formCount) {
                    usageError("--forms takes a number from 1 to 255");
                }
                QStringList flagList = parser.value(flags).split(',', Qt::SkipEmptyParts);
                for (const QString& flag : flagList) {
                    if (std::find(std::begin(FlagNames), std::end(FlagNames), flag.trimmed()) ==
                        std::end(FlagNames)) {
                        usageError("--flags takes shortTest, domainAreas, phaseAreas and "
                                   "classExam, separated by commas");
                    }
                }
                request.settings = {parser.value(title), *languageByte, flagList, *formCount};
            } else if (settingsGiven) {
                usageError("--title, --language, --flags and --forms go with a CSV table; a JSON "
                           "bank gives its own settings");
            }
            summary = BuildPackage(request, problems);
        }
    } catch (const BankError& e) {
        problems.merge(e);
    } catch (const std::bad_alloc&) {
        problems.error("", "not enough memory for this bank");
    }
    report(problems);
    std::fputs(summary.c_str(), stdout);
    return problems.hasErrors() ? 1 : 0;
}
