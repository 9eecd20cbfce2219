#include "exports.h"
#include "fixtures.h"
#include "ioerror.h"
#include "reporttables.h"
#include "spreadsheet.h"
#include "support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace vysledky {
namespace {

Table SampleTable(const std::string& name) {
    Table table;
    table.name = name;
    table.header = {"student", "minutes", "facility", "flag"};
    table.rows = {{Cell::Of(std::string("Nováková, Jana")), Cell::Recorded(12.5, 3, "12.500"),
                   Cell::Of(66.7, 1), Cell::Of(std::string("uvádí \"80 %\"\nřádek"))},
                  {Cell::Of(std::string("=1+1")), Cell::Of(45ll), Cell{}, Cell::Of(std::string())}};
    return table;
}

// Each column's fixed name, title and cell stand at one index: every cell is found under the
// name and the title of what it holds, with and without the package's columns.
TEST(ReportTables, EachCellStandsUnderItsNameAndTitle) {
    formats::DataRecord record;
    record.Area = 3;
    record.Question = "Otázka?";
    ItemRow item{"zkouska.dat", "Zkouška", 2, "1234", 4, {}, &record};
    item.statistics.students = 7;
    item.statistics.right = 5;
    item.statistics.chosen = {5, 1, 0, 1};
    item.statistics.facilityTenths = 714;
    item.statistics.discriminationHundredths = 38;
    for (const bool withPackage : {false, true}) {
        const Table table = ItemsTable({item}, withPackage);
        ASSERT_EQ(table.columnTitles.size(), table.header.size()) << withPackage;
        ASSERT_EQ(table.rows.at(0).size(), table.header.size()) << withPackage;
        const auto cell = [&](const std::string& name, const std::string& title) {
            const auto at = std::find(table.header.begin(), table.header.end(), name);
            EXPECT_NE(at, table.header.end()) << name;
            const auto index = static_cast<std::size_t>(at - table.header.begin());
            EXPECT_EQ(table.columnTitles.at(index), title) << name;
            return table.rows.at(0).at(index).Display();
        };
        EXPECT_EQ(cell("package", "Balík"), "zkouska.dat");
        EXPECT_EQ(cell("title", "Název"), "Zkouška");
        EXPECT_EQ(cell("position", "Pozice"), "5");
        EXPECT_EQ(cell("students", "Studentů"), "7");
        EXPECT_EQ(cell("right", "Správně"), "5");
        EXPECT_EQ(cell("facility", "Úspěšnost %"), "71.4");
        EXPECT_EQ(cell("discrimination", "Diskriminace"), "0.38");
        EXPECT_EQ(cell("answer1", "Odpověď 1"), "5");
        EXPECT_EQ(cell("answer2", "Odpověď 2"), "1");
        EXPECT_EQ(cell("answer3", "Odpověď 3"), "0");
        EXPECT_EQ(cell("answer4", "Odpověď 4"), "1");
        EXPECT_EQ(cell("keys", "Klíče"), "1234");
        if (withPackage) {
            EXPECT_EQ(cell("form", "Test"), "2");
            EXPECT_EQ(cell("area", "Oblast"), "3");
            EXPECT_EQ(cell("question", "Otázka"), "Otázka?");
        }
    }
}

TEST(CsvExport, Rfc4180ReadsBackFieldForField) {
    TempDir dir;
    const std::string path = dir.file("t.csv");
    ExportCsv(path, SampleTable("t"));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 30), "student,minutes,facility,flag\r");
    const auto records = ParseCsv(bytes);
    const std::vector<std::vector<std::string>> expected = {
        {"student", "minutes", "facility", "flag"},
        {"Nováková, Jana", "12.500", "66.7", "uvádí \"80 %\"\nřádek"},
        {"'=1+1", "45", "", ""}};
    EXPECT_EQ(records, expected);
}

// For a spreadsheet with Czech settings: semicolons, decimal commas, and a BOM that says UTF-8.
TEST(CsvExport, CzechDialect) {
    TempDir dir;
    const std::string path = dir.file("t.csv");
    Table table = SampleTable("t");
    table.rows[0][0] = Cell::Of(std::string("Nováková; Jana"));
    ExportCsv(path, table, CzechCsvDialect());
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, 30), "student;minutes;facility;flag\r");
    EXPECT_NE(bytes.find("\r\n\"Nováková; Jana\";12,500;66,7;\"uvádí"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\r\n'=1+1;45;;\r\n"), std::string::npos) << bytes;
}

// Answer keys, up to 201 digits: a spreadsheet with Czech settings reads a plain run of them as a
// number and rounds it, so that dialect writes them in groups of five, never as a formula; the
// RFC dialect writes them as they are.
TEST(CsvExport, KeysStayTextInTheCzechDialect) {
    const std::string keys = "13143224121111212343123412341234123412341234123412";
    struct Case {
        std::string keys;
        CsvDialect dialect;
        std::string written;
    };
    const std::vector<Case> cases = {
        {keys, CzechCsvDialect(), "13143 22412 11112 12343 12341 23412 34123 41234 12341 23412"},
        {keys.substr(0, 7), CzechCsvDialect(), "13143 22"},
        {"1314", CzechCsvDialect(), "1314"},
        {keys, CsvDialect{}, keys},
    };
    for (const Case& c : cases) {
        Table table;
        table.header = {"keys"};
        table.rows = {{Cell::Digits(c.keys)}};
        std::ostringstream out;
        WriteCsv(out, table, c.dialect);
        const std::string marked = c.dialect.byteOrderMark ? "\xEF\xBB\xBF" : "";
        EXPECT_EQ(out.str(), marked + "keys\r\n" + c.written + "\r\n") << c.written;
    }
}

// Texts a spreadsheet would run as a formula are written after an apostrophe; numbers, even
// negative ones, and other texts as they are.
TEST(CsvExport, FormulasStayText) {
    struct Case {
        Cell cell;
        std::string written;
    };
    const std::vector<Case> cases = {
        {Cell::Of(std::string("=cmd|' -C calc'!A0")), "'=cmd|' -C calc'!A0"},
        {Cell::Of(std::string("+420 123")), "'+420 123"},
        {Cell::Of(std::string("-novak")), "'-novak"},
        {Cell::Of(std::string("@SUM(A1)")), "'@SUM(A1)"},
        {Cell::Of(std::string("\t=1")), "'\t=1"},
        {Cell::Of(std::string("\r=1")), "\"'\r=1\""},
        {Cell::Of(std::string("novák=1")), "novák=1"},
        {Cell::Of(-0.15, 2), "-0.15"},
    };
    for (const Case& c : cases) {
        Table table;
        table.header = {"x"};
        table.rows = {{c.cell}};
        std::ostringstream out;
        WriteCsv(out, table);
        EXPECT_EQ(out.str(), "x\r\n" + c.written + "\r\n") << c.written;
    }
}

TEST(CsvExport, FailureNamesTheFileAndKeepsTheOldOne) {
    TempDir dir;
    const std::string path = dir.file("t.csv");
    WriteBytes(path, "old");
    EXPECT_THROW(ExportCsv(dir.file("none/t.csv"), SampleTable("t")), IoError);
    EXPECT_EQ(ReadBytes(path), "old");
}

// A link planted at the output's name is replaced by the file, its target left alone; a FIFO
// is written through, never replaced. Both exports, each with the first bytes of its format.
TEST(Exports, OutputsNeitherFollowLinksNorReplaceFifos) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> write;
        std::string begins;
    } exports[] = {
        {"csv", [](const std::string& path) { ExportCsv(path, SampleTable("t")); }, "student"},
        {"xlsx", [](const std::string& path) { ExportXlsx(path, {SampleTable("t")}); }, "PK"},
    };
    for (const auto& e : exports) {
        TempDir dir;
        const std::string target = dir.file("target.txt");
        const std::string out = dir.file(std::string("out.") + e.name);
        WriteBytes(target, "precious");
        std::filesystem::create_symlink(target, out);
        e.write(out);
        EXPECT_EQ(ReadBytes(target), "precious") << e.name;
        EXPECT_FALSE(std::filesystem::is_symlink(out)) << e.name;
        EXPECT_TRUE(ReadBytes(out).starts_with(e.begins)) << e.name;

        const std::string fifo = dir.file(std::string("pipe.") + e.name);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::string received;
        std::thread reader([&] { received = ReadBytes(fifo); });
        // The reader opens the FIFO first; until then the writer finds none and fails, so it
        // waits.
        for (int attempt = 0; attempt < 500; ++attempt) {
            try {
                e.write(fifo);
                break;
            } catch (const IoError&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        reader.join();
        EXPECT_TRUE(received.starts_with(e.begins)) << e.name;
        EXPECT_TRUE(std::filesystem::is_fifo(fifo)) << e.name;
    }
}

TEST(XlsxExport, TwoSheetsBoldHeaderFiltersAndNumbersAsNumbers) {
    TempDir dir;
    const std::string path = dir.file("t.xlsx");
    ExportXlsx(path, {SampleTable("students"), SampleTable("items")});
    QString styles;
    const auto sheets = ReadXlsx(QString::fromStdString(path), &styles);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].name, "students");
    EXPECT_EQ(sheets[1].name, "items");
    const Sheet& sheet = sheets[0];
    EXPECT_EQ(sheet.autoFilter, "A1:D3");
    EXPECT_EQ(sheet.cells.at("A1").value, "student");
    EXPECT_FALSE(sheet.cells.at("A1").number);
    EXPECT_TRUE(styles.contains("<b/>"));
    EXPECT_NE(sheet.cells.at("A1").style, sheet.cells.at("A2").style); // the header is bold
    EXPECT_EQ(sheet.cells.at("A2").value, "Nováková, Jana");
    EXPECT_TRUE(sheet.cells.at("B2").number);
    EXPECT_EQ(sheet.cells.at("B2").value.toDouble(), 12.5);
    EXPECT_TRUE(sheet.cells.at("C2").number);
    EXPECT_EQ(sheet.cells.at("C2").value.toDouble(), 66.7);
    EXPECT_EQ(sheet.cells.at("D2").value, "uvádí \"80 %\"\nřádek");
    EXPECT_FALSE(sheet.cells.at("A3").number); // a text that looks like a formula stays text
    EXPECT_EQ(sheet.cells.at("A3").value, "=1+1");
    EXPECT_EQ(sheet.cells.count("C3"), 0u);
}

// The numbers of the XML are the same in a Czech locale: 12.5, never 12,5.
TEST(XlsxExport, NumbersWhateverTheLocale) {
    TempDir dir;
    const std::string path = dir.file("t.xlsx");
    {
        const CzechNumbers czech;
        ExportXlsx(path, {SampleTable("students")});
    }
    const QByteArray sheet = XlsxPart(QString::fromStdString(path), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>12.5</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>66.7</v>"));
    EXPECT_TRUE(sheet.contains("<pageMargins left=\"0.7\""));
    EXPECT_FALSE(sheet.contains(",7\""));
}

// People see the titles in their language, columns as wide as their values; a text that holds
// an escape sequence of the format is kept as written.
TEST(XlsxExport, TitlesWidthsAndEscapes) {
    TempDir dir;
    const std::string path = dir.file("t.xlsx");
    Table table = SampleTable("students");
    table.sheetTitle = "studenti";
    table.columnTitles = {"Student", "Minuty", "Úspěšnost", "Nesedí"};
    table.rows[1][0] = Cell::Of(std::string("_x0041_ a _x00e1_"));
    table.rows[1][3] = Cell::Of(std::string("Žofie Nováková-Dvořáková"));
    ExportXlsx(path, {table});
    const auto sheets = ReadXlsx(QString::fromStdString(path));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "studenti");
    EXPECT_EQ(sheets[0].cells.at("C1").value, "Úspěšnost");
    const QByteArray strings = XlsxPart(QString::fromStdString(path), "xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains("<t>_x005F_x0041_ a _x005F_x00e1_</t>")) << strings.toStdString();
    const QByteArray xml = XlsxPart(QString::fromStdString(path), "xl/worksheets/sheet1.xml");
    // 24 characters in 24 places and one to spare, though the name takes 28 bytes of UTF-8.
    EXPECT_TRUE(xml.contains("<col min=\"4\" max=\"4\" width=\"25.7109375\" customWidth=\"1\"/>"))
        << xml.toStdString();
}

} // namespace
} // namespace vysledky
