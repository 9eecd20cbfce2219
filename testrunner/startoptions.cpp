#include "startoptions.h"

#include "terminaltext.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace testrunner {

namespace {

// The argument's bytes as the system passed them; the parser holds them decoded.
std::string rawArgument(int argc, char** argv, const QString& decoded) {
    for (int i = argc - 1; i >= 1; --i) {
        if (QString::fromLocal8Bit(argv[i]) == decoded) {
            return argv[i];
        }
    }
    return QFile::encodeName(decoded).toStdString();
}

} // namespace

bool ParseStartOptions(int argc, char** argv, StartOptions& options) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Exam-practice test runner: runs a timed test or a learning run from a test package.");
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption form("form",
                                  "Use test form N of the package (counted from 0) "
                                  "instead of one chosen at random.",
                                  "N");
    const QCommandLineOption key(
        "scramble-key", "Byte key of the package's scrambled texts (decimal or 0x..).", "K");
    const QCommandLineOption practice(
        "practice",
        "Practise the areas AREAS of the package (area numbers 1 to 10, e.g. 3,7): a learning "
        "run over their questions in random order, without evaluation.",
        "AREAS");
    const QCommandLineOption limit(
        "limit", "At most N questions in a practice run (1 to 200, default 30).", "N");
    const QCommandLineOption progress(
        "progress", "Print the attempts of TEST.DAT (or the file given instead of PACKAGE) as a "
                    "table: per-area percentages, the trend and the weakest areas.");
    parser.addOption(form);
    parser.addOption(key);
    parser.addOption(practice);
    parser.addOption(limit);
    parser.addOption(progress);
    parser.addPositionalArgument("PACKAGE", "The test package; asked for when left out.");
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "testrunner: %s\nTry 'testrunner --help'.\n",
                     TerminalSafe(parser.errorText().toStdString()).c_str());
        return false;
    }
    if (parser.isSet(help)) {
        parser.showHelp(0);
    }
    if (parser.isSet(version)) {
        parser.showVersion();
    }

    if (parser.isSet(form)) {
        bool ok = false;
        const int index = parser.value(form).toInt(&ok);
        if (!ok || index < 0 || index > 254) {
            std::fprintf(stderr, "testrunner: --form takes a test form number from 0 to 254\n");
            return false;
        }
        options.formIndex = index;
    }
    if (parser.isSet(key)) {
        std::uint8_t value = 0;
        if (!ParseScrambleKey(parser.value(key).toStdString(), value)) {
            std::fprintf(stderr,
                         "testrunner: --scramble-key takes a byte, 0 to 255 or 0x00 to 0xFF\n");
            return false;
        }
        options.scrambleKey = value;
    }
    if (parser.isSet(practice)) {
        options.practiceAreas = ParsePracticeAreas(parser.value(practice).toStdString());
        if (!options.practiceAreas) {
            std::fprintf(stderr, "testrunner: --practice takes area numbers from 1 to 10 "
                                 "separated by commas, e.g. 3,7\n");
            return false;
        }
    }
    if (parser.isSet(limit)) {
        bool ok = false;
        options.practiceLimit = parser.value(limit).toInt(&ok);
        if (!ok || options.practiceLimit < 1 || options.practiceLimit > MaxPracticeQuestions) {
            std::fprintf(stderr, "testrunner: --limit takes a number of questions from 1 to %d\n",
                         MaxPracticeQuestions);
            return false;
        }
    }
    options.progress = parser.isSet(progress);
    if (options.progress && options.practiceAreas) {
        std::fprintf(stderr, "testrunner: --progress and --practice exclude each other\n");
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        const std::string path = rawArgument(argc, argv, parser.positionalArguments().first());
        (options.progress ? options.reportPath : options.packagePath) = path;
    }
    return true;
}

} // namespace testrunner
