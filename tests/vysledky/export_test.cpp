#include "exports.h"
#include "fixtures.h"
#include "spreadsheet.h"
#include "support.h"

#include <gtest/gtest.h>

namespace vysledky {
namespace {

Table SampleTable(const std::string& name) {
    return {name,
            {"student", "minutes", "facility", "flag"},
            {{Cell::Of(std::string("Nováková, Jana")), Cell::Recorded(12.5, 3, "12.500"),
              Cell::Of(66.7, 1), Cell::Of(std::string("uvádí \"80 %\"\nřádek"))},
             {Cell::Of(std::string("=1+1")), Cell::Of(45ll), Cell{}, Cell::Of(std::string())}}};
}

TEST(CsvExport, Rfc4180ReadsBackFieldForField) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("t.csv"));
    ExportCsv(path, SampleTable("t"));
    const std::string bytes = ReadBytes(path.toStdString());
    EXPECT_EQ(bytes.substr(0, 30), "student,minutes,facility,flag\r");
    const auto records = ParseCsv(bytes);
    const std::vector<std::vector<std::string>> expected = {
        {"student", "minutes", "facility", "flag"},
        {"Nováková, Jana", "12.500", "66.7", "uvádí \"80 %\"\nřádek"},
        {"=1+1", "45", "", ""}};
    EXPECT_EQ(records, expected);
}

TEST(CsvExport, FailureNamesTheFileAndKeepsTheOldOne) {
    TempDir dir;
    const std::string path = dir.file("t.csv");
    WriteBytes(path, "old");
    EXPECT_THROW(ExportCsv(QString::fromStdString(dir.file("none/t.csv")), SampleTable("t")),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST(XlsxExport, TwoSheetsBoldHeaderFiltersAndNumbersAsNumbers) {
    TempDir dir;
    const QString path = QString::fromStdString(dir.file("t.xlsx"));
    ExportXlsx(path, {SampleTable("students"), SampleTable("items")});
    QString styles;
    const auto sheets = ReadXlsx(path, &styles);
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
    const QString path = QString::fromStdString(dir.file("t.xlsx"));
    {
        const CzechNumbers czech;
        ExportXlsx(path, {SampleTable("students")});
    }
    const QByteArray sheet = XlsxPart(path, "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<v>12.5</v>")) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains("<v>66.7</v>"));
    EXPECT_TRUE(sheet.contains("<pageMargins left=\"0.7\""));
    EXPECT_FALSE(sheet.contains(",7\""));
}

} // namespace
} // namespace vysledky
