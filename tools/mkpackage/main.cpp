#include "build.h"
#include "extract.h"
#include "scramble.h"
#include "testforms.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

using namespace mkpackage;

namespace {

const QCommandLineOption KeyOption("scramble-key", "Byte key of the scrambled texts.", "K");
const QCommandLineOption ExtractOption("extract", "Write the bank of PACKAGE to BANK.json.");
const QCommandLineOption CsvOption("csv", "With --extract: write the records to this table.",
                                   "RECORDS.csv");
const QCommandLineOption PicturesOption("pictures", "Folder of the pictures (default: the bank's).",
                                        "FOLDER");
const QCommandLineOption TitleOption("title", "Title of a package built from a CSV table.", "TEXT");
const QCommandLineOption
    LanguageOption("language", "0 or cs: Czech interface; en or 1 to 255: English (default 0).",
                   "L");
const QCommandLineOption
    FlagsOption("flags", "Comma-separated: shortTest, domainAreas, phaseAreas, classExam.", "LIST");
const QCommandLineOption FormsOption("forms", "Number of forms to generate, 1 to 255 (default 1).",
                                     "N");

[[noreturn]] void usageError(const char* message) {
    std::fprintf(stderr, "mkpackage: %s; see --help\n", message);
    std::exit(2);
}

std::optional<int> numberFrom(const QString& text, int low, int high) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

bool settingsGiven(const QCommandLineParser& parser) {
    return parser.isSet(TitleOption) || parser.isSet(LanguageOption) || parser.isSet(FlagsOption) ||
           parser.isSet(FormsOption);
}

// The settings of a package built from a CSV table alone.
PackageSettings settingsFrom(const QCommandLineParser& parser) {
    if (!parser.isSet(TitleOption)) {
        usageError("a CSV table needs --title (and --language, --flags, --forms)");
    }
    const QString language = parser.value(LanguageOption);
    const auto languageByte = language == "cs" ? 0
                              : language == "en"
                                  ? 1
                                  : numberFrom(language.isEmpty() ? "0" : language, 0, 255);
    if (!languageByte) {
        usageError("--language takes cs, en or a number from 0 to 255");
    }
    const QString forms = parser.value(FormsOption);
    const auto formCount = numberFrom(forms.isEmpty() ? "1" : forms, 1, 255);
    if (!formCount) {
        usageError("--forms takes a number from 1 to 255");
    }
    QStringList flags;
    for (const QString& flag : parser.value(FlagsOption).split(',', Qt::SkipEmptyParts)) {
        if (std::none_of(FlagNames.begin(), FlagNames.end(),
                         [&](const auto& entry) { return flag.trimmed() == entry.first; })) {
            usageError("--flags takes shortTest, domainAreas, phaseAreas and classExam, "
                       "separated by commas");
        }
        flags << flag.trimmed();
    }
    return {parser.value(TitleOption), *languageByte, flags, *formCount};
}

std::string run(const QCommandLineParser& parser, std::uint8_t scrambleKey,
                BankProblems& problems) {
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(ExtractOption)) {
        if (settingsGiven(parser) || parser.isSet(PicturesOption)) {
            usageError("--extract takes the settings from the package");
        }
        return ExtractBank({files[0], files[1], parser.value(CsvOption), scrambleKey}, problems);
    }
    if (parser.isSet(CsvOption)) {
        usageError("--csv goes with --extract; to build from a table, give it as BANK");
    }
    BuildRequest request{files[0], files[1], scrambleKey, {}, parser.value(PicturesOption)};
    if (IsCsvTable(files[0])) {
        request.settings = settingsFrom(parser);
    } else if (settingsGiven(parser)) {
        usageError("--title, --language, --flags and --forms go with a CSV table; a JSON bank "
                   "gives its own settings");
    }
    return BuildPackage(request, problems);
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
        "as options), or with --extract PACKAGE BANK.json writes the bank of an existing "
        "package.");
    parser.addHelpOption();
    parser.addOptions({KeyOption, ExtractOption, CsvOption, PicturesOption, TitleOption,
                       LanguageOption, FlagsOption, FormsOption});
    parser.addPositionalArgument("BANK", "The question bank: .json, or .csv with --title.");
    parser.addPositionalArgument("PACKAGE", "The package file to write.");
    parser.process(app);

    if (parser.positionalArguments().size() != 2) {
        usageError("give a question bank and a package file, or --extract PACKAGE BANK.json");
    }
    std::uint8_t scrambleKey = DefaultScrambleKey;
    if (parser.isSet(KeyOption) &&
        !ParseScrambleKey(parser.value(KeyOption).toStdString(), scrambleKey)) {
        usageError("--scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF");
    }
    BankProblems problems;
    std::string summary;
    try {
        summary = run(parser, scrambleKey, problems);
    } catch (const BankError& e) {
        problems.merge(e);
    } catch (const std::bad_alloc&) {
        problems.error("", "not enough memory for this bank");
    }
    report(problems);
    std::fputs(summary.c_str(), stdout);
    return problems.hasErrors() ? 1 : 0;
}
