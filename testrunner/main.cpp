#include "application.h"
#include "localizedforms.h"
#include "platform.h"
#include "progresscommand.h"
#include "startoptions.h"
#include "test1.h"

#include <memory>

using namespace testrunner;

namespace {

void nameTheProgram() {
    QCoreApplication::setApplicationName("testrunner");
    QCoreApplication::setApplicationVersion(APP_VERSION);
}

} // namespace

int main(int argc, char* argv[]) {
    char** const arguments = platform::Utf8Arguments(argc, argv);
    platform::AttachParentConsole();
    StartOptions options;
    QString noWindow;
    {
        // The command line is read without a display: help, usage errors and --progress need none.
        QCoreApplication console(argc, argv);
        nameTheProgram();
        SelectLanguage("en");
        if (!ParseStartOptions(argc, arguments, options)) {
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
