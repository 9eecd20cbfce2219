#include "application.h"
#include "indexcache.h"
#include "interfacelanguage.h"
#include "platform.h"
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

constexpr int UsageError = 2;

int fail(const QString& message) {
    std::fprintf(stderr, "preklad: %s\n", TerminalSafe(message.toStdString()).c_str());
    return UsageError;
}

// Reads the command line; an exit code when the program ends here (help, version, usage error).
// The options that --help lists.
struct DeclaredOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption encoding;
    QCommandLineOption document;
    QCommandLineOption from;
    QCommandLineOption lookup;
    QCommandLineOption search;
    QCommandLineOption suggest;
    QCommandLineOption noCache;
};

DeclaredOptions declareOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(Texts::tr(
        "Anglicko-český slovník výrazů projektového řízení.\n"
        "S --lookup vypíše nejbližší výraz, jeho definici a český výraz; s --search výrazy,\n"
        "jejichž texty obsahují všechna slova; s --suggest výrazy nejbližší textu, kterým\n"
        "žádný výraz nezačíná."));
    DeclaredOptions options{
        parser.addHelpOption(),
        parser.addVersionOption(),
        {"encoding",
         Texts::tr("Kódování souboru slovníku (název převodníku ICU, výchozí windows-1250)."),
         Texts::tr("NÁZEV")},
        {"document",
         Texts::tr("Dokument: PMBOK (výchozí; pro --search všechny dokumenty), WBS, "
                   "Construction, EVM, Government, PMCDF nebo OPM3."),
         Texts::tr("NÁZEV")},
        {"from", Texts::tr("Jazyk zadaného textu: en (výchozí) nebo cs."), Texts::tr("JAZYK")},
        {"lookup", Texts::tr("Vyhledá TEXT a vypíše výsledek; bez okna."), Texts::tr("TEXT")},
        {"search",
         Texts::tr("Vypíše anglicky;česky každý výraz, jehož texty obsahují všechna SLOVA; bez "
                   "okna."),
         Texts::tr("SLOVA")},
        {"suggest",
         Texts::tr("Vypíše výrazy nejbližší TEXTU, když jím žádný výraz nezačíná; bez okna."),
         Texts::tr("TEXT")},
        {"no-cache", Texts::tr("Seřadí slovník, aniž by četl nebo zapsal jeho rejstřík.")},
    };
    parser.addOptions({options.encoding, options.document, options.from, options.lookup,
                       options.search, options.suggest, options.noCache});
    parser.addPositionalArgument(Texts::tr("SLOVNÍK"),
                                 Texts::tr("Soubor slovníku (výchozí preklad.dll)."));
    return options;
}

// The values of the options given, each checked: the exit code after a usage error, which is
// told, else nothing.
std::optional<int> readValues(const QCommandLineParser& parser, const DeclaredOptions& declared,
                              Options& options) {
    if (parser.isSet(declared.encoding)) {
        options.load.encoding = parser.value(declared.encoding).toStdString();
    }
    if (parser.isSet(declared.document)) {
        options.document = DocumentMask(parser.value(declared.document));
        if (*options.document == 0) {
            return fail(Texts::tr("neznámý dokument %1").arg(parser.value(declared.document)));
        }
    }
    if (parser.isSet(declared.from)) {
        const QString language = parser.value(declared.from).toLower();
        if (language != "en" && language != "cs") {
            return fail(
                Texts::tr("--from přijímá en nebo cs, ne %1").arg(parser.value(declared.from)));
        }
        options.load.direction = language == "cs" ? Direction::Czech : Direction::English;
    }
    const std::pair<const QCommandLineOption*, Task> tasks[] = {{&declared.lookup, Task::Lookup},
                                                                {&declared.search, Task::Search},
                                                                {&declared.suggest, Task::Suggest}};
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
    if (!parser.isSet(declared.noCache)) {
        options.load.indexFolder = DefaultIndexFolder();
    }
    return std::nullopt;
}

std::optional<int> parseOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    const DeclaredOptions declared = declareOptions(parser);
    if (!parser.parse(app.arguments())) {
        return fail(parser.errorText());
    }
    if (parser.isSet(declared.help)) {
        std::printf("%s", qUtf8Printable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(declared.version)) {
        std::printf("preklad %s\n", APP_VERSION);
        return 0;
    }
    if (parser.positionalArguments().size() > 1) {
        return fail(Texts::tr("nejvýše jeden slovník"));
    }
    if (const std::optional<int> end = readValues(parser, declared, options)) {
        return end;
    }
    options.path = DictionaryPath(parser.positionalArguments().value(0));
    return std::nullopt;
}

// Dictionary text is outside input: it reaches the terminal escaped, a piece at a time.
void printSafe(std::string_view text) {
    const std::string safe = TerminalSafe(text);
    std::fwrite(safe.data(), 1, safe.size(), stdout);
}

// Prints fields of an entry, each after its label, without holding a long field twice.
void printEntry(const Dictionary& dictionary, int position,
                const std::array<const char*, 3>& labels, const char* end) {
    int printed = -1;
    dictionary.WriteEntry(position, [&](int field, std::string_view piece) {
        if (!labels[static_cast<std::size_t>(field)]) {
            return;
        }
        if (field != printed) {
            std::fputs(labels[static_cast<std::size_t>(field)], stdout);
            printed = field;
        }
        printSafe(piece);
    });
    std::fputs(end, stdout);
}

int printLookup(const Dictionary& dictionary, const Options& options) {
    try {
        const int position = dictionary.NearestIndex(options.text.toStdString());
        if (position < 0) {
            throw ListIndexError(position);
        }
        printEntry(dictionary, position, {"English: ", "\nDefinition: ", "\nCzech: "}, "\n");
    } catch (const ListIndexError& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(ErrorText(e)));
        // The list error is the program's own; why the list is empty is said in the user's words.
        fail(Texts::tr("slovník nemá ve zvoleném dokumentu žádný výraz (jeho text končí prvním "
                       "bajtem NUL, má-li nějaký)"));
        return 1;
    }
    return 0;
}

// Exit code 1 when nothing is printed, as grep has it.
int printSearch(const Dictionary& dictionary, const Options& options) {
    const std::vector<int> found = Search(dictionary, options.text.toStdString());
    for (const int position : found) {
        printEntry(dictionary, position, {"", nullptr, ";"}, "\n");
    }
    return found.empty() ? 1 : 0;
}

int printSuggestions(const Dictionary& dictionary, const Options& options) {
    const std::vector<int> closest = Suggest(dictionary, options.text.toStdString());
    const bool english = dictionary.direction() == Direction::English;
    for (const int position : closest) {
        printEntry(dictionary, position, {english ? "" : nullptr, nullptr, english ? nullptr : ""},
                   "\n");
    }
    return closest.empty() ? 1 : 0;
}

int runTask(const Options& options) {
    std::optional<Dictionary> dictionary =
        LoadDictionary(options.path, options.load, ErrorOutput::StandardError);
    if (!dictionary) {
        return 1;
    }
    try {
        const std::uint8_t everyOrPmbok = options.task == Task::Search ? EveryDocument : PmbokMask;
        dictionary->FilterByDocument(options.document.value_or(everyOrPmbok));
        switch (options.task) {
        case Task::Lookup:
            return printLookup(*dictionary, options);
        case Task::Search:
            return printSearch(*dictionary, options);
        case Task::Suggest:
            return printSuggestions(*dictionary, options);
        case Task::Window:
            break;
        }
    } catch (const DictionaryError& e) {
        std::fprintf(stderr, "%s\n", TerminalSafe(DictionaryErrorText(e).toStdString()).c_str());
        return 1;
    }
    return 0;
}

// The dictionary is a Czech program: it speaks English to users whose language is English and
// Czech, its own, to everyone else, also in the neutral "C" locale.
QString interfaceLanguage() {
    return QLocale::system().language() == QLocale::English ? "en" : "cs";
}

} // namespace

int main(int argc, char* argv[]) {
    platform::AttachParentConsole();
    // Static: the command line's answers may end the program with exit().
    static const platform::Utf8ConsoleOutput utf8Console;
    // A size limit on files then fails the index's writing, which is left out, instead of
    // ending the program.
    IgnoreFileSizeLimitSignal();
    Options options;
    QString noWindow;
    {
        // The command line, and the work without a window, need no display.
        const QCoreApplication console(argc, argv);
        QCoreApplication::setApplicationName("preklad");
        QCoreApplication::setApplicationVersion(APP_VERSION);
        SelectLanguage("preklad", interfaceLanguage());
        if (const std::optional<int> end = parseOptions(console, options)) {
            return *end;
        }
        if (options.task != Task::Window) {
            return runTask(options);
        }
        noWindow = NoWindowText();
    }
    const auto app = MakeWindowApplication(argc, argv, noWindow);
    // No display name: the toolkit would append it to the window's caption "Form1".
    QCoreApplication::setApplicationName("preklad");
    SelectLanguage("preklad", interfaceLanguage());
    std::optional<Dictionary> dictionary =
        OpenDictionary(options.path, options.load, ErrorOutput::MessageBox);
    if (!dictionary) {
        return 1;
    }
    TForm1 window(*dictionary);
    window.show();
    return QCoreApplication::exec();
}
