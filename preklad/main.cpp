#include "application.h"
#include "indexcache.h"
#include "platform.h"
#include "preklad1.h"
#include "search.h"
#include "startup.h"
#include "suggestions.h"
#include "systemfile.h"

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

bool fail(const char* message, const QString& value = {}) {
    std::fprintf(stderr, "preklad: %s%s\n", message, qPrintable(value));
    return false;
}

bool parseOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "English-Czech dictionary of project-management terms.\n"
        "With --lookup it prints the nearest term, its definition and its Czech term; with\n"
        "--search the terms whose texts contain the words; with --suggest the terms closest to\n"
        "a text that no term begins with.");
    parser.addHelpOption();
    parser.addVersionOption();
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
    parser.process(app);
    if (parser.isSet(encoding)) {
        options.load.encoding = parser.value(encoding).toStdString();
    }
    if (parser.isSet(document)) {
        options.document = DocumentMask(parser.value(document));
        if (*options.document == 0) {
            return fail("unknown document ", parser.value(document));
        }
    }
    if (parser.isSet(from)) {
        const QString language = parser.value(from).toLower();
        if (language != "en" && language != "cs") {
            return fail("--from takes en or cs, not ", parser.value(from));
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
    platform::UseUtf8Arguments(argc, argv);
    platform::AttachParentConsole();
    const auto app = MakeApplication(argc, argv, {"--lookup", "--search", "--suggest"});
    // No display name: the toolkit would append it to the window's caption "Form1".
    QCoreApplication::setApplicationName("preklad");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    // A size limit on files then fails the index's writing, which is left out, instead of
    // ending the program.
    IgnoreFileSizeLimitSignal();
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
