#include "application.h"
#include "localizedforms.h"
#include "platform.h"
#include "progresscommand.h"
#include "startoptions.h"
#include "terminaltext.h"
#include "test1.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace testrunner;

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName("testrunner");
    QCoreApplication::setApplicationVersion(APP_VERSION);
}

QtMessageHandler toolkitMessages = nullptr;

// Where the toolkit would abort because the window has no display, the program says so and ends
// with exit code 1.
void windowCannotOpen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (toolkitMessages) {
            toolkitMessages(type, context, message);
        }
        return;
    }
    std::fprintf(stderr, "testrunner: the window cannot open (is there a display?): %s\n",
                 TerminalSafe(message.section('\n', 0, 0).toStdString()).c_str());
    // The console may hold the message in its buffer, which _Exit would drop.
    std::fflush(stderr);
    std::_Exit(1);
}

std::unique_ptr<Application> windowApplication(int& argc, char** argv) {
    toolkitMessages = qInstallMessageHandler(windowCannotOpen);
    auto app = std::make_unique<Application>(argc, argv);
    qInstallMessageHandler(toolkitMessages);
    return app;
}

} // namespace

int main(int argc, char* argv[]) {
    platform::Utf8Arguments(argc, argv);
    platform::AttachParentConsole();
    // Static: the command line's answers may end the program with exit().
    static const platform::Utf8ConsoleOutput utf8Console;
    StartOptions options;
    {
        // The command line is read without a display: help, usage errors and --progress need none.
        QCoreApplication console(argc, argv);
        nameTheProgram();
        SelectLanguage("en");
        // What the toolkit left of the command line, in UTF-8.
        std::vector<std::string> left = platform::Utf8ArgumentsLeft(argc, argv);
        std::vector<char*> arguments;
        for (std::string& argument : left) {
            arguments.push_back(argument.data());
        }
        arguments.push_back(nullptr);
        if (!ParseStartOptions(static_cast<int>(left.size()), arguments.data(), options)) {
            return 2;
        }
        if (options.progress) {
            return PrintProgress(options.reportPath);
        }
    }
    const auto app = windowApplication(argc, argv);
    nameTheProgram();
    // Equal to the window's caption, which the title bar therefore shows as it stands.
    QGuiApplication::setApplicationDisplayName("Pruvex");
    SelectLanguage("en");
    TForm1 window(options);
    window.show();
    return QCoreApplication::exec();
}
