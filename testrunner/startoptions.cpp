#include "startoptions.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>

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
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption form("form",
                                  "Use test form N of the package (counted from 0) "
                                  "instead of one chosen at random.",
                                  "N");
    const QCommandLineOption key(
        "scramble-key", "Byte key of the package's scrambled texts (decimal or 0x..).", "K");
    parser.addOption(form);
    parser.addOption(key);
    parser.addPositionalArgument("PACKAGE", "The test package; asked for when left out.");
    parser.process(arguments);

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
    if (!parser.positionalArguments().isEmpty()) {
        options.packagePath = rawArgument(argc, argv, parser.positionalArguments().first());
    }
    return true;
}

std::string SystemPath(const QString& name) {
    const std::string encoded = QFile::encodeName(name).toStdString();
    struct stat info {};
    const QFileInfo file(name);
    if (name.isEmpty() || lstat(encoded.c_str(), &info) == 0 || file.absolutePath() == name) {
        return encoded;
    }
    const std::string folder = SystemPath(file.absolutePath());
    DIR* entries = opendir(folder.c_str());
    if (!entries) {
        return encoded;
    }
    std::string found = encoded;
    while (const dirent* entry = readdir(entries)) {
        if (QFile::decodeName(entry->d_name) == file.fileName()) {
            found = (folder == "/" ? "" : folder) + "/" + entry->d_name;
            break;
        }
    }
    closedir(entries);
    return found;
}

} // namespace testrunner
