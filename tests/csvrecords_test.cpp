#include "csvrecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace mkpackage;

const std::string Header =
    "area,question,answer1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,explanation,"
    "picture\n";

std::string Semicolons(std::string text) {
    for (char& c : text) {
        c = c == ',' ? ';' : c;
    }
    return text;
}

struct Read {
    std::vector<DataRecord> records;
    std::string errors;
};

Read ReadTable(const std::string& bytes) {
    BankProblems problems;
    Read read;
    read.records = ReadCsvRecords(QByteArray::fromStdString(bytes), problems).list;
    for (const std::string& error : problems.errors()) {
        read.errors += error + "\n";
    }
    return read;
}

struct GoodCase {
    const char* name;
    std::string table;
    std::size_t records;
    std::string question;    // of the first record
    std::string answer1;     // of the first record
    std::string explanation; // of the first record
};

TEST(CsvRecords, ReadsWhatSpreadsheetsSave) {
    const std::string row = "3,Question,right,w1,w2,w3,r1,r2,r3,r4,Because,pic.png\n";
    const GoodCase cases[] = {
        {"comma, LF", Header + row, 1, "Question", "right", "Because"},
        {"semicolon, CR LF, BOM", "\xEF\xBB\xBF" + Semicolons(Header + row), 1, "Question", "right",
         "Because"},
        {"Windows-1250", Semicolons(Header) + "1;\xe8\x65rn\xe1 labu\x9d;\x9e\xe1k;b;c;d;;;;;;\r\n",
         1, "černá labuť", "žák", ""},
        {"UTF-8 Czech", Header + "1,Příliš žluťoučký kůň,ú,b,c,d,,,,,,\n", 1,
         "Příliš žluťoučký kůň", "ú", ""},
        {"quoted line breaks and doubled quotes",
         Header + "1,\"Co je \"\"projekt\"\"?\r\nDruhý řádek\",\"a, b\",c,d,e,,,,,\"x\ny\",\n", 1,
         "Co je \"projekt\"?\r\nDruhý řádek", "a, b", "x\ny"},
        {"separator inside quotes", Semicolons(Header) + "1;\"a;b\";x,y;c;d;e;;;;;;\n", 1, "a;b",
         "x,y", ""},
        {"empty record rows", Header + "0,,,,,,,,,,,\n" + row + "0,,,,,,,,,,,\n", 3, "", "", ""},
        {"columns in another order",
         "picture,explanation,reason4,reason3,reason2,reason1,answer4,answer3,answer2,answer1,"
         "question,area\n,E,,,,,d,c,b,a,Q,2\n",
         1, "Q", "a", "E"},
        {"header in other case and spaces",
         "Area, Question ,ANSWER1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,"
         "explanation,picture\n1,Q,a,b,c,d,,,,,,\n",
         1, "Q", "a", ""},
        {"cells behind the last column and empty rows at the end",
         Header + "1,Q,a,b,c,d,,,,,,,,\n,,,,,,,,,,,\n,,,,,,,,,,,\n", 1, "Q", "a", ""},
        {"no line end after the last row", Header + "1,Q,a,b,c,d,,,,,,", 1, "Q", "a", ""},
        {"header only", Header, 0, "", "", ""},
    };
    for (const GoodCase& c : cases) {
        const Read read = ReadTable(c.table);
        EXPECT_EQ(read.errors, "") << c.name;
        ASSERT_EQ(read.records.size(), c.records) << c.name;
        if (c.records == 0) {
            continue;
        }
        const DataRecord& first = read.records[0];
        EXPECT_EQ(first.Question, c.question) << c.name;
        EXPECT_EQ(first.Answers[0], c.answer1) << c.name;
        EXPECT_EQ(first.Explanation, c.explanation) << c.name;
    }
}

TEST(CsvRecords, RowsBecomeRecordsInOrder) {
    const Read read =
        ReadTable(Header + "3,Q,a,b,c,d,r1,r2,r3,r4,E,p.png\n0,,,,,,,,,,,\n10,Q2,a,b,c,d,,,,,,\n");
    ASSERT_EQ(read.records.size(), 3u);
    const DataRecord& first = read.records[0];
    EXPECT_EQ(first.Area, 3);
    EXPECT_EQ(first.Answers, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(first.Reasons, (std::array<std::string, 4>{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(first.PictureFile, "p.png");
    EXPECT_EQ(read.records[1].Area, 0);
    EXPECT_EQ(read.records[1].Question, "");
    EXPECT_EQ(read.records[2].Area, 10);
}

TEST(CsvRecords, ErrorsNameRowAndColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {Header + "x,Q,a,b,c,d,,,,,,\n",
         "row 2, column A (area): must be a whole number from 0 to 10"},
        {Header + "1,Q,a,b,c,d,,,,,,\n11,Q,a,b,c,d,,,,,,\n", "row 3, column A (area)"},
        {Header + ",Q,a,b,c,d,,,,,,\n", "row 2, column A (area)"},
        {Header + "0,,,,,,,,,,E,\n",
         "row 2, column K (explanation): an empty record (area 0) has no texts"},
        {Header + "1,Q,a\n", "row 2: has 3 cells; the header has 12"},
        {Header + "1,Q,a,b,c,d,,,,,,,x\n",
         "row 2, column M: the cell holds something, but its column M has no name in the first "
         "row"},
        {Header + "1,Q,a,b,c,d,,,,,," + std::string(65536, 'x') + "\n",
         "row 2, column L (picture): is 65536 bytes long; at most 65535 fit"},
        {"area,question,answer,answer2,answer3,answer4,reason1,reason2,reason3,reason4,"
         "explanation,picture\n",
         "row 1, column C: \"answer\" is not a column"},
        {"area,question,answer1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,"
         "explanation\n",
         "row 1: column \"picture\" is missing"},
        {"area,area,question,answer1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,"
         "explanation,picture\n",
         "row 1, column B: column \"area\" appears twice"},
        {Header + "1,Q,a,b,c,d,,,,,,\n1,Q \"quoted\" badly,a,b,c,d,,,,,,\n",
         "row 3, column B (line 3 of the file): a quote inside a cell"},
        {Header + "1,\"Q\" more,a,b,c,d,,,,,,\n", "row 2, column B (line 2 of the file): a quote"},
        {Header + "1,Q,a,b,c,d,,,,,,\n1,\"open\n,,,\n",
         "row 3, column B: a quoted cell has no closing quote before the end of the file"},
        {Header + "1,Q,\x81,b,c,d,,,,,,\n",
         "row 2, column C (answer1): byte 0x81 is neither UTF-8 nor Windows-1250"},
        {"", "row 1: the header row is missing"},
        {"\n\n", "row 1: the header row is missing"},
    };
    for (const auto& [table, message] : cases) {
        const Read read = ReadTable(table);
        EXPECT_NE(read.errors.find(message), std::string::npos)
            << "got: " << read.errors << "wanted: " << message;
    }
}

TEST(CsvRecords, EveryErrorOfATableIsReportedAtOnce) {
    const Read read = ReadTable(Header + "1,Q,a,b,c,d,,,,,,\n12,Q,a,b,c,d,,,,,,\n0,Q,,,,,,,,,,\n" +
                                "1,Q,a\n1,\"Q\"x,a,b,c,d,,,,,,\n");
    EXPECT_EQ(read.errors, "row 3, column A (area): must be a whole number from 0 to 10 (0: an "
                           "empty record)\n"
                           "row 4, column B (question): an empty record (area 0) has no texts\n"
                           "row 5: has 3 cells; the header has 12\n"
                           "row 6, column B (line 6 of the file): a quote inside a cell that "
                           "does not start with one, or text after a closing quote; quote the "
                           "whole cell and double the quotes in it\n");
}

TEST(CsvRecords, TheTemplateReadsAsShipped) {
    std::ifstream in(SAMPLES_SOURCE_DIR "/otazky-sablona.csv", std::ios::binary);
    const Read read = ReadTable({std::istreambuf_iterator<char>(in), {}});
    EXPECT_EQ(read.errors, "");
    ASSERT_EQ(read.records.size(), 4u);
    EXPECT_EQ(read.records[1].PictureFile, "sitovy-graf.png");
    EXPECT_NE(read.records[2].Explanation.find(";\nuvozovky se píší \"takto\"."),
              std::string::npos);
    EXPECT_EQ(read.records[3].Area, 0);
}

TEST(CsvRecords, APackageHoldsAtMost9999Records) {
    std::string table = Header;
    for (int r = 0; r < 10000; ++r) {
        table += "0,,,,,,,,,,,\n";
    }
    EXPECT_NE(ReadTable(table).errors.find("row 10001: a package holds at most 9999 records"),
              std::string::npos);
    table.resize(table.size() - 13);
    EXPECT_EQ(ReadTable(table).errors, "");
}

} // namespace
