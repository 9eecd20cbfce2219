#include "application.h"
#include "preklad1.h"
#include "startup.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace preklad;

namespace {

struct Options {
    QString path;
    std::string encoding = DefaultEncoding;
    std::uint8_t document = PmbokMask;
    std::optional<QString> lookup;
};

bool parseOptions(const QCoreApplication& app, Options& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "English-Czech dictionary of project-management terms.\n"
        "With --lookup it prints the nearest term, its definition and its Czech term.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption encoding("encoding",
                                      "Encoding of the dictionary file (an ICU converter name, "
                                      "default windows-1250).",
                                      "NAME");
    const QCommandLineOption document("document",
                                      "Document for --lookup: PMBOK (default), WBS, Construction, "
                                      "EVM, Government, PMCDF or OPM3.",
                                      "NAME");
    const QCommandLineOption lookup("lookup", "Look TEXT up and print the result; no window.",
                                    "TEXT");
    parser.addOptions({encoding, document, lookup});
    parser.addPositionalArgument("DICTIONARY", "The dictionary file (default preklad.dll).");
    parser.process(app);
    if (parser.isSet(encoding)) {
        options.encoding = parser.value(encoding).toStdString();
    }
    if (parser.isSet(document)) {
        options.document = DocumentMask(parser.value(document));
        if (options.document == 0) {
            std::fprintf(stderr, "preklad: unknown document %s\n",
                         qPrintable(parser.value(document)));
            return false;
        }
    }
    if (parser.isSet(lookup)) {
        options.lookup = parser.value(lookup);
    }
    options.path = DictionaryPath(parser.positionalArguments().value(0));
    return true;
}

int printLookup(Dictionary& dictionary, const Options& options) {
    dictionary.FilterByDocument(options.document);
    try {
        const TLine line = dictionary.NearestLine(options.lookup->toStdString());
        std::printf("English: %s\nDefinition: %s\nCzech: %s\n", line.English.c_str(),
                    line.Definition.c_str(), line.Czech.c_str());
    } catch (const ListIndexError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto app = MakeApplication(argc, argv, {"--lookup"});
    // No display name: the toolkit would append it to the window's caption "Form1".
    QCoreApplication::setApplicationName("preklad");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    Options options;
    if (!parseOptions(*app, options)) {
        return 2;
    }
    std::optional<Dictionary> dictionary =
        LoadDictionary(options.path, options.encoding,
                       options.lookup ? ErrorOutput::StandardError : ErrorOutput::MessageBox);
    if (!dictionary) {
        return 1;
    }
    if (options.lookup) {
        return printLookup(*dictionary, options);
    }
    TForm1 window(*dictionary);
    window.show();
    return QCoreApplication::exec();
}
