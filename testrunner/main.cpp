#include "application.h"
#include "localizedforms.h"
#include "progresscommand.h"
#include "startoptions.h"
#include "test1.h"

using namespace testrunner;

int main(int argc, char* argv[]) {
    const auto app = MakeApplication(argc, argv, {"--progress"});
    QCoreApplication::setApplicationName("testrunner");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    // Equal to the window's caption, which the title bar therefore shows as it stands.
    QGuiApplication::setApplicationDisplayName("Pruvex");
    StartOptions options;
    if (!ParseStartOptions(argc, argv, options)) {
        return 2;
    }
    SelectLanguage("en");
    if (options.progress) {
        return PrintProgress(options.reportPath);
    }
    TForm1 window(options);
    window.show();
    return QCoreApplication::exec();
}
