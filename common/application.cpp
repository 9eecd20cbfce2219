#include "application.h"

#include "guard.h"
#include "systemfile.h"
#include "terminaltext.h"

#include <QFont>

#include <cstdio>
#include <cstdlib>
#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The layouts name the classic Windows dialog font; Arial metrics come closest to it.
    QFont::insertSubstitutions("MS Sans Serif", {"Arial", "Liberation Sans"});
    IgnoreFileSizeLimitSignal();
}

namespace {

// The handler that let the error escape has left its state half changed, and Qt cannot carry an
// exception through its event loop: the program ends, and the missing guard is found, not hidden.
[[noreturn]] void endAfterEscapedError(const QString& what) {
    static bool ending = false;
    const QString message =
        QCoreApplication::translate("Application", "Vnitřní chyba, program bude ukončen: %1")
            .arg(what);
    qCritical("%s", TerminalSafe(message.toStdString()).c_str());
    // An error in the box's own events ends the program at once.
    if (!ending) {
        ending = true;
        ShowError(QApplication::activeWindow(), message);
    }
    std::abort();
}

} // namespace

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        endAfterEscapedError(QString::fromUtf8(e.what()));
    } catch (...) {
        endAfterEscapedError(QCoreApplication::translate("Application", "neznámá chyba"));
    }
}

std::unique_ptr<QCoreApplication>
MakeApplication(int& argc, char** argv, std::initializer_list<std::string_view> consoleOptions) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        bool console = argument.starts_with("--help") || argument == "-h" ||
                       argument == "--version" || argument == "-v";
        for (std::string_view option : consoleOptions) {
            console = console || argument.starts_with(option);
        }
        if (console) {
            return std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    return std::make_unique<Application>(argc, argv);
}

namespace {

QtMessageHandler previousHandler = nullptr;

// The toolkit ends the program with a fatal message when it finds no display.
void endWithoutWindow(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const QString program = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: no window can be opened: %s\n",
                 qUtf8Printable(program.isEmpty() ? QStringLiteral("program") : program),
                 qUtf8Printable(message.section(QLatin1Char('\n'), 0, 0)));
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

std::unique_ptr<Application> MakeWindowApplication(int& argc, char** argv) {
    previousHandler = qInstallMessageHandler(endWithoutWindow);
    auto app = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return app;
}
