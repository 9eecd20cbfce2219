/*
 * Parses the command line and chooses between writing a finished package's bank back out
 * (--extract) and building a package from a JSON bank, a CSV table, a GIFT file or Moodle XML.
 * Every option is checked against the kind of input before any work starts, and a wrong
 * combination ends the program with code 2 through usageError. Problems of the bank itself go into
 * one BankProblems, along with a thrown BankError or running out of memory. They are printed as
 * warnings, then errors; the summary follows, and the exit code is 1 if any error was recorded.
 */
#include "build.h"
#include "buildkey.h"
#include "extract.h"
#include "platform.h"
#include "replacefile.h"
#include "scramble.h"
#include "systemfile.h"
#include "systempath.h"
#include "terminaltext.h"
#include "testforms.h"
#include "texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

using namespace mkpackage;

namespace {

// The options, made once the language is chosen.
struct Options {
    // Qt's own help option is worded in English only by some of its catalogues.
    QCommandLineOption help{{"h", "help"}, mkpackage::Texts::tr("Vypíše tuto nápovědu.")};
    QCommandLineOption key{"scramble-key", mkpackage::Texts::tr("Bajtový klíč zakódovaných textů."),
                           "K"};
    QCommandLineOption extract{
        "extract",
        mkpackage::Texts::tr("Zapíše banku balíku PACKAGE do BANK.json, nebo jako Moodle XML "
                             "do BANK.xml.")};
    QCommandLineOption area{
        "area",
        mkpackage::Texts::tr("Oblast otázek kategorie Moodlu či GIFTu, jejíž jméno číslo "
                             "oblasti neobsahuje; lze zadat víckrát."),
        mkpackage::Texts::tr("KATEGORIE=N")};
    QCommandLineOption csv{
        "csv", mkpackage::Texts::tr("S --extract: zapíše záznamy do této tabulky."), "RECORDS.csv"};
    QCommandLineOption pictures{"pictures",
                                mkpackage::Texts::tr("Složka s obrázky (jinak složka banky)."),
                                mkpackage::Texts::tr("SLOŽKA")};
    QCommandLineOption title{"title",
                             mkpackage::Texts::tr("Název balíku z tabulky CSV, nejvýše 60 bajtů."),
                             mkpackage::Texts::tr("TEXT")};
    QCommandLineOption language{
        "language",
        mkpackage::Texts::tr(
            "0 nebo cs: české rozhraní testu; en nebo 1 až 255: anglické (výchozí 0)."),
        "L"};
    QCommandLineOption flags{
        "flags",
        mkpackage::Texts::tr("Oddělené čárkami: shortTest, domainAreas, phaseAreas, classExam."),
        mkpackage::Texts::tr("SEZNAM")};
    QCommandLineOption examShape{
        "exam-shape",
        mkpackage::Texts::tr("Zkouška po oddílech: otázky/minuty/oddílyxdélka/přestávka, "
                             "případně /hranice v procentech (výchozí 68), např. 180/230/3x60/10."),
        mkpackage::Texts::tr("TVAR")};
    QCommandLineOption forms{
        "forms", mkpackage::Texts::tr("Počet vygenerovaných forem, 1 až 255 (výchozí 1)."), "N"};
    QCommandLineOption seed{
        "seed",
        mkpackage::Texts::tr(
            "Výchozí číslo losování forem, 0 až 2147483647 (výchozí 1); jiné číslo dá "
            "jiné formy."),
        "N"};
};

// Code 2 keeps wrong usage apart from bank errors, which give 1. The message passes through
// TerminalSafe because it can quote text from the arguments.
[[noreturn]] void usageError(const QString& message) {
    std::fprintf(
        stderr, "mkpackage: %s\n",
        TerminalSafe(mkpackage::Texts::tr("%1; viz --help").arg(message).toStdString()).c_str());
    std::exit(2);
}

// An out-of-range number such as "300" for 0..255 gives nothing, just as text that is not a number
// does.
std::optional<int> numberFrom(const QString& text, int low, int high) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber && number >= low && number <= high ? std::optional(number) : std::nullopt;
}

// Any one of these asks for package settings from the command line rather than from the bank.
bool settingsGiven(const QCommandLineParser& parser, const Options& options) {
    return parser.isSet(options.title) || parser.isSet(options.language) ||
           parser.isSet(options.flags) || parser.isSet(options.examShape) ||
           parser.isSet(options.forms) || parser.isSet(options.seed);
}

// The settings of a package built from a CSV table alone.
PackageSettings settingsFrom(const QCommandLineParser& parser, const Options& options) {
    // The title is the only setting without a default: the language falls back to 0, the forms and
    // the seed to 1, and the flags to none.
    if (!parser.isSet(options.title)) {
        usageError(
            mkpackage::Texts::tr("tabulka CSV potřebuje --title (a --language, --flags, --forms)"));
    }
    const QString language = parser.value(options.language);
    // "cs" and "en" name 0 and 1. Any other text must be a number from 0 to 255, and an empty
    // value counts as 0.
    const auto languageByte = language == "cs" ? 0
                              : language == "en"
                                  ? 1
                                  : numberFrom(language.isEmpty() ? "0" : language, 0, 255);
    if (!languageByte) {
        usageError(mkpackage::Texts::tr("--language bere cs, en nebo číslo od 0 do 255"));
    }
    const QString forms = parser.value(options.forms);
    const auto formCount = numberFrom(forms.isEmpty() ? "1" : forms, 1, 255);
    if (!formCount) {
        usageError(mkpackage::Texts::tr("--forms bere číslo od 1 do 255"));
    }
    const QString seed = parser.value(options.seed);
    const auto seedNumber = numberFrom(seed.isEmpty() ? "1" : seed, 0, 0x7FFFFFFF);
    if (!seedNumber) {
        usageError(mkpackage::Texts::tr("--seed bere číslo od 0 do 2147483647"));
    }
    QStringList flags;
    // Empty parts are skipped and each part is trimmed, so "shortTest, ,classExam" gives two
    // flags. An unknown name stops the program.
    for (const QString& flag : parser.value(options.flags).split(',', Qt::SkipEmptyParts)) {
        if (std::none_of(FlagNames.begin(), FlagNames.end(),
                         [&](const auto& entry) { return flag.trimmed() == entry.first; })) {
            usageError(
                mkpackage::Texts::tr("--flags bere shortTest, domainAreas, phaseAreas a classExam "
                                     "oddělené čárkami"));
        }
        flags << flag.trimmed();
    }
    std::optional<formats::SectionedShape> examShape;
    if (parser.isSet(options.examShape)) {
        const QString text = parser.value(options.examShape);
        formats::SectionedShape shape;
        // The shape is parsed here, so a bad --exam-shape stops the program before any bank is
        // read, with the parser's reason added to the message.
        const formats::ShapeProblem problem = formats::ParseShapeText(text.toStdString(), shape);
        if (problem != formats::ShapeProblem::None) {
            usageError(
                mkpackage::Texts::tr("--exam-shape %1: %2").arg(text, ShapeProblemText(problem)));
        }
        examShape = shape;
    }
    // The seed was limited to 0..2147483647 above, so the cast to uint32 keeps its value.
    return {parser.value(options.title),
            *languageByte,
            flags,
            *formCount,
            static_cast<std::uint32_t>(*seedNumber),
            examShape};
}

std::string run(const QCommandLineParser& parser, const Options& options, std::uint8_t scrambleKey,
                BankProblems& problems) {
    // main has already checked that there are exactly two, so files[0] and files[1] exist.
    const QStringList files = parser.positionalArguments();
    // In extract mode the first file is the package and the second the bank to write. The
    // settings, pictures and areas all come from the package, so giving any of them is a usage
    // error.
    if (parser.isSet(options.extract)) {
        if (settingsGiven(parser, options) || parser.isSet(options.pictures) ||
            parser.isSet(options.area)) {
            usageError(mkpackage::Texts::tr("--extract bere nastavení z balíku"));
        }
        // The kind of output is chosen from the second file's name. Moodle XML keeps its records
        // in its questions, so it takes no separate CSV.
        if (IsMoodleXml(files[1]) && parser.isSet(options.csv)) {
            usageError(mkpackage::Texts::tr("Moodle XML nese záznamy v sobě; --csv patří k "
                                            "bance JSON"));
        }
        return ExtractBank({files[0], files[1], parser.value(options.csv), scrambleKey}, problems);
    }
    // Outside --extract, --csv has no role, because a CSV table is given as the bank itself.
    if (parser.isSet(options.csv)) {
        usageError(
            mkpackage::Texts::tr("--csv patří k --extract; balík z tabulky sestavíte, když ji "
                                 "zadáte místo banky"));
    }
    // Areas and settings start empty and are filled below only for the inputs that take them.
    BuildRequest request{files[0], files[1], scrambleKey, {}, parser.value(options.pictures), {}};
    if (parser.isSet(options.area) && !IsQuestionBank(files[0])) {
        usageError(mkpackage::Texts::tr("--area patří k bance Moodle XML nebo GIFT"));
    }
    for (const QString& mapping : parser.values(options.area)) {
        // lastIndexOf lets a category name hold '=': "Law=Part=3" maps "Law=Part" to area 3. A
        // missing '=' gives -1 and an empty name gives 0; both are refused, like a number outside
        // 1..10.
        const qsizetype equals = mapping.lastIndexOf('=');
        const auto number = numberFrom(mapping.mid(equals + 1).trimmed(), 1, 10);
        if (equals <= 0 || !number) {
            usageError(mkpackage::Texts::tr("--area bere KATEGORIE=N, N od 1 do 10"));
        }
        request.areas.insert(mapping.left(equals).trimmed(), *number);
    }
    // A CSV table always needs settings. A GIFT or Moodle XML bank takes them only when some are
    // given, and otherwise goes without. A JSON bank never takes them from the command line, so
    // any setting given with one is refused.
    if (IsCsvTable(files[0]) || (IsQuestionBank(files[0]) && settingsGiven(parser, options))) {
        request.settings = settingsFrom(parser, options);
    } else if (parser.isSet(options.examShape)) {
        usageError(mkpackage::Texts::tr("--exam-shape patří k tabulce CSV, GIFT či Moodle XML; "
                                        "banka JSON má podobu zkoušky v poli examShape"));
    } else if (settingsGiven(parser, options)) {
        usageError(
            mkpackage::Texts::tr("--title, --language, --flags, --forms a --seed patří k tabulce "
                                 "CSV; banka JSON má nastavení v sobě"));
    }
    return BuildPackage(request, problems);
}

// A problem quotes texts, cells and file names from outside: a line break or an escape
// sequence in them is shown, never obeyed.
void printProblem(const QString& prefix, const std::string& problem) {
    // The prefix is the program's own text and is printed as it is; only the problem passes
    // through TerminalSafe.
    std::fprintf(stderr, "%s%s\n", prefix.toStdString().c_str(), TerminalSafe(problem).c_str());
}

// The summary follows the outputs; after one written to the standard output it would become a
// part of that output.
std::FILE* summaryStream(const QCommandLineParser& parser, const Options& options) {
    // The second positional argument is the written file in both modes, and --csv is a second
    // output. If either names standard output, the summary moves to stderr.
    for (const QString& output :
         {parser.positionalArguments().value(1), parser.value(options.csv)}) {
        if (NamesStandardOutput(PathBytes(output))) {
            return stderr;
        }
    }
    return stdout;
}

} // namespace

int main(int argc, char* argv[]) {
    // Static: usage errors end the program with exit(), which still gives the console back.
    static const platform::Utf8ConsoleOutput utf8Console;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("mkpackage");
    // A file-size limit fails the write like a full disk instead of killing the program.
    IgnoreFileSizeLimitSignal();
    // The language must be chosen before Options is built, because each option translates its help
    // text when it is constructed.
    SelectLanguage();
    const Options options;
    QCommandLineParser parser;
    parser.setApplicationDescription(mkpackage::Texts::tr(
        "Sestaví testový balík z banky otázek (JSON; tabulky CSV nebo souboru GIFT s nastavením "
        "v parametrech; Moodle XML), nebo s --extract PACKAGE BANK.json či BANK.xml zapíše "
        "banku hotového balíku."));
    parser.addOptions({options.help, options.key, options.extract, options.csv, options.pictures,
                       options.title, options.language, options.flags, options.examShape,
                       options.forms, options.seed, options.area});
    parser.addPositionalArgument(
        "BANK", mkpackage::Texts::tr("Banka otázek: .json; .csv nebo .gift s --title; .xml "
                                     "(Moodle XML, s --title, když ji nezapsal mkpackage)."));
    parser.addPositionalArgument("PACKAGE",
                                 mkpackage::Texts::tr("Soubor balíku, který se zapíše."));
    if (!parser.parse(QCoreApplication::arguments())) {
        // The final period is dropped because usageError appends its own pointer to --help after a
        // semicolon.
        usageError(parser.errorText().chopped(parser.errorText().endsWith('.') ? 1 : 0));
    }
    if (parser.isSet(options.help)) {
        // In UTF-8: Qt's own printing uses the ANSI code page on Windows.
        std::printf("%s", qUtf8Printable(parser.helpText()));
        return 0;
    }
    // This is checked before run, which indexes the first two positional arguments without
    // checking.
    if (parser.positionalArguments().size() != 2) {
        usageError(
            mkpackage::Texts::tr("zadejte banku otázek a soubor balíku, nebo --extract PACKAGE "
                                 "BANK.json"));
    }
    // Without --scramble-key the default key is used; a value the parser rejects stops the program
    // with code 2.
    std::uint8_t scrambleKey = DefaultScrambleKey;
    if (parser.isSet(options.key) &&
        !formats::ParseScrambleKey(parser.value(options.key).toStdString(), scrambleKey)) {
        usageError(mkpackage::Texts::tr("--scramble-key bere bajt, 0 až 255 nebo 0x00 až 0xFF"));
    }
    BankProblems problems;
    std::string summary;
    // A BankError thrown from deep inside building or extracting is merged into problems, so its
    // errors print with those recorded before it. The summary then stays empty.
    try {
        summary = run(parser, options, scrambleKey, problems);
    } catch (const BankError& e) {
        problems.merge(e);
    } catch (const std::bad_alloc&) {
        problems.error("", mkpackage::Texts::tr("na tuto banku nestačí paměť"));
    }
    // Warnings are printed before errors, each with its own prefix.
    for (const std::string& warning : problems.warnings()) {
        printProblem(mkpackage::Texts::tr("mkpackage: varování: "), warning);
    }
    for (const std::string& error : problems.errors()) {
        printProblem("mkpackage: ", error);
    }
    // The summary is written even after errors; it is empty when run threw.
    std::fputs(summary.c_str(), summaryStream(parser, options));
    // Only recorded errors give 1; warnings alone still give 0.
    return problems.hasErrors() ? 1 : 0;
}
