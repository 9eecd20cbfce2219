#include "application.h"
#include "commandline.h"
#include "gradebook.h"
#include "guard.h"
#include "language.h"
#include "resultswindow.h"

#include <cstdio>

using namespace vysledky;

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

int openWindow(const CommandLine& commandLine) {
    std::unique_ptr<Gradebook> gradebook;
    Guarded(nullptr, [&] {
        gradebook = std::make_unique<Gradebook>(ParseDatabaseLocation(
            commandLine.database.isEmpty() ? DefaultDatabasePath() : commandLine.database));
    });
    if (!gradebook) {
        return ExitFailed;
    }
    FileDialogs dialogs;
    ResultsWindow window(*gradebook, {commandLine.scrambleKey, commandLine.package}, dialogs);
    window.show();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    const CommandLine first = ParseCommandLine(argumentList(argc, argv));
    const bool console =
        first.help || first.version || !first.error.isEmpty() || !first.command.isEmpty();
    std::unique_ptr<QCoreApplication> app;
    if (console) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    } else {
        app = std::make_unique<Application>(argc, argv);
    }
    QCoreApplication::setApplicationName("vysledky");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("Výsledky"));
    SelectLanguage();

    const CommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    if (commandLine.help) {
        std::printf("%s", qPrintable(commandLine.helpText));
        return ExitOk;
    }
    if (commandLine.version) {
        std::printf("vysledky %s\n", APP_VERSION);
        return ExitOk;
    }
    if (!commandLine.error.isEmpty()) {
        std::fprintf(stderr, "vysledky: %s\nTry 'vysledky --help'.\n",
                     qPrintable(commandLine.error));
        return ExitUsage;
    }
    return commandLine.command.isEmpty() ? openWindow(commandLine) : RunCommand(commandLine);
}
