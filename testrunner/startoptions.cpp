/*
 * Reads the command line into StartOptions with Qt's parser. Each argument is decoded to text for
 * parsing, and the options are declared with localized help. --help and --version print in UTF-8
 * and end the process. The other values are checked one by one; a bad value prints a usage error
 * to stderr and makes the parse return false. The first positional argument is mapped back to the
 * bytes the system passed. It becomes the report path under --progress, otherwise the package
 * path.
 */
#include "startoptions.h"

#include "terminaltext.h"
#include "texts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace testrunner {

namespace {

// The argument's bytes as the system passed them; the parser holds them decoded.
std::string rawArgument(int argc, char** argv, const QString& decoded) {
    // Index 0 is the program name and is skipped. The search runs from the last argument back, so
    // when several arguments decode to the same text, the last one gives the bytes.
    for (int i = argc - 1; i >= 1; --i) {
        if (PathText(argv[i]) == decoded) {
            return argv[i];
        }
    }
    // No argument matched the decoded text, so the text is encoded back into a path.
    return PathBytes(decoded);
}

// Always false, so a check can report and fail in a single `return`.
bool usageError(const QString& message) {
    std::fprintf(stderr, "testrunner: %s\n", qUtf8Printable(message));
    return false;
}

// The options that --help lists.
struct DeclaredOptions {
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption form;
    QCommandLineOption key;
    QCommandLineOption practice;
    QCommandLineOption limit;
    QCommandLineOption progress;
};

DeclaredOptions declareOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(localized(Text::commandDescription));
    // The initializer follows the struct's field order. Help and version register themselves when
    // they are created; the other five must be added below.
    DeclaredOptions options{
        parser.addHelpOption(),
        parser.addVersionOption(),
        {"form", localized(Text::commandForm), "N"},
        {"scramble-key", localized(Text::commandScrambleKey), "K"},
        {"practice", localized(Text::commandPractice), localized(Text::commandAreas)},
        {"limit", localized(Text::commandLimit), "N"},
        {"progress", localized(Text::commandProgress)},
    };
    // An option that is declared but not added here would be reported as unknown by the parser.
    parser.addOption(options.form);
    parser.addOption(options.key);
    parser.addOption(options.practice);
    parser.addOption(options.limit);
    parser.addOption(options.progress);
    parser.addPositionalArgument(localized(Text::commandPackage),
                                 localized(Text::commandPackageHelp));
    return options;
}

// The values of the options given, each checked; false after a usage error, which is told.
bool readValues(const QCommandLineParser& parser, const DeclaredOptions& declared,
                StartOptions& options) {
    if (parser.isSet(declared.form)) {
        bool ok = false;
        const int index = parser.value(declared.form).toInt(&ok);
        // Accepts 0 to 254 inclusive; text that is not a number fails the `ok` check.
        if (!ok || index < 0 || index > 254) {
            return usageError(localized(Text::commandFormRange));
        }
        options.formIndex = index;
    }
    if (parser.isSet(declared.key)) {
        std::uint8_t value = 0;
        if (!formats::ParseScrambleKey(parser.value(declared.key).toStdString(), value)) {
            return usageError(localized(Text::commandKeyRange));
        }
        // The default key stays in place unless a given key parses.
        options.scrambleKey = value;
    }
    if (parser.isSet(declared.practice)) {
        options.practiceAreas = ParsePracticeAreas(parser.value(declared.practice).toStdString());
        // An empty result means the area list could not be read.
        if (!options.practiceAreas) {
            return usageError(localized(Text::commandPracticeAreas));
        }
    }
    if (parser.isSet(declared.limit)) {
        bool ok = false;
        options.practiceLimit = parser.value(declared.limit).toInt(&ok);
        // The limit must lie from 1 to MaxPracticeQuestions inclusive.
        if (!ok || options.practiceLimit < 1 || options.practiceLimit > MaxPracticeQuestions) {
            return usageError(localized(Text::commandLimitRange).arg(MaxPracticeQuestions));
        }
    }
    options.progress = parser.isSet(declared.progress);
    // --progress only prints a report, so combining it with a practice run is refused.
    if (options.progress && options.practiceAreas) {
        return usageError(localized(Text::commandProgressOrPractice));
    }
    return true;
}

} // namespace

bool ParseStartOptions(int argc, char** argv, StartOptions& options) {
    QStringList arguments;
    // The program name is kept, because the parser treats the first entry as the program.
    for (int i = 0; i < argc; ++i) {
        arguments << PathText(argv[i]);
    }
    QCommandLineParser parser;
    const DeclaredOptions declared = declareOptions(parser);
    if (!parser.parse(arguments)) {
        // The error text may echo what was typed, so it passes through TerminalSafe before it is
        // printed.
        std::fprintf(stderr, "testrunner: %s\n%s\n",
                     TerminalSafe(parser.errorText().toStdString()).c_str(),
                     qUtf8Printable(localized(Text::commandTryHelp)));
        return false;
    }
    // Printed here in UTF-8: Qt's own printing uses the ANSI code page on Windows.
    if (parser.isSet(declared.help)) {
        std::printf("%s", qUtf8Printable(parser.helpText()));
        // Help is checked before version and ends the process at once; a later option is never
        // looked at.
        std::exit(0);
    }
    if (parser.isSet(declared.version)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }
    // Values are checked before the path is taken, so a usage error leaves the path fields
    // untouched.
    if (!readValues(parser, declared, options)) {
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        // Only the first positional argument is used; any further ones are ignored.
        const std::string path = rawArgument(argc, argv, parser.positionalArguments().first());
        (options.progress ? options.reportPath : options.packagePath) = path;
    }
    return true;
}

} // namespace testrunner
