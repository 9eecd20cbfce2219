// Imports the sample results into a throwaway gradebook, opens the teacher's window on them and
// saves its two tabs as PNG files.
#include "application.h"
#include "buildkey.h"
#include "language.h"
#include "prompter.h"
#include "resultswindow.h"

#include <QDir>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace vysledky;

namespace {

// Keeps the run quiet except for errors, which are printed to stderr.
class QuietPrompter : public Prompter {
  public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "vysledky_shots: %s\n", qPrintable(text));
    }
};

void save(QWidget* window, const QString& folder, const QString& name) {
    // The wait lets queued events and paints settle before the grab.
    QTest::qWait(100);
    window->grab().save(folder + "/" + name + ".png");
    std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(name));
}

} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QCoreApplication::setApplicationName("vysledky");
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4 && args.size() != 5) {
        std::fprintf(stderr,
                     "usage: vysledky_shots PACKAGE RESULTS_FOLDER OUTPUT_FOLDER [LANGUAGE]\n");
        return 2;
    }
    const QString output = QDir(args[3]).absolutePath();
    QDir().mkpath(output);
    QuietPrompter prompter;
    setPrompter(&prompter);
    // Czech unless a fifth argument names a language; that argument also becomes the suffix of the
    // picture names.
    SelectLanguage(QLocale(args.value(4, "cs")));

    QTemporaryDir work;
    // The gradebook lives in the temporary folder, so each run starts empty and leaves nothing
    // behind.
    Gradebook gradebook(ParseDatabaseLocation(work.filePath("gradebook.sqlite")));
    FileDialogs dialogs;
    ResultsWindow window(gradebook, {DefaultScrambleKey, args[1]}, dialogs);
    window.show();
    window.ImportPaths({args[2]});
    // The import runs beside the window; up to a minute is allowed before the tool fails with 1.
    if (!QTest::qWaitFor([&] { return !window.ImportRunning(); }, 60000)) {
        std::fprintf(stderr, "vysledky_shots: the import did not end\n");
        return 1;
    }
    const QString suffix = args.size() == 5 ? "-" + args[4] : QString();
    save(&window, output, "vysledky-students" + suffix);

    window.findChild<QTabWidget*>("tabs")->setCurrentIndex(1);
    auto* items = window.findChild<QTableView*>("itemsTable");
    // Sorting by facility in ascending order and selecting row 0 highlights the item with the
    // lowest facility.
    items->sortByColumn(ItemsModel::Facility, Qt::AscendingOrder);
    items->selectRow(0);
    save(&window, output, "vysledky-items" + suffix);
    return 0;
}
