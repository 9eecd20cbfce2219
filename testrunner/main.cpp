#include "application.h"
#include "localizedforms.h"
#include "platform.h"
#include "progresscommand.h"
#include "startoptions.h"
#include "test1.h"

#include <memory>
#include <string>
#include <vector>

using namespace testrunner;

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName("testrunner");
    QCoreApplication::setApplicationVersion(APP_VERSION);
}

} // namespace

int main(int argc, char* argv[]) {
    platform::Utf8Arguments(argc, argv);
    platform::AttachParentConsole();
    // Static: the command line's answers may end the program with exit().
    static const platform::Utf8ConsoleOutput utf8Console;
    StartOptions options;
    QString noWindow;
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
        noWindow = NoWindowText();
    }
    const auto app = MakeWindowApplication(argc, argv, noWindow);
    nameTheProgram();
    // Equal to the window's caption, which the title bar therefore shows as it stands.
    QGuiApplication::setApplicationDisplayName("Pruvex");
    SelectLanguage("en");
    TForm1 window(options);
    window.show();
    return QCoreApplication::exec();
}
