// Drives the windows through a run on the sample data and saves what users see as PNG files.
#include "application.h"
#include "localizedforms.h"
#include "prompter.h"
#include "test1.h"

#include <QAbstractButton>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

using namespace testrunner;

namespace {

class QuietPrompter : public Prompter {
  public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(text));
    }
    void endProgram(int) override {}
};

void save(QWidget* window, const QString& folder, const QString& name) {
    QTest::qWait(50);
    window->grab().save(folder + "/" + name + ".png");
    std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(name));
}

void click(QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
}

} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QCoreApplication::setApplicationName("testrunner");
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr,
                     "usage: screenshots PACKAGE OUTPUT_FOLDER (run in the samples folder)\n");
        return 2;
    }
    const QString output = QDir(args[2]).absolutePath();
    QDir().mkpath(output);
    QuietPrompter prompter;
    setPrompter(&prompter);
    SelectLanguage("en");

    StartOptions options;
    options.packagePath = argv[1];
    options.formIndex = 0;
    options.startDelayMs = 0;
    TForm1 window(options);
    window.show();
    if (!QTest::qWaitFor([&] { return window.session().StartupDone; })) {
        return 1;
    }
    save(&window, output, "testrunner-welcome");

    click(&window, "Button1");
    save(&window, output, "testrunner-question");
    const int positions = window.session().QuestionCount;
    for (int p = 0; p < positions; ++p) {
        const int key = window.package().Form().AnswerKeys[static_cast<std::size_t>(p)] & 3;
        const int slot = p % 3 == 0 ? (key + 1) % 4 : key;
        click(&window, QByteArray("RadioItem" + QByteArray::number(slot)).constData());
        click(&window, "Dalsi");
    }
    save(&window, output, "testrunner-summary");
    click(&window, "Dalsi");
    save(&window, output, "testrunner-feedback-wrong");
    click(&window, "Dalsi");
    save(&window, output, "testrunner-feedback-right");
    return 0;
}
