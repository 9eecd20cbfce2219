// Sits a class through the classroom exam in the real test runner window, offscreen, with chosen
// answers and times, and collects each student's RESULT.DAT: the sample results of vysledky.
#include "application.h"
#include "localizedforms.h"
#include "prompter.h"
#include "systempath.h"
#include "test1.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <random>

using namespace testrunner;

namespace {

// Keeps the offscreen run quiet. Information is dropped, errors are printed to stderr with the
// tool's name, and endProgram does nothing here, so main's loop over the class goes on.
class QuietPrompter : public Prompter {
  public:
    void information(QWidget*, const QString&, const QString&) override {}
    void error(QWidget*, const QString&, const QString& text) override {
        std::fprintf(stderr, "sampleresults: %s\n", qPrintable(text));
    }
    void endProgram(int) override {}
};

class StepClock : public MonotonicClock {
  public:
    // Time stands still until sitExam moves current forward, so the times the runner records come
    // from the students' drawn paces, not from how fast the offscreen clicks run.
    std::chrono::steady_clock::time_point now() const override { return current; }
    std::chrono::steady_clock::time_point current{std::chrono::hours(1)};
};

// A student: how likely a right answer is, how long one answer takes, and whether the student
// keeps the folder-per-student layout.
struct Student {
    const char* name;
    // Chance, from 0 to 1, of choosing the keyed answer on an ordinary record; isHard records cut
    // it to a quarter.
    double ability;
    int secondsPerAnswer;
    // Chooses where main copies the result: NAME/RESULT.DAT when set, NAME.dat in the output
    // folder when not.
    bool ownFolder;
};

const Student Class[] = {
    {"novak", 0.92, 38, false},     {"svobodova", 0.85, 45, true},
    {"dvorak", 0.55, 50, false},    {"cerna", 0.48, 41, true},
    {"prochazka", 0.75, 66, false}, {"kucerova", 0.62, 57, true},
    {"vesely", 0.35, 30, false},    {"horakova", 0.81, 52, false},
    {"nemec", 0.44, 44, true},      {"markova", 0.97, 33, false},
    {"pokorny", 0.58, 62, true},    {"pospisilova", 0.70, 48, false},
    {"hajek", 0.30, 25, false},     {"jelinkova", 0.66, 55, true},
    {"kral", 0.52, 39, false},      {"ruzickova", 0.88, 47, false},
    {"benes", 0.40, 73, true},      {"fialova", 0.60, 51, false},
    {"sedlacek", 0.77, 43, false},  {"dolezalova", 0.50, 58, true},
    {"zeman", 0.68, 36, false},     {"kolarova", 0.73, 49, false},
    {"navratil", 0.45, 54, true},   {"cermakova", 0.83, 42, false},
    {"urban", 0.57, 46, false},     {"vanekova", 0.64, 60, true},
    {"blazek", 0.38, 35, false},    {"kriz", 0.90, 40, false},
    {"kovarova", 0.54, 53, true},   {"bartos", 0.71, 44, false},
};

// Record numbers of the bank that the class finds hard, and one whose key looks wrong to the
// better students: they choose answer 2.
bool isHard(int record) {
    return record == 3 || record == 17 || record == 42;
}
constexpr int MisleadingRecord = 9;

// Returns the choice relative to the key: 0 is the keyed answer, and 1 to 3 is a wrong one picked
// evenly. With ability 0.92, record 17 is answered right with chance 0.23. Above 0.6 on
// MisleadingRecord the choice is always 1, and no random number is drawn for it.
int chooseAnswer(const Student& student, int record, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (record == MisleadingRecord && student.ability > 0.6) {
        return 1;
    }
    const double right = isHard(record) ? student.ability * 0.25 : student.ability;
    if (chance(random) < right) {
        return 0;
    }
    return std::uniform_int_distribution<int>(1, 3)(random);
}

void click(QWidget* window, const QString& name) {
    QTest::mouseClick(window->findChild<QAbstractButton*>(name), Qt::LeftButton);
}

bool sitExam(const QString& package, int form, const Student& student, std::mt19937& random) {
    StepClock clock;
    StartOptions options;
    options.packagePath = PathBytes(package);
    options.formIndex = form;
    options.startDelayMs = 0;
    TForm1 window(options, clock);
    window.show();
    // StartupDone is polled with QTest's default timeout; a window that never gets there counts as
    // no result for this student.
    if (!QTest::qWaitFor([&] { return window.session().StartupDone; })) {
        return false;
    }
    click(&window, "Button1");
    // Seconds per answer are drawn around the student's pace, with a third of it as the spread: 45
    // gives a spread of 15. Each draw is then floored at four seconds.
    std::normal_distribution<double> pace(student.secondsPerAnswer, student.secondsPerAnswer / 3.0);
    const int positions = window.session().QuestionCount;
    for (int p = 0; p < positions; ++p) {
        const auto& form = window.package().Form();
        // Only the low 16 bits of the stored question number are compared with isHard and
        // MisleadingRecord, and the key's low two bits pick one of the four radio slots.
        const int record = form.QuestionNumbers[static_cast<std::size_t>(p)] & 0xFFFF;
        const int key = form.AnswerKeys[static_cast<std::size_t>(p)] & 3;
        // XOR with the key maps choice 0 onto the keyed slot and 1 to 3 onto the other three
        // slots: key 2 with choice 1 gives slot 3.
        const int slot = chooseAnswer(student, record, random) ^ key;
        click(&window, "RadioItem" + QString::number(slot));
        const double seconds = std::max(4.0, pace(random));
        clock.current += std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        click(&window, "Dalsi");
    }
    // Found only if the finished run left RESULT.DAT in the current folder; main removes any
    // earlier one before each sitting, so the file belongs to this student.
    return QFile::exists("RESULT.DAT");
}

} // namespace

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    QCoreApplication::setApplicationName("testrunner");
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: sampleresults CLASSROOM_EXAM_PACKAGE OUTPUT_FOLDER\n");
        return 2;
    }
    // Both paths are made absolute before the current folder changes to the work folder.
    const QString package = QFileInfo(args[1]).absoluteFilePath();
    const QDir output(QDir(args[2]).absolutePath());
    QuietPrompter prompter;
    setPrompter(&prompter);
    SelectLanguage("cs");
    QTemporaryDir work;
    // RESULT.DAT is looked for in this throwaway folder, not in the folder the tool was started
    // from.
    QDir::setCurrent(work.path());
    // A fixed seed makes every run on the same package give the same answers and times.
    std::mt19937 random(2026);
    int form = 0;
    for (const Student& student : Class) {
        QFile::remove("RESULT.DAT");
        if (!sitExam(package, form, student, random)) {
            std::fprintf(stderr, "sampleresults: no result for %s\n", student.name);
            return 1;
        }
        // Students take forms 0, 1 and 2 in turn, then start again at 0.
        form = (form + 1) % 3;
        const QString name = student.name;
        const QString target = student.ownFolder ? output.filePath(name + "/RESULT.DAT")
                                                 : output.filePath(name + ".dat");
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy will not overwrite an existing file, so an output left by an earlier run is
        // removed first.
        QFile::remove(target);
        if (!QFile::copy("RESULT.DAT", target)) {
            std::fprintf(stderr, "sampleresults: cannot write %s\n", qPrintable(target));
            return 1;
        }
        std::printf("%s\n", qPrintable(target));
    }
    return 0;
}
