/*
 * Tests the progress window, which reads the report history in TEST.DAT and shows it as a table of
 * attempts, a chart with a legend, a text on the trend and the weakest areas, a list of unread
 * lines and a choice of areas to practise. The fixture opens the window from a button of the main
 * window and waits until filled() reports that reading has ended, since the file is read while the
 * GUI keeps handling events; part, seriesNames and practiceItems then look widgets up by object
 * name. Reports in Czech and English are read alike, and opening and closing the window must leave
 * TEST.DAT untouched. Free-standing tests check the report reader and the trend text without a
 * window.
 */
#include "harness.h"
#include "localizedforms.h"
#include "practicelauncher.h"
#include "progresschart.h"
#include "progresstexts.h"
#include "progresswindow.h"
#include "reportreader.h"
#include "testreport.h"
#include "texts.h"

#include "chartview.h"

#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

// Three reports as the program writes them, in both languages, and one that lost a line.
const std::string History = "Test vykonán dne: 1.12.2026\r\n"
                            "Poměry správných odpovědí - po oblastech\r\n"
                            "Kapitola 1-3: 80%\r\n"
                            "Kapitola 4: 50%\r\n"
                            "Kapitola 5: 70%\r\n"
                            "\r\n"
                            "Test taken on: 12/8/2026\r\n"
                            "Share of correct answers - by area\r\n"
                            "Chapter 1-3: 90%\r\n"
                            "Chapter 4: 40%\r\n"
                            "Chapter 5: 75%\r\n"
                            "Chapter 6: 30%\r\n"
                            "\r\n"
                            "Test vykonán dne: 15.12.2026\r\n"
                            "Poměry správných odpovědí - po oblastech\r\n"
                            "Kapitola 1-3: 100%\r\n"
                            "Kapitola 4: 6x%\r\n"
                            "Kapitola 5: 60%\r\n"
                            "Kapitola 6: 45%\r\n";

class ProgressWindowTest : public WindowTest {
  protected:
    // The practice launcher is reset before the base teardown, so a launcher that one test put in
    // place cannot reach later tests.
    void TearDown() override {
        SetPracticeLauncher({});
        WindowTest::TearDown();
    }

    // Opens the window and waits until it has read TEST.DAT.
    ProgressWindow* openProgress(const char* button = "ProgressButton") {
        clickButton(button);
        auto* progress = window->findChild<ProgressWindow*>();
        EXPECT_NE(progress, nullptr);
        EXPECT_TRUE(progress && progress->isVisible());
        // qWaitFor keeps handling events while it polls, which lets the reading finish; on failure
        // the pointer may still be null, so callers assert it.
        EXPECT_TRUE(progress && QTest::qWaitFor([progress] { return progress->filled(); }, 20000));
        return progress;
    }
    template <typename T> T* part(ProgressWindow* progress, const char* name) {
        T* widget = progress->findChild<T*>(name);
        // A missing widget fails the test but still returns null to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QStringList seriesNames(ProgressWindow* progress) {
        QStringList names;
        for (const ChartSeries& series : part<ChartView>(progress, "Chart")->model().series) {
            names << series.name;
        }
        return names;
    }
    QStringList practiceItems(ProgressWindow* progress) {
        QStringList items;
        auto* list = part<QListWidget>(progress, "PracticeAreas");
        for (int row = 0; row < list->count(); ++row) {
            // Items read as "[x] name" when checked and "[ ] name" when not, so one comparison
            // covers both text and check state.
            items << (list->item(row)->checkState() == Qt::Checked ? "[x] " : "[ ] ") +
                         list->item(row)->text();
        }
        return items;
    }
};

// Areas are numbered by first appearance across all reports, with the English "Chapter" rows
// joining the Czech "Kapitola" ones. The unreadable "6x%" leaves a dash and is left out of the row
// average: (100 + 60 + 45) / 3 = 68.3 shows as 68 %, and (90 + 40 + 75 + 30) / 4 = 58.75 as 59 %.
TEST_F(ProgressWindowTest, ShowsTheAttemptsOfTestDatAndOnlyReadsIt) {
    WriteBytes(dir.file("TEST.DAT"), History);
    const auto written = std::filesystem::last_write_time(dir.file("TEST.DAT"));
    startOn(SimplePackage(0, 0, 8, 170)); // areas 1 to 8, one record each
    ProgressWindow* progress = openProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(part<QLabel>(progress, "ReportsLine")->text(),
              "Zprávy o testech v souboru TEST.DAT: 3");

    auto* table = part<QTableWidget>(progress, "Attempts");
    ASSERT_EQ(table->rowCount(), 3);
    QStringList headers;
    for (int c = 0; c < table->columnCount(); ++c) {
        headers << table->horizontalHeaderItem(c)->text();
    }
    EXPECT_EQ(headers,
              (QStringList{"Datum", "Kapitola 1-3 (oblast 1)", "Kapitola 4 (oblast 2)",
                           "Kapitola 5 (oblast 3)", "Kapitola 6 (oblast 4)", "Průměr oblastí"}));
    const auto row = [table](int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            cells << table->item(r, c)->text();
        }
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{"2026-12-01", "80 %", "50 %", "70 %", "–", "67 %"}));
    EXPECT_EQ(row(1), (QStringList{"2026-12-08", "90 %", "40 %", "75 %", "30 %", "59 %"}));
    EXPECT_EQ(row(2), (QStringList{"2026-12-15", "100 %", "–", "60 %", "45 %", "68 %"}));

    EXPECT_EQ(seriesNames(progress),
              (QStringList{"Kapitola 1-3 (oblast 1)", "Kapitola 4 (oblast 2)",
                           "Kapitola 5 (oblast 3)", "Kapitola 6 (oblast 4)", "Průměr oblastí",
                           "Trend průměru", "Hranice úspěchu 68 %"}));
    // Series 2 is Kapitola 5; each point pairs the attempt index with its percent.
    const ChartSeries& fifth = part<ChartView>(progress, "Chart")->model().series.at(2);
    EXPECT_EQ(fifth.points, (std::vector<std::pair<double, double>>{{0, 70}, {1, 75}, {2, 60}}));

    // The trend of +0.5 equals the rise from the first rounded average, 67, to the last, 68, over
    // two steps. The weakest areas of the last attempt are listed lowest first, with the change
    // from the previous attempt: 45 − 30 = +15, 60 − 75 = −15, 100 − 90 = +10.
    EXPECT_EQ(part<QLabel>(progress, "WeakAreas")->text(),
              "Trend průměru: +0.5 bodu na pokus\n"
              "Nejslabší oblasti posledního pokusu (2026-12-15):\n"
              "Kapitola 6 (oblast 4): 45 % (+15 bodů oproti předchozímu pokusu)\n"
              "Kapitola 5 (oblast 3): 60 % (-15 bodů oproti předchozímu pokusu)\n"
              "Kapitola 1-3 (oblast 1): 100 % (+10 bodů oproti předchozímu pokusu)");
    EXPECT_EQ(part<QLabel>(progress, "UnreadLines")->text(),
              "Nepřečtené řádky:\nřádek 17 nelze přečíst: Kapitola 4: 6x%");

    // The weakest areas are chosen for practice to begin with.
    EXPECT_EQ(practiceItems(progress).mid(0, 5),
              (QStringList{"[x] Kapitola 1-3 (oblast 1) – otázek: 1",
                           "[ ] Kapitola 4 (oblast 2) – otázek: 1",
                           "[x] Kapitola 5 (oblast 3) – otázek: 1",
                           "[x] Kapitola 6 (oblast 4) – otázek: 1",
                           "[ ] Kapitola 7 (oblast 5) – otázek: 1"}));
    // Areas 1, 3 and 4, the three listed as weakest, start checked; area 2, unread in the last
    // attempt, does not. The question limit starts at 30.
    EXPECT_EQ(part<QSpinBox>(progress, "PracticeLimit")->value(), 30);
    EXPECT_TRUE(part<QPushButton>(progress, "PracticeStart")->isEnabled());

    // Closing the window must leave TEST.DAT with the same bytes and modification time, and no
    // message may appear.
    progress->reject();
    EXPECT_EQ(ReadBytes(dir.file("TEST.DAT")), History);
    EXPECT_EQ(std::filesystem::last_write_time(dir.file("TEST.DAT")), written);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ProgressWindowTest, ListsTheFirstTwentyUnreadLinesAndHowManyMore) {
    std::string file = "Test vykonán dne: 1.12.2026\r\n";
    for (int i = 0; i < 30; ++i) {
        file += "Kapitola 4: ?%\r\n";
    }
    WriteBytes(dir.file("TEST.DAT"), file);
    startOn(SimplePackage(0, 0));
    ProgressWindow* progress = openProgress();
    ASSERT_TRUE(progress);
    const QStringList lines = part<QLabel>(progress, "UnreadLines")->text().split('\n');
    // A heading, the first twenty lines and one line counting the other ten make 22 lines.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines[1], "řádek 2 nelze přečíst: Kapitola 4: ?%");
    EXPECT_EQ(lines[20], "řádek 21 nelze přečíst: Kapitola 4: ?%");
    EXPECT_EQ(lines[21], "… a dalších 10");
}

TEST_F(ProgressWindowTest, WithoutTestDatItSaysSoAndAClassExamOffersNoPractice) {
    // No TEST.DAT is written beforehand; the window must say so and must not create the file
    // either.
    startOn(SimplePackage(formats::pfClassExam | formats::pfShortTest, 0, 4, 50));
    ProgressWindow* progress = openProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(part<QLabel>(progress, "ReportsLine")->text(),
              "Soubor TEST.DAT zatím nevznikl: vznikne po prvním dokončeném testu.");
    EXPECT_EQ(part<QTableWidget>(progress, "Attempts")->rowCount(), 0);
    EXPECT_FALSE(part<QLabel>(progress, "WeakAreas")->isVisibleTo(progress));
    EXPECT_FALSE(part<QPushButton>(progress, "PracticeStart")->isEnabled());
    EXPECT_EQ(part<QLabel>(progress, "PracticeNote")->text(),
              "Školní zkouška procvičování nenabízí.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("TEST.DAT")));
}

TEST_F(ProgressWindowTest, ATestDatThatCannotBeReadIsReportedInTheErrorBox) {
    // A folder in place of TEST.DAT cannot be read as a file: no window opens, and one error names
    // the file.
    std::filesystem::create_directory(dir.file("TEST.DAT"));
    startOn(SimplePackage(0, 0));
    clickButton("ProgressButton");
    EXPECT_EQ(window->findChild<ProgressWindow*>(), nullptr);
    ASSERT_EQ(prompter.errors().size(), 1);
    EXPECT_TRUE(prompter.errors()[0].startsWith("TEST.DAT: "))
        << prompter.errors()[0].toStdString();
}

TEST_F(ProgressWindowTest, TheSummaryScreenOpensItAndPractiseStartsTheProgramAgain) {
    QStringList launched;
    SetPracticeLauncher([&launched](const QStringList& arguments) {
        launched = arguments;
        return true;
    });
    // writePackage returns the path, so the test can check that the launch passes that same
    // package.
    const std::string package = writePackage(SimplePackage(formats::pfShortTest, 0, 6, 150));
    start(package);
    clickButton("Button1");
    EXPECT_FALSE(visible("ReviewProgressButton"));
    // The review button must stay hidden while the test runs; every third position chooses slot 0,
    // and the others choose slot AnswerKeys[p].
    for (int p = 0; p < 150; ++p) {
        EXPECT_FALSE(visible("ReviewProgressButton"));
        answerAndNext(p % 3 == 0 ? 0 : window->package().Form().AnswerKeys[p]);
    }
    // A CurrentIndex of -1 marks the end of the test, after which the review offers the progress
    // window.
    ASSERT_EQ(window->session().CurrentIndex, -1);
    EXPECT_TRUE(visible("ReviewProgressButton"));
    ProgressWindow* progress = openProgress("ReviewProgressButton");
    ASSERT_TRUE(progress);
    // The report just written is the one attempt.
    EXPECT_EQ(part<QTableWidget>(progress, "Attempts")->rowCount(), 1);
    auto* areas = part<QListWidget>(progress, "PracticeAreas");
    for (int row = 0; row < areas->count(); ++row) {
        // Checking rows 1 and 4 selects area numbers 2 and 5, which the launch passes as "2,5".
        areas->item(row)->setCheckState(row == 1 || row == 4 ? Qt::Checked : Qt::Unchecked);
    }
    part<QSpinBox>(progress, "PracticeLimit")->setValue(12);
    QTest::mouseClick(part<QPushButton>(progress, "PracticeStart"), Qt::LeftButton);
    // The arguments carry the areas, the limit and the scramble key, and after "--" the package
    // path.
    EXPECT_EQ(launched, (QStringList{"--practice", "2,5", "--limit", "12", "--scramble-key",
                                     QString::number(DefaultScrambleKey), "--",
                                     QString::fromStdString(package)}));
    // This window stays in its review.
    EXPECT_EQ(window->session().Mode, rmReview);
    // "Dalsi" in the review still moves on to question 1 after the launch.
    clickButton("Dalsi");
    EXPECT_EQ(text("Otazka"), "Otázka 1:");
    EXPECT_TRUE(prompter.errors().isEmpty());
}

TEST_F(ProgressWindowTest, APracticeThatCannotStartIsReported) {
    // A launcher that returns false must lead to exactly one error message.
    SetPracticeLauncher([](const QStringList&) { return false; });
    startOn(SimplePackage(formats::pfShortTest, 0, 6, 150));
    clickButton("Button1");
    for (int p = 0; p < 150; ++p) {
        answerAndNext(0);
    }
    ProgressWindow* progress = openProgress("ReviewProgressButton");
    ASSERT_TRUE(progress);
    QTest::mouseClick(part<QPushButton>(progress, "PracticeStart"), Qt::LeftButton);
    EXPECT_EQ(prompter.errors(), QStringList{"Procvičování se nepodařilo spustit."});
}

// The reader knows the report texts of both catalogues as the program writes them.
TEST(ProgressReportTexts, TheReaderReadsWhatEitherLanguageWrites) {
    // Four questions in area 3 with three correct give 75 %.
    formats::AreaTallies questions{}, correct{};
    questions[3] = 4;
    correct[3] = 3;
    QCoreApplication::setApplicationName("testrunner"); // names the catalogues
    // For each language the report is formatted with that catalogue's texts and read back; the
    // reader must tell the language, find the one area with its name and percent, and find no
    // unread line.
    for (const char* language : {"cs", "en"}) {
        SelectLanguage(language);
        const formats::ReportTexts texts{localized(Text::text3).toStdString(),
                                         localized(Text::text4).toStdString(),
                                         localized(Text::text15).toStdString()};
        const ReportHistory history = ReadTestReports(formats::FormatTestReport(
            texts, "15.12.2026", formats::pfPhaseAreas, questions, correct));
        ASSERT_EQ(history.attempts.size(), 1u) << language;
        EXPECT_EQ(history.attempts[0].language, language);
        ASSERT_EQ(history.attempts[0].areas.size(), 1u) << language;
        EXPECT_EQ(history.attempts[0].areas[0].name, "Planning");
        EXPECT_EQ(history.attempts[0].areas[0].percent, 75);
        EXPECT_EQ(history.unreadCount, 0u) << language;
    }
    // Leaves English selected for the tests that follow.
    SelectLanguage("en");
}

TEST(ProgressTexts, ATrendThatRoundsToNothingHasNoSign) {
    std::string file;
    for (int i = 0; i < 20; ++i) { // a slope of -0.014 points per attempt
        // Nineteen reports at 50 % and a last one at 49 %.
        file += "Test vykonán dne: 1.12.2026\r\nKapitola 4: " + std::string(i < 19 ? "50" : "49") +
                "%\r\n\r\n";
    }
    QCoreApplication::setApplicationName("testrunner"); // names the catalogues
    SelectLanguage("en");
    // A slope of -0.014 rounds to 0.0, which must be written without a minus sign.
    EXPECT_EQ(TrendText(ReadTestReports(file)), "Trend of the average: 0.0 points per attempt");
}

// The x labels the chart draws at its present size.
QStringList DrawnLabels(const ChartView* view) {
    QStringList texts;
    for (const auto& [text, place] : view->placedXLabels()) {
        texts << text;
    }
    return texts;
}

QStringList LegendOf(ProgressWindow* progress) {
    QStringList names;
    // Reads the texts of the ChartLegend list in row order.
    auto* legend = progress->findChild<QListWidget*>("ChartLegend");
    for (int row = 0; row < legend->count(); ++row) {
        names << legend->item(row)->text();
    }
    return names;
}

// 200 MB of TEST.DAT: the window opens at once and reads the file while the GUI goes on, then
// tells how many reports the file holds, which it shows, and numbers them as in the file.
TEST_F(ProgressWindowTest, AHugeFileIsReadWhileTheWindowIsOpenAndToldAsAWhole) {
    // 190 MiB of 20-byte lines: 199229440 / 20 = 9961472 lines, written as 9728 blocks of 1024
    // lines.
    const int junkLines = (190 << 20) / 20;
    {
        std::ofstream out(dir.file("TEST.DAT"), std::ios::binary);
        std::string junk;
        for (int i = 0; i < 1024; ++i) {
            junk += "1234567890123456789\n";
        }
        for (int i = 0; i < junkLines / 1024; ++i) {
            out << junk;
        }
        // Then come 20015 short reports; report i reads i % 100, so the last one, 20014, reads 14
        // %.
        for (int i = 0; i < 20015; ++i) {
            out << "Test vykonán dne: 1.12.2026\r\nKapitola 4: " << i % 100 << "%\r\n\r\n";
        }
    }
    startOn(SimplePackage(0, 0));
    clickButton("ProgressButton");
    auto* progress = window->findChild<ProgressWindow*>();
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    // The window must show before reading ends, with a reading notice in place of the report
    // count.
    EXPECT_FALSE(progress->filled());
    EXPECT_EQ(part<QLabel>(progress, "ReportsLine")->text(), "Čtu soubor TEST.DAT…");
    int ticks = 0; // the GUI thread's events go on while the file is read
    // The timer fires only while the GUI thread is free, so any tick before filled() shows that
    // events ran during the reading.
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout,
                     [&ticks, progress] { ticks += progress->filled() ? 0 : 1; });
    ticking.start(5);
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->filled(); }, 60000));
    EXPECT_GT(ticks, 0);

    // Only the last 10000 reports are loaded, and their rows keep their numbers from the file,
    // 10016 to 20015.
    EXPECT_EQ(part<QLabel>(progress, "ReportsLine")->text(),
              "Zprávy o testech v souboru TEST.DAT: 20015; načteno posledních 10000, starších "
              "10015 vynecháno.");
    auto* table = part<QTableWidget>(progress, "Attempts");
    ASSERT_EQ(table->rowCount(), 10000);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), "10016");
    EXPECT_EQ(table->verticalHeaderItem(9999)->text(), "20015");
    EXPECT_EQ(table->item(9999, 1)->text(), "14 %");
    const ChartModel& chart = part<ChartView>(progress, "Chart")->model();
    // The chart holds only ChartedAttempts points per series, as its axis title tells.
    EXPECT_EQ(chart.series.at(0).points.size(), ChartedAttempts);
    EXPECT_EQ(chart.x.title, "Pokus (posledních 20 z 20015, ostatní v tabulce)");
    const QStringList unread = part<QLabel>(progress, "UnreadLines")->text().split('\n');
    EXPECT_EQ(unread.value(1), "řádek 1 nelze přečíst: 1234567890123456789");
    EXPECT_EQ(unread.last(), QString("… a dalších %1").arg(junkLines - 20));
}

// A file crafted or damaged: markup, control characters, a long line of random bytes. Names
// stay plain text, lines are shortened to a head with their length, and the window keeps its
// size.
TEST_F(ProgressWindowTest, HostileContentIsShownAsPlainShortTextAndKeepsTheWindowsSize) {
    // Markup in the date and in an area name, a line of terminal escape sequences, and 2 MiB of
    // random bytes forming one line.
    std::string file = "Test vykonán dne: <i>1.12.</i>\r\n"
                       "Kapitola <b><font size=7>Velká</font></b>: 50%\r\n"
                       "\x1b]0;titulek\x07\x1b[2J\r\n"
                       "\r\n";
    std::mt19937 random(7);
    std::string bytes(2 << 20, '\0');
    for (char& byte : bytes) {
        // Taking % 255 + 1 keeps every byte in 1 to 255, so no zero byte is written; newlines are
        // then replaced so the random part stays one line.
        byte = static_cast<char>(random() % 255 + 1);
    }
    std::replace(bytes.begin(), bytes.end(), '\n', 'x');
    file += bytes + "\r\n";
    WriteBytes(dir.file("TEST.DAT"), file);
    startOn(SimplePackage(0, 0));
    ProgressWindow* progress = openProgress();
    ASSERT_TRUE(progress);
    // A short wait lets the window lay itself out before its width is read.
    QTest::qWait(50);
    EXPECT_EQ(progress->width(), 1000);

    // The raw markup must come through unchanged as the name of area 1, in the legend and in the
    // series.
    EXPECT_EQ(LegendOf(progress).value(0), "Kapitola <b><font size=7>Velká</font></b>");
    EXPECT_EQ(seriesNames(progress).value(0), "Kapitola <b><font size=7>Velká</font></b>");
    // The x label is the attempt number over the raw date text followed by "?".
    EXPECT_TRUE(DrawnLabels(part<ChartView>(progress, "Chart")).contains("1\n<i>1.12.</i> ?"));
    const QStringList unread = part<QLabel>(progress, "UnreadLines")->text().split('\n');
    ASSERT_EQ(unread.size(), 4);
    EXPECT_EQ(unread[1], "řádek 1: datum <i>1.12.</i> nelze přečíst");
    EXPECT_EQ(unread[2], "řádek 3 nelze přečíst: \\x1b]0;titulek\\x07\\x1b[2J");
    EXPECT_TRUE(unread[3].startsWith("řádek 5 nelze přečíst: "));
    EXPECT_TRUE(unread[3].endsWith(QString("… (řádek má %1 bajtů)").arg(bytes.size())));
    EXPECT_LT(unread[3].size(), 120);
}

// Areas of three kinds over thirty attempts: every series stands in the legend, named by its
// kind, the unnamed domain areas apart, and the axis labels are whole.
TEST_F(ProgressWindowTest, EverySeriesIsInTheLegendAndTheAxisLabelsAreWhole) {
    std::string file;
    // Each of the thirty rounds writes three reports: ten Czech chapters, four English phases, and
    // a Czech report with an area "Process" and two unnamed ones, 90 attempts in all.
    for (int i = 0; i < 30; ++i) {
        file += "Test vykonán dne: " + std::to_string(i % 28 + 1) + ".12.2026\r\n";
        for (const char* name : {"1-3", "4", "5", "6", "7", "8", "9", "10 + 13", "11", "12"}) {
            file += "Kapitola " + std::string(name) + ": " + std::to_string(40 + i) + "%\r\n";
        }
        file += "\r\nTest taken on: 12/" + std::to_string(i % 28 + 1) + "/2026\r\n";
        for (const char* name : {"Initiation", "Defining", "Planning", "Executing"}) {
            file += "Chapter " + std::string(name) + ": 50%\r\n";
        }
        file += "\r\nTest vykonán dne: 1.1.2027\r\nKapitola Process: 60%\r\nKapitola : 70%\r\n"
                "Kapitola : 20%\r\n\r\n";
    }
    WriteBytes(dir.file("TEST.DAT"), file);
    startOn(SimplePackage(0, 0));
    ProgressWindow* progress = openProgress();
    ASSERT_TRUE(progress);
    // The window is resized so that the labels are placed at a known size.
    progress->resize(1000, 720);
    QTest::qWait(50);
    const QStringList legend = LegendOf(progress);
    EXPECT_EQ(legend, seriesNames(progress));
    // Ten chapters, four phases and three domains, plus three series that are not areas: the
    // average, its trend and the success line.
    EXPECT_EQ(legend.size(), 10 + 4 + 3 + 3);
    for (const char* expected :
         {"Kapitola 10 + 13 (oblast 8)", "Fáze Initiation (oblast 1)", "Doména Process (oblast 2)",
          "Doména (bez názvu 1)", "Doména (bez názvu 2)"}) {
        EXPECT_TRUE(legend.contains(expected)) << expected;
    }
    auto* table = part<QTableWidget>(progress, "Attempts");
    // Row 89 is the last of the 90 attempts.
    EXPECT_EQ(table->item(89, table->columnCount() - 1)->text(), "50 %"); // (60 + 70 + 20) / 3

    // The labels stand whole inside the chart, none over another.
    const auto* chart = part<ChartView>(progress, "Chart");
    // Each placed label must lie fully inside the chart and must not overlap the label placed
    // before it.
    const auto placed = chart->placedXLabels();
    QStringList labels;
    QRect before;
    for (const auto& [text, place] : placed) {
        EXPECT_TRUE(chart->rect().contains(place)) << text.toStdString();
        EXPECT_FALSE(place.intersects(before)) << text.toStdString();
        before = place;
        labels << text;
    }
    EXPECT_GE(labels.size(), 3);
    for (const QString& label : labels) {
        // Each label is a whole attempt number, a newline and an ISO date.
        EXPECT_TRUE(QRegularExpression("^\\d+\n(\\d{4}-\\d\\d-\\d\\d)$").match(label).hasMatch())
            << label.toStdString();
    }
}

} // namespace
