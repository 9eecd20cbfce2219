#include "application.h"
#include "commandline.h"
#include "gradebook.h"
#include "guard.h"
#include "language.h"
#include "pdfreport.h"
#include "platform.h"
#include "resultswindow.h"
#include "systemfile.h"
#include "systempath.h"
#include "texts.h"

#include <cstdio>
#include <cstdlib>

using namespace vysledky;

namespace {

// Whether the window has a screen to go to. Without one Qt ends the process with an abort; the
// commands and the help need none.
bool displayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) {
        return true;
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

int openWindow(const CommandLine& commandLine) {
    std::unique_ptr<Gradebook> gradebook;
    Guarded(
        nullptr,
        [&] {
            gradebook = std::make_unique<Gradebook>(ParseDatabaseLocation(
                commandLine.database.isEmpty() ? DefaultDatabasePath() : commandLine.database));
        },
        DescribeError);
    if (!gradebook) {
        return ExitFailed;
    }
    FileDialogs dialogs;
    ResultsWindow window(*gradebook, {commandLine.scrambleKey, PathText(commandLine.package)},
                         dialogs);
    window.show();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    char** const utf8 = platform::Utf8Arguments(argc, argv);
    platform::AttachParentConsole();
    // Static: the command line's answers may end the program with exit().
    static const platform::Utf8ConsoleOutput utf8Console;
    IgnoreFileSizeLimitSignal();
    const std::vector<std::string> arguments(utf8, utf8 + argc);
    const CommandLine first = ParseCommandLine(arguments);
    const bool console =
        first.help || first.version || !first.error.isEmpty() || !first.command.isEmpty();
    const bool window = !console && displayAvailable();
    std::unique_ptr<QCoreApplication> app;
    if (first.command == "report" && first.error.isEmpty() && !first.help && !first.version) {
        // The report is drawn with the window's charts, on no screen when there is none.
        if (!displayAvailable()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app = std::make_unique<QApplication>(argc, argv);
    } else if (window) {
        // A display that is named but does not answer still ends the toolkit: that is told in
        // the user's language, taken before.
        QString noWindow;
        {
            const QCoreApplication console(argc, argv);
            QCoreApplication::setApplicationName("vysledky");
            SelectLanguage();
            noWindow = NoWindowText();
        }
        app = MakeWindowApplication(argc, argv, noWindow);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName("vysledky");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("Výsledky"));
    SelectLanguage();

    // Again, now in the user's language.
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.help) {
        std::printf("%s", qUtf8Printable(commandLine.helpText));
        return ExitOk;
    }
    if (commandLine.version) {
        std::printf("vysledky %s\n", APP_VERSION);
        return ExitOk;
    }
    if (!commandLine.error.isEmpty()) {
        PrintError(commandLine.error);
        std::fprintf(stderr, "%s\n", qUtf8Printable(Texts::tr("Zkuste „vysledky --help“.")));
        return ExitUsage;
    }
    if (!commandLine.command.isEmpty()) {
        return RunCommand(commandLine, ExportPdf);
    }
    if (!window) {
        PrintError(Texts::tr("okno se nemůže otevřít, není k dispozici žádná obrazovka (proměnná "
                             "DISPLAY); příkazy obrazovku nepotřebují, viz vysledky --help"));
        return ExitFailed;
    }
    return openWindow(commandLine);
}
