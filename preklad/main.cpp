#include "application.h"
#include "indexcache.h"
#include "preklad1.h"
#include "search.h"
#include "startup.h"
#include "suggestions.h"
#include "systemfile.h"
#include "terminaltext.h"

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
std::optional<int> parseOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "English-Czech dictionary of project-management terms.\n"
        "With --lookup it prints the nearest term, its definition and its Czech term; with\n"
        "--search the terms whose texts contain the words; with --suggest the terms closest to\n"
        "a text that no term begins with.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption encoding("encoding",
                                      "Encoding of the dictionary file (an ICU converter name, "
                                      "default windows-1250).",
                                      "NAME");
    const QCommandLineOption document("document",
                                      "Document: PMBOK (default; every document for --search), "
                                      "WBS, Construction, EVM, Government, PMCDF or OPM3.",
                                      "NAME");
    const QCommandLineOption from("from", "Language of the text typed: en (default) or cs.",
                                  "LANGUAGE");
    const QCommandLineOption lookup("lookup", "Look TEXT up and print the result; no window.",
                                    "TEXT");
    const QCommandLineOption search(
        "search", "Print English;Czech of every term whose texts contain all WORDS; no window.",
        "WORDS");
    const QCommandLineOption suggest(
        "suggest", "Print the terms closest to TEXT when no term begins with it; no window.",
        "TEXT");
    const QCommandLineOption noCache("no-cache",
                                     "Sort the dictionary without reading or writing its index.");
    parser.addOptions({encoding, document, from, lookup, search, suggest, noCache});
    parser.addPositionalArgument("DICTIONARY", "The dictionary file (default preklad.dll).");
    if (!parser.parse(app.arguments())) {
        return fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        std::printf("%s", qPrintable(parser.helpText()));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("preklad %s\n", APP_VERSION);
        return 0;
    }
    if (parser.positionalArguments().size() > 1) {
        return fail("one dictionary at most");
    }
    if (parser.isSet(encoding)) {
        options.load.encoding = parser.value(encoding).toStdString();
    }
    if (parser.isSet(document)) {
        options.document = DocumentMask(parser.value(document));
        if (*options.document == 0) {
            return fail("unknown document " + parser.value(document));
        }
    }
    if (parser.isSet(from)) {
        const QString language = parser.value(from).toLower();
        if (language != "en" && language != "cs") {
            return fail("--from takes en or cs, not " + parser.value(from));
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
            return fail("choose one of --lookup, --search and --suggest");
        }
        options.task = task;
        options.text = parser.value(*option);
    }
    if (!parser.isSet(noCache)) {
        options.load.indexFolder = DefaultIndexFolder();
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
        std::fprintf(stderr, "%s\n", e.what());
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
        std::fprintf(stderr, "%s\n", TerminalSafe(e.what()).c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // A size limit on files then fails the index's writing, which is left out, instead of
    // ending the program.
    IgnoreFileSizeLimitSignal();
    Options options;
    {
        // The command line, and the work without a window, need no display.
        const QCoreApplication console(argc, argv);
        QCoreApplication::setApplicationName("preklad");
        QCoreApplication::setApplicationVersion(APP_VERSION);
        if (const std::optional<int> end = parseOptions(console, options)) {
            return *end;
        }
        if (options.task != Task::Window) {
            return runTask(options);
        }
    }
    const auto app = MakeWindowApplication(argc, argv);
    // No display name: the toolkit would append it to the window's caption "Form1".
    QCoreApplication::setApplicationName("preklad");
    std::optional<Dictionary> dictionary =
        OpenDictionary(options.path, options.load, ErrorOutput::MessageBox);
    if (!dictionary) {
        return 1;
    }
    TForm1 window(*dictionary);
    window.show();
    return QCoreApplication::exec();
}
