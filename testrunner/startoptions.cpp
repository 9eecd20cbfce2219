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
    for (int i = argc - 1; i >= 1; --i) {
        if (PathText(argv[i]) == decoded) {
            return argv[i];
        }
    }
    return PathBytes(decoded);
}

bool usageError(const QString& message) {
    std::fprintf(stderr, "testrunner: %s\n", qUtf8Printable(message));
    return false;
}

} // namespace

bool ParseStartOptions(int argc, char** argv, StartOptions& options) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << PathText(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(localized(Text::commandDescription));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption form("form", localized(Text::commandForm), "N");
    const QCommandLineOption key("scramble-key", localized(Text::commandScrambleKey), "K");
    const QCommandLineOption practice("practice", localized(Text::commandPractice),
                                      localized(Text::commandAreas));
    const QCommandLineOption limit("limit", localized(Text::commandLimit), "N");
    const QCommandLineOption progress("progress", localized(Text::commandProgress));
    parser.addOption(form);
    parser.addOption(key);
    parser.addOption(practice);
    parser.addOption(limit);
    parser.addOption(progress);
    parser.addPositionalArgument(localized(Text::commandPackage),
                                 localized(Text::commandPackageHelp));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "testrunner: %s\n%s\n",
                     TerminalSafe(parser.errorText().toStdString()).c_str(),
                     qUtf8Printable(localized(Text::commandTryHelp)));
        return false;
    }
    // Printed here in UTF-8: Qt's own printing uses the ANSI code page on Windows.
    if (parser.isSet(help)) {
        std::printf("%s", qUtf8Printable(parser.helpText()));
        std::exit(0);
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                    qUtf8Printable(QCoreApplication::applicationVersion()));
        std::exit(0);
    }

    if (parser.isSet(form)) {
        bool ok = false;
        const int index = parser.value(form).toInt(&ok);
        if (!ok || index < 0 || index > 254) {
            return usageError(localized(Text::commandFormRange));
        }
        options.formIndex = index;
    }
    if (parser.isSet(key)) {
        std::uint8_t value = 0;
        if (!formats::ParseScrambleKey(parser.value(key).toStdString(), value)) {
            return usageError(localized(Text::commandKeyRange));
        }
        options.scrambleKey = value;
    }
    if (parser.isSet(practice)) {
        options.practiceAreas = ParsePracticeAreas(parser.value(practice).toStdString());
        if (!options.practiceAreas) {
            return usageError(localized(Text::commandPracticeAreas));
        }
    }
    if (parser.isSet(limit)) {
        bool ok = false;
        options.practiceLimit = parser.value(limit).toInt(&ok);
        if (!ok || options.practiceLimit < 1 || options.practiceLimit > MaxPracticeQuestions) {
            return usageError(localized(Text::commandLimitRange).arg(MaxPracticeQuestions));
        }
    }
    options.progress = parser.isSet(progress);
    if (options.progress && options.practiceAreas) {
        return usageError(localized(Text::commandProgressOrPractice));
    }
    if (!parser.positionalArguments().isEmpty()) {
        const std::string path = rawArgument(argc, argv, parser.positionalArguments().first());
        (options.progress ? options.reportPath : options.packagePath) = path;
    }
    return true;
}

} // namespace testrunner
