#include "application.h"
#include "indexcache.h"
#include "interfacelanguage.h"
#include "preklad1.h"
#include "search.h"
#include "startup.h"
#include "suggestions.h"
#include "systemfile.h"
#include "terminaltext.h"
#include "texts.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace preklad;

namespace {

// What the program does without a window; the window when none is asked for.
enum class Task { Window, Lookup, Search, Suggest };

struct Options {
    QString path;
    LoadOptions load;
    std::optional<std::uint8_t> document;
    Task task = Task::Window;
    QString text;
};

bool fail(const QString& message) {
    std::fprintf(stderr, "preklad: %s\n", TerminalSafe(message.toStdString()).c_str());
    return false;
}

bool parseOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::tr(
        "Anglicko-český slovník výrazů projektového řízení.\n"
        "S --lookup vypíše nejbližší výraz, jeho definici a český výraz; s --search výrazy,\n"
        "jejichž texty obsahují všechna slova; s --suggest výrazy nejbližší textu, kterým\n"
        "žádný výraz nezačíná."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption encoding(
        "encoding",
        Texts::tr("Kódování souboru slovníku (název převodníku ICU, výchozí windows-1250)."),
        Texts::tr("NÁZEV"));
    const QCommandLineOption document(
        "document",
        Texts::tr("Dokument: PMBOK (výchozí; pro --search všechny dokumenty), WBS, "
                  "Construction, EVM, Government, PMCDF nebo OPM3."),
        Texts::tr("NÁZEV"));
    const QCommandLineOption from("from", Texts::tr("Jazyk zadaného textu: en (výchozí) nebo cs."),
                                  Texts::tr("JAZYK"));
    const QCommandLineOption lookup(
        "lookup", Texts::tr("Vyhledá TEXT a vypíše výsledek; bez okna."), Texts::tr("TEXT"));
    const QCommandLineOption search(
        "search",
        Texts::tr("Vypíše anglicky;česky každý výraz, jehož texty obsahují všechna SLOVA; bez "
                  "okna."),
        Texts::tr("SLOVA"));
    const QCommandLineOption suggest(
        "suggest",
        Texts::tr("Vypíše výrazy nejbližší TEXTU, když jím žádný výraz nezačíná; bez okna."),
        Texts::tr("TEXT"));
    const QCommandLineOption noCache(
        "no-cache", Texts::tr("Seřadí slovník, aniž by četl nebo zapsal jeho rejstřík."));
    parser.addOptions({encoding, document, from, lookup, search, suggest, noCache});
    parser.addPositionalArgument(Texts::tr("SLOVNÍK"),
                                 Texts::tr("Soubor slovníku (výchozí preklad.dll)."));
    parser.process(app);
    if (parser.isSet(encoding)) {
        options.load.encoding = parser.value(encoding).toStdString();
    }
    if (parser.isSet(document)) {
        options.document = DocumentMask(parser.value(document));
        if (*options.document == 0) {
            return fail(Texts::tr("neznámý dokument %1").arg(parser.value(document)));
        }
    }
    if (parser.isSet(from)) {
        const QString language = parser.value(from).toLower();
        if (language != "en" && language != "cs") {
            return fail(Texts::tr("--from přijímá en nebo cs, ne %1").arg(parser.value(from)));
        }
        options.load.direction = language == "cs" ? Direction::Czech : Direction::English;
    }
    const std::pair<const QCommandLineOption*, Task> tasks[] = {
        {&lookup, Task::Lookup}, {&search, Task::Search}, {&suggest, Task::Suggest}};
    for (const auto& [option, task] : tasks) {
        if (!parser.isSet(*option)) {
            continue;
        }
        if (options.task != Task::Window) {
            return fail(Texts::tr("zvolte jen jedno z --lookup, --search a --suggest"));
        }
        options.task = task;
        options.text = parser.value(*option);
    }
    if (!parser.isSet(noCache)) {
        options.load.indexFolder = DefaultIndexFolder();
    }
    options.path = DictionaryPath(parser.positionalArguments().value(0));
    return true;
}

int printLookup(const Dictionary& dictionary, const Options& options) {
    try {
        const TLine line = dictionary.NearestLine(options.text.toStdString());
        std::printf("English: %s\nDefinition: %s\nCzech: %s\n", line.English.c_str(),
                    line.Definition.c_str(), line.Czech.c_str());
    } catch (const ListIndexError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

// Exit code 1 when nothing is printed, as grep has it.
int printSearch(const Dictionary& dictionary, const Options& options) {
    const std::vector<int> found = Search(dictionary, options.text.toStdString());
    for (const int position : found) {
        const TLine line = dictionary.DocumentEntry(position);
        std::printf("%s;%s\n", line.English.c_str(), line.Czech.c_str());
    }
    return found.empty() ? 1 : 0;
}

int printSuggestions(const Dictionary& dictionary, const Options& options) {
    const std::vector<int> closest = Suggest(dictionary, options.text.toStdString());
    for (const int position : closest) {
        std::printf("%s\n",
                    TermOf(dictionary.DocumentEntry(position), dictionary.direction()).c_str());
    }
    return closest.empty() ? 1 : 0;
}

int runTask(Dictionary& dictionary, const Options& options) {
    const std::uint8_t everyOrPmbok = options.task == Task::Search ? EveryDocument : PmbokMask;
    dictionary.FilterByDocument(options.document.value_or(everyOrPmbok));
    switch (options.task) {
    case Task::Lookup:
        return printLookup(dictionary, options);
    case Task::Search:
        return printSearch(dictionary, options);
    case Task::Suggest:
        return printSuggestions(dictionary, options);
    case Task::Window:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto app = MakeApplication(argc, argv, {"--lookup", "--search", "--suggest"});
    // No display name: the toolkit would append it to the window's caption "Form1".
    QCoreApplication::setApplicationName("preklad");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    // A size limit on files then fails the index's writing, which is left out, instead of
    // ending the program.
    IgnoreFileSizeLimitSignal();
    SelectLanguage("preklad", LanguageOf(QLocale::system()));
    Options options;
    if (!parseOptions(*app, options)) {
        return 2;
    }
    std::optional<Dictionary> dictionary = LoadDictionary(
        options.path, options.load,
        options.task == Task::Window ? ErrorOutput::MessageBox : ErrorOutput::StandardError);
    if (!dictionary) {
        return 1;
    }
    if (options.task != Task::Window) {
        return runTask(*dictionary, options);
    }
    TForm1 window(*dictionary);
    window.show();
    return QCoreApplication::exec();
}
