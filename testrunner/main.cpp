#include "application.h"
#include "localizedforms.h"
#include "scramble.h"
#include "test1.h"

#include <QCommandLineParser>

#include <cstdio>

using namespace testrunner;

namespace {

// Reads the options; on a usage error prints it and returns false.
bool parseOptions(const QStringList& arguments, StartOptions& options) {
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
        options.packagePath = parser.positionalArguments().first();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    const auto app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName("testrunner");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    QGuiApplication::setApplicationDisplayName("Pruvex");
    StartOptions options;
    if (!parseOptions(QCoreApplication::arguments(), options)) {
        return 2;
    }
    SelectLanguage("en");
    TForm1 window(options);
    window.show();
    return QCoreApplication::exec();
}
