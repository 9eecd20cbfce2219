// Drives the windows through a run on the sample data and saves what users see as PNG files.
// Given a third folder, it also saves the screens that are easy to get wrong: the summary shown
// again after the review, messages over the screen they belong to, and the error boxes.
#include "application.h"
#include "localizedforms.h"
#include "progresswindow.h"
#include "prompter.h"
#include "test1.h"
#include "testreport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

using namespace testrunner;

namespace {

void save(const QImage& image, const QString& folder, const QString& name) {
    image.save(folder + "/" + name + ".png");
    std::printf("%s/%s.png\n", qPrintable(folder), qPrintable(name));
}

void save(QWidget* window, const QString& folder, const QString& name) {
    // The short wait lets queued paints and layouts finish before the grab.
    QTest::qWait(50);
    save(window->grab().toImage(), folder, name);
}

void click(QWidget* window, const char* name) {
    QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
}

// Shows no box; with a folder, saves each message drawn over the window it belongs to.
class ShotPrompter : public Prompter {
  public:
    void information(QWidget* parent, const QString& caption, const QString& text) override {
        shoot(parent, QMessageBox::Information, caption, text);
    }
    // Errors are also printed to stderr, so a run without a folder still reports them.
    void error(QWidget* parent, const QString& caption, const QString& text) override {
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(text));
        shoot(parent, QMessageBox::Critical, caption, text);
    }
    // Takes `nextChoice` once when it is set, otherwise the choice that loses nothing.
    int choose(QWidget*, const QString&, const QString&, const QStringList&,
               int safeChoice) override {
        // A set nextChoice serves exactly one prompt and is then reset to -1, so later prompts
        // fall back to safeChoice; saveSections sets it just before ending a section.
        const int choice = nextChoice >= 0 ? nextChoice : safeChoice;
        nextChoice = -1;
        return choice;
    }
    void endProgram(int) override {}

    int nextChoice = -1;

    // While empty, messages are not pictured at all. main sets it only around the practice run,
    // and saveChecks sets it for all of its windows.
    QString folder;
    QString name;
    QString nextName; // the name of the next message's picture alone, without a number

  private:
    void shoot(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
               const QString& text) {
        // Without a folder, or without a window to draw over, no picture is made.
        if (folder.isEmpty() || !parent) {
            return;
        }
        // The box is shown unparented and grabbed on its own, then painted centred over a grab of
        // the parent's top-level window, so the picture shows the message over its screen.
        const auto box = MakeMessageBox(nullptr, icon, caption, text);
        box->show();
        QTest::qWait(50);
        QImage screen = parent->window()->grab().toImage();
        const QImage message = box->grab().toImage();
        QPainter painter(&screen);
        painter.drawImage((screen.width() - message.width()) / 2,
                          (screen.height() - message.height()) / 2, message);
        painter.end();
        // A one-off nextName takes precedence and is then cleared; otherwise the picture is named
        // NAME-N.
        save(screen, folder,
             nextName.isEmpty() ? QString("%1-%2").arg(name).arg(++count_) : nextName);
        nextName.clear();
    }

    // Never reset, so the numbering runs on across names: after two check-review messages, the
    // first learning message is check-learning-3.
    int count_ = 0;
};

// Every window gets form 0 and no start delay; the other fields of the passed options, such as the
// practice areas, are kept.
std::unique_ptr<TForm1> startWindow(const std::string& package, StartOptions options = {}) {
    options.packagePath = package;
    options.formIndex = 0;
    options.startDelayMs = 0;
    auto window = std::make_unique<TForm1>(options);
    window->show();
    // A window that did not start is still returned. main checks StartupDone itself, while the
    // other callers carry on.
    if (!QTest::qWaitFor([&] { return window->session().StartupDone; })) {
        std::fprintf(stderr, "screenshots: the window did not start\n");
    }
    return window;
}

void answerAll(TForm1& window) {
    for (int p = 0; p < window.session().QuestionCount; ++p) {
        const int key = window.package().Form().AnswerKeys[static_cast<std::size_t>(p)] & 3;
        // Every third position, starting at 0, gets the slot after the keyed one; the rest get the
        // keyed slot. Key 3 at position 0 gives slot 0. main's feedback-wrong and feedback-right
        // pictures rely on position 0 being wrong and position 1 right.
        const int slot = p % 3 == 0 ? (key + 1) % 4 : key;
        click(&window, QByteArray("RadioItem" + QByteArray::number(slot)).constData());
        click(&window, "Dalsi");
    }
}

// The sectioned sample: a question marked for review, the section's review and the break.
void saveSections(ShotPrompter& prompter, const QString& folder) {
    auto window = startWindow("sekce-cs.dat");
    click(window.get(), "Button1");
    // Positions 0, 1 and 3 are answered with the keyed slot, 2 is left empty, and 1 and 3 are
    // marked. Dalsi moves only past the first three, so the mark picture shows position 3.
    for (int p = 0; p < 4; ++p) {
        if (p != 2) {
            const int key = window->package().Form().AnswerKeys[static_cast<std::size_t>(p)] & 3;
            click(window.get(), QByteArray("RadioItem" + QByteArray::number(key)).constData());
        }
        if (p == 1 || p == 3) {
            window->findChild<QCheckBox*>("MarkForReview")->click();
        }
        if (p < 3) {
            click(window.get(), "Dalsi");
        }
    }
    save(window.get(), folder, "testrunner-section-mark");
    click(window.get(), "OpenSectionReview");
    // Row 2 selects the position that was left unanswered.
    window->findChild<QListWidget*>("ReviewQuestions")->setCurrentRow(2);
    save(window.get(), folder, "testrunner-section-review");
    prompter.nextChoice = 1; // the section ended
    click(window.get(), "ReviewEndSection");
    QTest::qWait(1100); // a second of the break gone
    save(window.get(), folder, "testrunner-section-break");
    click(window.get(), "ContinueAfterBreak");
    window.reset();
    QFile::remove("ATTEMPT.DAT");
}

// Earlier attempts in TEST.DAT, weekly and getting better, so the progress window has a history.
void writeEarlierAttempts() {
    const formats::ReportTexts czech{
        "Test vykonán dne: ", "Poměry správných odpovědí - po oblastech", "Kapitola "};
    // Rows are attempts, oldest first, and columns are areas 1 to 10. With 100 questions per area,
    // each value is both the count answered right and the percent.
    const int percents[5][10] = {{55, 40, 62, 48, 70, 35, 58, 44, 66, 52},
                                 {60, 45, 65, 55, 68, 42, 61, 50, 70, 57},
                                 {64, 52, 63, 60, 75, 47, 66, 55, 72, 61},
                                 {70, 50, 72, 66, 78, 55, 70, 62, 77, 65},
                                 {74, 58, 75, 70, 82, 52, 76, 68, 80, 71}};
    std::string reports;
    for (int attempt = 0; attempt < 5; ++attempt) {
        formats::AreaTallies questions{}, correct{};
        for (int area = 1; area <= 10; ++area) {
            questions[area] = 100;
            correct[area] = percents[attempt][area - 1];
        }
        // Attempt 0 falls 35 days before today and attempt 4 falls 7 days before, so none is dated
        // today.
        const QDate day = QDate::currentDate().addDays(7 * (attempt - 5));
        // Reports are joined by CRLF, with none before the first.
        reports += (reports.empty() ? "" : "\r\n") +
                   formats::FormatTestReport(czech, day.toString("d.M.yyyy").toStdString(), 0,
                                             questions, correct);
    }
    // Written to the current folder, the samples folder in main, before the first window starts; a
    // failure to open it is silent.
    QFile file("TEST.DAT");
    if (file.open(QIODevice::WriteOnly)) {
        file.write(reports.data(), static_cast<qint64>(reports.size()));
    }
}

// The screens to look at after a change: run in a folder without the sample pictures.
void saveChecks(const std::string& package, ShotPrompter& prompter, const QString& folder) {
    // Deleted on return, after the current folder has been set back.
    QTemporaryDir empty;
    const QString previous = QDir::currentPath();
    // The empty folder holds no sample files, so the package must come by absolute path, and
    // chybi.dat is surely absent.
    QDir::setCurrent(empty.path());

    prompter.folder = folder;
    prompter.name = "check-review";
    auto test = startWindow(package);
    click(test.get(), "Button1");
    answerAll(*test);
    save(test.get(), folder, "check-summary-first");
    // After the summary, QuestionCount presses of Dalsi walk the review to its last question, and
    // one more press returns to the summary for the second picture.
    for (int p = 0; p < test->session().QuestionCount; ++p) {
        click(test.get(), "Dalsi");
    }
    save(test.get(), folder, "check-review-last");
    click(test.get(), "Dalsi");
    save(test.get(), folder, "check-summary-again");
    test.reset();

    prompter.name = "check-learning";
    auto learning = startWindow(package);
    click(learning.get(), "Button4");
    // Thirty learning steps, each choosing slot 1 and pressing Dalsi twice; any messages are
    // pictured as check-learning-N.
    for (int step = 0; step < 30; ++step) {
        click(learning.get(), "RadioItem1");
        click(learning.get(), "Dalsi");
        click(learning.get(), "Dalsi");
    }
    learning.reset();

    prompter.name = "check-missing-package";
    SelectLanguage("en"); // as at the start of the program, before any package
    auto missing = startWindow("chybi.dat");
    save(missing.get(), folder, "check-missing-package");
    missing.reset();
    QDir::setCurrent(previous);
}

} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QCoreApplication::setApplicationName("testrunner");
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: screenshots PACKAGE OUTPUT_FOLDER [CHECKS_FOLDER] (run in "
                             "the samples folder)\n");
        return 2;
    }
    const QString output = QDir(args[2]).absolutePath();
    QDir().mkpath(output);
    ShotPrompter prompter;
    setPrompter(&prompter);
    SelectLanguage("en");

    writeEarlierAttempts();
    auto window = startWindow(argv[1]);
    // Without a started window there is nothing to picture, so the tool ends with 1.
    if (!window->session().StartupDone) {
        return 1;
    }
    save(window.get(), output, "testrunner-welcome");
    click(window.get(), "Button1");
    save(window.get(), output, "testrunner-question");
    answerAll(*window);
    save(window.get(), output, "testrunner-summary");
    click(window.get(), "ReviewProgressButton");
    // Pictured only if the button opened a progress window. It gets up to ten seconds to fill, or
    // the tool fails, and a fixed size so pictures match between runs.
    if (auto* progress = window->findChild<ProgressWindow*>()) {
        if (!QTest::qWaitFor([progress] { return progress->filled(); }, 10000)) {
            return 1;
        }
        progress->resize(1100, 760);
        save(progress, output, "testrunner-progress");
        progress->reject();
    }
    click(window.get(), "Dalsi");
    // answerAll got position 0 wrong and position 1 right, so the first two review steps show the
    // two kinds of feedback.
    save(window.get(), output, "testrunner-feedback-wrong");
    click(window.get(), "Dalsi");
    save(window.get(), output, "testrunner-feedback-right");
    window.reset();

    // A practice of two weak areas, to its summary.
    StartOptions practice;
    practice.practiceAreas = std::set<int>{2, 6};
    practice.practiceLimit = 8;
    auto practising = startWindow(argv[1], practice);
    // Only this run's message is pictured, under nextName; clearing the folder afterwards keeps
    // the continue and section runs from adding pictures.
    prompter.folder = output;
    prompter.nextName = "testrunner-practice-summary";
    for (int p = 0; p < practising->session().QuestionCount; ++p) {
        // Position p with p % 4 == 1 gets slot 0 and the others slot 2, so the answers are mixed;
        // each question takes two Dalsi presses.
        click(practising.get(), p % 4 == 1 ? "RadioItem0" : "RadioItem2");
        click(practising.get(), "Dalsi");
        click(practising.get(), "Dalsi");
    }
    prompter.folder.clear();
    practising.reset();

    // A test stopped at its twelfth question, offered again at the next start.
    auto stopped = startWindow(argv[1]);
    click(stopped.get(), "Button1");
    // Eleven answers leave the twelfth question on screen when the window is destroyed; the next
    // start is pictured offering to continue.
    for (int p = 0; p < 11; ++p) {
        click(stopped.get(), "RadioItem1");
        click(stopped.get(), "Dalsi");
    }
    stopped.reset();
    auto offered = startWindow(argv[1]);
    save(offered.get(), output, "testrunner-continue");
    click(offered.get(), "StartAnew");
    offered.reset();

    saveSections(prompter, output);

    if (args.size() == 4) {
        const QString checks = QDir(args[3]).absolutePath();
        QDir().mkpath(checks);
        // The package path is made absolute because saveChecks changes the current folder.
        saveChecks(QFileInfo(args[1]).absoluteFilePath().toStdString(), prompter, checks);
    }
    return 0;
}
