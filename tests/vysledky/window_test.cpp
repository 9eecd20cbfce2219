/*
 * Drives ResultsWindow end to end through its named widgets. The fixture writes a one-form package
 * in which position p asks record 49-p with key p%4. It also writes six results with 15 to 45
 * right and one file edited to claim 70 % and a pass. The window works over a gradebook in a
 * temporary SQLite file. ScriptedDialogs returns preset paths, and RecordingPrompter captures the
 * messages. Tests either click buttons and wait for the threaded import, or fill the gradebook
 * with Importer before opening the window. Exports are checked by reading the files back.
 */
#include "chartview.h"
#include "language.h"
#include "recordingprompter.h"
#include "resultswindow.h"
#include "spreadsheet.h"
#include "support.h"

#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace vysledky {
namespace {

// Each dialog returns whatever the test set beforehand. saveFile looks up its answer by suffix, so
// an unset suffix returns an empty string.
class ScriptedDialogs : public FileDialogs {
  public:
    QStringList resultFiles(QWidget*) override { return files; }
    QString folder(QWidget*) override { return folderAnswer; }
    QString package(QWidget*) override { return packageAnswer; }
    QString saveFile(QWidget*, const QString&, const QString& suffix) override {
        return saveAnswers.value(suffix);
    }

    QStringList files;
    QString folderAnswer, packageAnswer;
    QMap<QString, QString> saveAnswers;
};

// A class of the sample package's shape: 50 positions, form 0 of a package written here.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Czech is selected first because the expected messages, such as "83,3" with its decimal
        // comma, are compared in Czech.
        SelectLanguage(QLocale(QLocale::Czech));
        setPrompter(&prompter);
        formats::PackageContents contents;
        contents.header.Title = "Zkouška";
        contents.header.Flags = formats::pfClassExam | formats::pfShortTest;
        for (int r = 0; r < 50; ++r) {
            contents.records.push_back(
                MakeRecord(static_cast<std::uint8_t>(r % 10 + 1), "r" + std::to_string(r)));
        }
        formats::TestForm form;
        for (int p = 0; p < 50; ++p) {
            // The numbering is reversed: position 1 asks r49 and position 41 asks r9, as the
            // package tests check.
            form.QuestionNumbers[static_cast<std::size_t>(p)] = 49 - p;
            form.AnswerKeys[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p % 4);
        }
        contents.forms = {form};
        packagePath = dir.file("zkouska.dat");
        WritePackage(packagePath, contents, DefaultScrambleKey);
        // With i*6, the six students have 15, 21, 27, 33, 39 and 45 of 50 right.
        for (int i = 0; i < 6; ++i) {
            WriteResult(dir.file("trida/s" + std::to_string(i) + ".dat"),
                        Record(Answers(15 + i * 6)));
        }
        // 20 right gives 40 %, but the record claims 70 % and a pass, so the evaluation flags it.
        formats::ResultRecord edited = Record(Answers(20));
        edited.percent = 70;
        edited.passedByte = 1;
        WriteResult(dir.file("trida/upraveny/RESULT.DAT"), edited);
        gradebook = std::make_unique<Gradebook>(
            ParseDatabaseLocation(QString::fromStdString(dir.file("gradebook.sqlite"))));
    }

    void TearDown() override {
        // The window goes first, while the prompter it reports to is still registered.
        window.reset();
        setPrompter(nullptr);
    }

    // Builds the window only after the test has prepared its files and dialog answers. An empty
    // package path opens it without a package.
    void open(const QString& package = {}) {
        window = std::make_unique<ResultsWindow>(
            *gradebook, WindowOptions{DefaultScrambleKey, package}, dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T> T* control(const char* name) {
        // Widgets are found by the objectName the window gives them.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Imports run on a thread of their own; the window answers meanwhile.
    void waitForImport() {
        // Polls for up to 30 seconds while the event loop keeps running, so the import thread's
        // signals reach the window.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window->ImportRunning(); }, 30000));
    }
    QString classFolder() const { return QString::fromStdString(dir.file("trida")); }

    TempDir dir;
    std::string packagePath;
    RecordingPrompter prompter;
    ScriptedDialogs dialogs;
    std::unique_ptr<Gradebook> gradebook;
    std::unique_ptr<ResultsWindow> window;
};

TEST_F(WindowTest, ImportByDialogFillsTheTablesAndMarksTheChangedFile) {
    open();
    dialogs.folderAnswer = classFolder();
    click("importFolderButton");
    waitForImport();
    auto* students = control<QTableView>("studentsTable");
    // Seven rows: s0 to s5 and the file in upraveny.
    ASSERT_EQ(students->model()->rowCount(), 7);
    // The file changed by hand comes first, marked, and says why; the others by name.
    const int flaggedRow = 0;
    EXPECT_EQ(students->model()->index(flaggedRow, StudentsModel::Student).data().toString(),
              "upraveny");
    EXPECT_TRUE(students->model()->index(flaggedRow, 0).data(Qt::BackgroundRole).isValid());
    // The percentage is recomputed as 20 of 50, which is 40 %. The 30 minutes print as "30,000"
    // under the Czech locale.
    EXPECT_EQ(students->model()->index(flaggedRow, StudentsModel::Flag).data().toString(),
              "uvádí 70 %, ale 20 správně z 50 dává 40 %; uvádí splněno, ale 40 % za 30,000 min "
              "nesplňuje práh 50 % a limit 60 min");
    EXPECT_EQ(students->model()->index(1, StudentsModel::Student).data().toString(), "s0");
    EXPECT_FALSE(students->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(control<QStatusBar>("statusBar")->currentMessage().contains("odmítnuto: 0"));
    ASSERT_EQ(prompter.informations().size(), 1); // the flagged file is told at once
    EXPECT_TRUE(prompter.informations()[0].contains("upraveny"));

    auto* items = control<QTableView>("itemsTable");
    ASSERT_EQ(items->model()->rowCount(), 50);
    // Position 16: students 1 to 5 (21, 27, ... right) have it right, student 0 (15) not.
    EXPECT_EQ(items->model()->index(15, ItemsModel::Students).data().toInt(), 6);
    EXPECT_EQ(items->model()->index(15, ItemsModel::Right).data().toInt(), 5);
    // 5 of 6 is 83.33 %, shown to one decimal place with a comma.
    EXPECT_EQ(items->model()->index(15, ItemsModel::Facility).data().toString(), "83,3");
    // Without the package the group is named by its answer keys.
    EXPECT_EQ(items->model()->index(0, ItemsModel::Form).data().toString(), "klíče 12341234…");
}

// A big import runs beside the window: the call returns at once, the bar counts the files, and
// Cancel keeps whole the batches stored before it.
TEST_F(WindowTest, ImportRunsBesideTheWindowAndCancelKeepsWhatIsStored) {
    // Enough files that the import is still running when Cancel is clicked.
    constexpr int Files = 5000;
    for (int i = 0; i < Files; ++i) {
        ResultShape shape = Answers(i % 50);
        // Answer patterns repeat every 50 files, but each file gets its own time, so no two
        // records are identical.
        shape.minutes = 1 + i / 100.0;
        WriteResult(dir.file("velka/s" + std::to_string(i) + ".dat"), Record(shape));
    }
    open();
    window->ImportPaths({QString::fromStdString(dir.file("velka"))});
    // ImportPaths returns at once, and the import is still running when it does.
    ASSERT_TRUE(window->ImportRunning());
    auto* progress = control<QProgressBar>("importProgress");
    auto* cancel = control<QPushButton>("cancelImportButton");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_FALSE(control<QPushButton>("importFolderButton")->isEnabled());
    // Cancel comes only after at least one file has been counted, so some batches are already
    // stored.
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->value() > 0; }, 30000));
    EXPECT_EQ(progress->maximum(), Files);
    click("cancelImportButton");
    waitForImport();
    // Between none and all: the batches stored before the cancel stay, and the rest are never
    // stored.
    const std::size_t stored = gradebook->Results().size();
    EXPECT_GT(stored, 0u);
    EXPECT_LT(stored, static_cast<std::size_t>(Files));
    // The table shows exactly what the gradebook holds.
    EXPECT_EQ(control<QTableView>("studentsTable")->model()->rowCount(), static_cast<int>(stored));
    EXPECT_TRUE(control<QStatusBar>("statusBar")->currentMessage().startsWith("Import zrušen."));
    EXPECT_TRUE(control<QStatusBar>("statusBar")
                    ->currentMessage()
                    .contains(QString("Importováno: %1,").arg(stored)));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_TRUE(control<QPushButton>("importFolderButton")->isEnabled());
}

// A copy of another student's file with another date, and a second result of a student: told
// after the import and marked in the table.
TEST_F(WindowTest, SameAnswersAndSecondResultsAreMarked) {
    // The same answers as s0 (15 right) under another date, so the two files differ only in that
    // date.
    formats::ResultRecord copy = Record(Answers(15));
    copy.dateText = "16.12.2026";
    WriteResult(dir.file("trida/opis.dat"), copy);
    // A second result for s1, with 22 right against the first result's 21.
    WriteResult(dir.file("oprava/s1.dat"), Record(Answers(22)));
    open();
    dialogs.folderAnswer = classFolder();
    click("importFolderButton");
    waitForImport();
    dialogs.folderAnswer = QString::fromStdString(dir.file("oprava"));
    click("importFolderButton");
    waitForImport();
    // One information message per import run.
    ASSERT_EQ(prompter.informations().size(), 2);
    EXPECT_TRUE(prompter.informations()[0].contains("opis.dat: importováno jako opis; "
                                                    "UPOZORNĚNÍ: stejné odpovědi jako s0"));
    EXPECT_TRUE(prompter.informations()[1].contains(
        "s1.dat: importováno jako s1; UPOZORNĚNÍ: výsledků studenta z tohoto balíku: 2"));
    auto* students = control<QTableView>("studentsTable")->model();
    std::map<QString, QString> warnings;
    for (int row = 0; row < students->rowCount(); ++row) {
        const QString warning = students->index(row, StudentsModel::Warning).data().toString();
        if (!warning.isEmpty()) {
            warnings[students->index(row, StudentsModel::Student).data().toString() + " " +
                     students->index(row, StudentsModel::Right).data().toString()] = warning;
            EXPECT_TRUE(students->index(row, 0).data(Qt::BackgroundRole).isValid());
        }
    }
    // Both sides of the copied pair are marked, and so are both results of s1.
    const std::map<QString, QString> expected = {{"opis 15", "stejné odpovědi jako s0"},
                                                 {"s0 15", "stejné odpovědi jako opis"},
                                                 {"s1 21", "výsledků studenta z tohoto balíku: 2"},
                                                 {"s1 22", "výsledků studenta z tohoto balíku: 2"}};
    EXPECT_EQ(warnings, expected);
}

TEST_F(WindowTest, DroppedFilesAndFoldersAreImported) {
    open();
    // The drop event does not take ownership of the mime data, so it is deleted here after event()
    // returns.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(classFolder() + "/s0.dat"),
                   QUrl::fromLocalFile(classFolder() + "/upraveny")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application would drop it with no drag under way.
    static_cast<QObject*>(window.get())->event(&drop);
    delete data;
    waitForImport();
    // Two rows: s0 and the file found inside the dropped upraveny folder.
    EXPECT_EQ(control<QTableView>("studentsTable")->model()->rowCount(), 2);

    // s0 again, which is already stored, and the package, which is not a result file.
    dialogs.files = {classFolder() + "/s0.dat", QString::fromStdString(packagePath)};
    click("importFilesButton");
    waitForImport();
    // Both are refused, and one error message reports both of them.
    EXPECT_EQ(control<QTableView>("studentsTable")->model()->rowCount(), 2);
    ASSERT_EQ(prompter.errors().size(), 1); // the package is no result file
    EXPECT_TRUE(prompter.errors()[0].contains("zkouska.dat: odmítnuto: "));
    EXPECT_TRUE(prompter.errors()[0].contains("s0.dat: už je v databázi (s0)"));
}

TEST_F(WindowTest, PackageGivesQuestionsAndAnswerCounts) {
    // Fills the gradebook directly, so the window opens with the class already loaded.
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open();
    // Without a package there is no question to show.
    EXPECT_TRUE(control<QLabel>("questionText")->text().isEmpty());
    dialogs.packageAnswer = QString::fromStdString(packagePath);
    click("packageButton");
    EXPECT_TRUE(control<QLabel>("packageLabel")->text().contains("Zkouška"));
    auto* items = control<QTableView>("itemsTable");
    ASSERT_EQ(items->model()->rowCount(), 50);
    EXPECT_EQ(items->model()->index(0, ItemsModel::Form).data().toInt(), 0);
    // Position 1 asks r49 because the numbering is reversed.
    EXPECT_EQ(items->model()->index(0, ItemsModel::Question).data().toString(), "r49 question");
    items->selectRow(40);
    // Row 40 is position 41, which asks r9.
    EXPECT_EQ(control<QLabel>("questionText")->text(), "r9 question");
    auto* answers = control<QTableWidget>("answersTable");
    // Position 41: only the best student (45 right) has it; the others gave key + 1, the slot
    // of answer 2.
    EXPECT_EQ(answers->item(0, 1)->text(), "r9 answer 0");
    EXPECT_EQ(answers->item(0, 2)->text(), "1");
    EXPECT_EQ(answers->item(1, 2)->text(), "5");
    EXPECT_EQ(answers->item(3, 1)->text(), "r9 answer 3");
}

TEST_F(WindowTest, ChartsShowTheClassAndThePassLine) {
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open();
    const ChartModel& scores = control<ChartView>("scoreChart")->model();
    // Three series; the third is the pass line.
    ASSERT_EQ(scores.series.size(), 3);
    const ChartSeries& passLine = scores.series.at(2);
    ASSERT_EQ(passLine.kind, ChartSeries::Kind::Line);
    EXPECT_EQ(passLine.points.at(0).first, 4.5); // between the bands 40-49 and 50-59
    double students = 0;
    // Only bar counts are summed, because the pass line's points are not students.
    for (const ChartSeries& series : scores.series) {
        if (series.kind == ChartSeries::Kind::Bars) {
            for (const auto& [band, count] : series.points) {
                students += count;
            }
        }
    }
    EXPECT_EQ(students, 6); // the flagged file is not counted
    const ChartModel& facility = control<ChartView>("facilityChart")->model();
    ASSERT_FALSE(facility.series.empty());
    EXPECT_EQ(facility.series.at(0).points.size(), 50);
}

// At the window's own size every axis label the chart means to draw stands whole inside it, and
// the facility chart numbers the positions.
TEST_F(WindowTest, ChartAxesAreReadableAtTheDefaultSize) {
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open(QString::fromStdString(packagePath));
    // Switches to the charts tab; qWait lets layout and painting place the labels.
    control<QTabWidget>("tabs")->setCurrentIndex(1);
    QTest::qWait(50);
    QStringList positions;
    for (const char* name : {"scoreChart", "facilityChart"}) {
        const auto* chart = control<ChartView>(name);
        // Compares the labels the model marks as drawn with the ones the view actually placed.
        const auto drawn =
            std::count_if(chart->model().x.labels.begin(), chart->model().x.labels.end(),
                          [](const ChartLabel& label) { return label.drawn; });
        const auto placed = chart->placedXLabels();
        EXPECT_EQ(static_cast<long>(placed.size()), drawn) << name;
        // Starts as an empty rectangle, which intersects nothing. Each label is then checked only
        // against the one placed just before it.
        QRect before;
        for (const auto& [text, place] : placed) {
            EXPECT_TRUE(chart->rect().contains(place)) << name << " " << text.toStdString();
            EXPECT_FALSE(place.intersects(before)) << name << " " << text.toStdString();
            before = place;
            if (chart->objectName() == "facilityChart") {
                positions << text;
            }
        }
    }
    EXPECT_EQ(positions,
              (QStringList{"1", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"}));
}

TEST_F(WindowTest, FilterByPackage) {
    ResultShape other = Answers(30);
    other.title = "Jiná";
    other.packageFile = "jina.dat";
    WriteResult(dir.file("trida/jiny.dat"), Record(other));
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open();
    auto* filter = control<QComboBox>("packageFilter");
    // Three entries when results of two packages are present.
    ASSERT_EQ(filter->count(), 3);
    // Eight rows: the seven results plus jiny.
    EXPECT_EQ(control<QTableView>("studentsTable")->model()->rowCount(), 8);
    filter->setCurrentIndex(filter->findText("jina.dat – Jiná"));
    EXPECT_EQ(control<QTableView>("studentsTable")->model()->rowCount(), 1);
    // The items table shows the filtered package's 50 positions.
    EXPECT_EQ(control<QTableView>("itemsTable")->model()->rowCount(), 50);
}

TEST_F(WindowTest, ExportsCsvAndXlsx) {
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open(QString::fromStdString(packagePath));
    const QString csv = QString::fromStdString(dir.file("studenti.csv"));
    const QString xlsx = QString::fromStdString(dir.file("trida.xlsx"));
    // Answers are chosen by suffix, so both CSV exports write the same file, and each is read
    // right after its click.
    dialogs.saveAnswers = {{"csv", csv}, {"xlsx", xlsx}};
    click("exportStudentsCsvButton");
    const auto records = ParseCsv(ReadBytes(csv.toStdString()));
    // A header plus the seven students.
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(records[0].front(), "student");
    click("exportItemsCsvButton");
    const auto items = ParseCsv(ReadBytes(csv.toStdString()));
    // A header plus the 50 positions, with keys last and question just before them.
    ASSERT_EQ(items.size(), 51u);
    EXPECT_EQ(items[0].back(), "keys");
    EXPECT_EQ(items[0][items[0].size() - 2], "question");
    click("exportXlsxButton");
    const auto sheets = ReadXlsx(xlsx);
    ASSERT_EQ(sheets.size(), 2u);
    // On the second sheet, cell N2 holds the question of position 1, r49.
    EXPECT_EQ(sheets[1].cells.at("N2").value, "r49 question");
    EXPECT_TRUE(prompter.errors().isEmpty());
}

// The report to hand out: the class's page and one or more per student, as PDF; and no export
// replaces the gradebook it was made from.
TEST_F(WindowTest, ExportsAReportAndNeverOverTheGradebook) {
    Importer(*gradebook, DefaultScrambleKey, nullptr).Import({dir.file("trida")});
    open(QString::fromStdString(packagePath));
    const std::size_t students = gradebook->Results().size();
    const QString pdf = QString::fromStdString(dir.file("trida.pdf"));
    // The CSV answer points at the gradebook's own database file, so the export must be refused.
    dialogs.saveAnswers = {{"pdf", pdf},
                           {"csv", QString::fromStdString(dir.file("gradebook.sqlite"))}};
    click("exportPdfButton");
    const std::string bytes = ReadBytes(pdf.toStdString());
    EXPECT_TRUE(bytes.starts_with("%PDF-"));
    std::size_t pages = 0;
    // Every occurrence of "/Type /Page" is counted except "/Type /Pages", the twelve characters
    // compared here.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        pages += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    }
    // At least the class page plus one page per student.
    EXPECT_GE(pages, 1 + students);
    EXPECT_TRUE(prompter.errors().isEmpty());

    click("exportStudentsCsvButton");
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].contains("(žákovská kniha), ze kterého se čte"))
        << prompter.errors()[0].toStdString();
    // The refused export left the gradebook's results untouched.
    EXPECT_EQ(gradebook->Results().size(), students);
}

TEST_F(WindowTest, UnreadablePackageIsTold) {
    // Two bytes that cannot be read as a package; opening the window with it reports one error.
    WriteBytes(dir.file("rozbity.dat"), "xx");
    open(QString::fromStdString(dir.file("rozbity.dat")));
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].contains("rozbity.dat: balík nelze přečíst"));
}

} // namespace
} // namespace vysledky
