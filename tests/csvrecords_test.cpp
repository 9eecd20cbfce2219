/*
 * Tests for reading a question table in CSV into records, as ReadCsvRecords does. They cover comma
 * and semicolon separators, UTF-8 and Windows-1250 chosen for the whole table, quoting, rows
 * counted as the spreadsheet shows them, column names, and error and warning texts with row and
 * column. ReadTable runs the reader on raw bytes and flattens the results into a Read: the
 * records, the joined errors and warnings, and the spreadsheet row of each record. Most tests
 * compare whole messages, so a change of wording in the reader shows up here.
 */
#include "csvrecords.h"
#include "fixtures.h"
#include "tableencoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

#include <fstream>
#include <iterator>

namespace {

using namespace mkpackage;

// The twelve column names with commas; Semicolons turns this into the semicolon form.
const std::string Header =
    "area,question,answer1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,explanation,"
    "picture\n";

// Replaces every comma, in cells too, so it is applied only to text whose cells hold no commas.
std::string Semicolons(std::string text) {
    for (char& c : text) {
        c = c == ',' ? ';' : c;
    }
    return text;
}

// What a single read yields, in plain strings so that tests can compare it with ==.
struct Read {
    std::vector<formats::DataRecord> records;
    std::string errors;
    std::string warnings;
    std::vector<int> rows; // the row of each record
};

// Each call uses its own BankProblems, so problems never carry over from one table to the next.
Read ReadTable(const std::string& bytes) {
    BankProblems problems;
    Read read;
    Records records = ReadCsvRecords(QByteArray::fromStdString(bytes), problems);
    read.records = records.list;
    read.errors = Joined(problems.errors());
    read.warnings = Joined(problems.warnings());
    for (std::size_t r = 0; r < records.list.size(); ++r) {
        // The place of a record reads "row N"; mid(4) drops "row " and leaves N. For example, "row
        // 12" gives 12. A place in any other form gives 0 here.
        read.rows.push_back(records.places.of(r).mid(4).toInt()); // "row N"
    }
    return read;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A table that must read without errors, with the number of records and three texts expected of
// the first record.
struct GoodCase {
    const char* name;
    std::string table;
    std::size_t records;
    std::string question;    // of the first record
    std::string answer1;     // of the first record
    std::string explanation; // of the first record
};

TEST(CsvRecords, ReadsWhatSpreadsheetsSave) {
    // A full row: area 3, a question, four answers, four reasons, an explanation and a picture.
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
        {"an empty row inside, as a spreadsheet saves it",
         Semicolons(Header) + "1;Q;a;b;c;d;;;;;;\r\n;;;;;;;;;;;\r\n2;Q2;a;b;c;d;;;;;;\r\n", 2, "Q",
         "a", ""},
        {"no line end after the last row", Header + "1,Q,a,b,c,d,,,,,,", 1, "Q", "a", ""},
        {"header only", Header, 0, "", "", ""},
    };
    // A table with only a header has no first record to check.
    for (const GoodCase& c : cases) {
        const Read read = ReadTable(c.table);
        EXPECT_EQ(read.errors, "") << c.name;
        ASSERT_EQ(read.records.size(), c.records) << c.name;
        if (c.records == 0) {
            continue;
        }
        const formats::DataRecord& first = read.records[0];
        EXPECT_EQ(first.Question, c.question) << c.name;
        EXPECT_EQ(first.Answers[0], c.answer1) << c.name;
        EXPECT_EQ(first.Explanation, c.explanation) << c.name;
    }
}

// Records keep the order of the rows. Areas 0 and 10 are accepted as the two ends of the range.
TEST(CsvRecords, RowsBecomeRecordsInOrder) {
    const Read read =
        ReadTable(Header + "3,Q,a,b,c,d,r1,r2,r3,r4,E,p.png\n0,,,,,,,,,,,\n10,Q2,a,b,c,d,,,,,,\n");
    ASSERT_EQ(read.records.size(), 3u);
    const formats::DataRecord& first = read.records[0];
    EXPECT_EQ(first.Area, 3);
    EXPECT_EQ(first.Answers, (std::array<std::string, 4>{"a", "b", "c", "d"}));
    EXPECT_EQ(first.Reasons, (std::array<std::string, 4>{"r1", "r2", "r3", "r4"}));
    EXPECT_EQ(first.PictureFile, "p.png");
    EXPECT_EQ(read.records[1].Area, 0);
    EXPECT_EQ(read.records[1].Question, "");
    EXPECT_EQ(read.records[2].Area, 10);
}

// Each case is a table and a fragment of the error it must produce. Row 1 is the header, so the
// first data row is row 2.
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
    // Matched by fragment, so other errors in the same table do not matter here.
    for (const auto& [table, message] : cases) {
        const Read read = ReadTable(table);
        EXPECT_NE(read.errors.find(message), std::string::npos)
            << "got: " << read.errors << "wanted: " << message;
    }
}

// Windows-1250 leaves 0x81, 0x83, 0x88, 0x90 and 0x98 undefined; every other byte is a character.
TEST(CsvRecords, TheBytesWindows1250LeavesUndefinedAreRefusedAndOnlyThey) {
    // Each byte from 0x80 to 0xFF is set alone in a cell after "a", so that the one byte decides
    // the encoding of the table.
    const std::set<int> undefined = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const Read read = ReadTable(Header + "1,Q,a" + static_cast<char>(byte) + ",b,c,d,,,,,,\n");
        if (undefined.contains(byte)) {
            // snprintf with %02x prints the byte in lower-case hex, for example 0x81.
            char expected[160];
            std::snprintf(expected, sizeof expected,
                          "row 2, column C (answer1): byte 0x%02x is neither UTF-8 nor "
                          "Windows-1250; save the table as CSV UTF-8\n",
                          byte);
            EXPECT_EQ(read.errors, expected) << byte;
        } else {
            EXPECT_EQ(read.errors, "") << byte;
            ASSERT_EQ(read.records.size(), 1u) << byte;
            const std::string& answer = read.records[0].Answers[0];
            // Any decoded byte becomes a character of at least two UTF-8 bytes, so "a" plus it is
            // longer than 2. Neither a replacement character nor the 0x1A control byte may stand
            // in for it.
            EXPECT_TRUE(answer.size() > 2 && answer.find("\xEF\xBF\xBD") == std::string::npos &&
                        answer.find('\x1A') == std::string::npos)
                << byte;
        }
    }
}

// Rows 3 to 6 each hold a different fault, and row 2 is valid. Reading goes on after each fault
// and lists the errors in row order.
TEST(CsvRecords, EveryErrorOfATableIsReportedAtOnce) {
    const Read read = ReadTable(Header + "1,Q,a,b,c,d,,,,,,\n12,Q,a,b,c,d,,,,,,\n0,Q,,,,,,,,,,\n" +
                                "1,Q,a\n1,\"Q\"x,a,b,c,d,,,,,,\n");
    // Row 4 has area 0 with a question, so the question cell is named.
    EXPECT_EQ(read.errors, "row 3, column A (area): must be a whole number from 0 to 10 (0: an "
                           "empty record)\n"
                           "row 4, column B (question): an empty record (area 0) has no texts\n"
                           "row 5: has 3 cells; the header has 12\n"
                           "row 6, column B (line 6 of the file): a quote inside a cell that "
                           "does not start with one, or text after a closing quote; quote the "
                           "whole cell and double the quotes in it\n");
}

TEST(CsvRecords, TheTemplateReadsAsShipped) {
    // The template is read in binary mode, so its line ends and marks reach the reader unchanged.
    std::ifstream in(SAMPLES_SOURCE_DIR "/otazky-sablona.csv", std::ios::binary);
    const Read read = ReadTable({std::istreambuf_iterator<char>(in), {}});
    EXPECT_EQ(read.errors, "");
    ASSERT_EQ(read.records.size(), 4u);
    EXPECT_EQ(read.records[1].PictureFile, "sitovy-graf.png");
    EXPECT_NE(read.records[2].Explanation.find(";\nuvozovky se píší \"takto\"."),
              std::string::npos);
    EXPECT_EQ(read.records[3].Area, 0);
}

// 10000 empty records end at row 10001, which is one past the limit.
TEST(CsvRecords, APackageHoldsAtMost9999Records) {
    std::string table = Header;
    for (int r = 0; r < 10000; ++r) {
        table += "0,,,,,,,,,,,\n";
    }
    EXPECT_NE(ReadTable(table).errors.find("row 10001: a package holds at most 9999 records"),
              std::string::npos);
    // Each row "0,,,,,,,,,,,\n" is 13 bytes: one digit, eleven commas and a line end. Dropping 13
    // bytes leaves 9999 rows, which read without error.
    table.resize(table.size() - 13);
    EXPECT_EQ(ReadTable(table).errors, "");
}

// A table is read in one encoding, decided from all its bytes: a Czech word in capitals is no
// sign of UTF-8. Bytes that do not fit the table's encoding, or a table that mixes two, once
// built packages of garbled text; now the first cell that differs is named and nothing is read.
TEST(CsvRecords, EncodingsAreReadWholeOrRefusedAtTheCellThatDiffers) {
    const std::string header = Semicolons(Header);
    const std::string utf8Row = "1;Příliš žluťoučký;á;b;c;d;;;;;;\n";
    // The expected question of the Windows-1250 case is written in UTF-8 in the case below.
    const std::string windows1250Row = "1;P\xf8\xedli\x9a;\xe1;b;c;d;;;;;;\n";
    struct Case {
        const char* name;
        std::string table;
        std::string error;    // empty: read
        std::string question; // of the first record, when read
    };
    // A byte-order mark fixes the encoding at UTF-8, and the first cell that breaks it is named.
    // Without a mark the table takes the encoding that most of it has, and the single cell of the
    // other encoding is named with the fault.
    const Case cases[] = {
        {"UTF-8", header + utf8Row + utf8Row, "", "Příliš žluťoučký"},
        {"Windows-1250", header + windows1250Row + windows1250Row, "", "Příliš"},
        {"Windows-1250 in capitals",
         header + "1;P\xd8\xcd\x8aT\xcd \x8eLU\x8dOU\xc8K\xdd;a;b;c;d;;;;;;\n", "",
         "PŘÍŠTÍ ŽLUŤOUČKÝ"},
        {"a byte-order mark before Windows-1250", "\xEF\xBB\xBF" + header + windows1250Row,
         "row 2, column B (question): the table starts with the UTF-8 mark (BOM), but byte 0xf8 "
         "in this cell is not UTF-8; save the table again as CSV UTF-8\n",
         ""},
        {"one Windows-1250 cell in UTF-8",
         header + utf8Row + utf8Row + "1;Otázka;\xe1;b;c;d;;;;;;\n" + utf8Row,
         "row 4, column C (answer1): the cell is not UTF-8 as the rest of the table is (byte "
         "0xe1); the table mixes two encodings, save it whole as CSV UTF-8\n",
         ""},
        {"one UTF-8 cell in Windows-1250",
         header + windows1250Row + windows1250Row + windows1250Row + "1;Q;a;b;c;d;;;;;Příliš;\n",
         "row 5, column K (explanation): the cell is UTF-8, the rest of the table Windows-1250; "
         "the table mixes two encodings, save it whole as CSV UTF-8\n",
         ""},
    };
    for (const Case& c : cases) {
        const Read read = ReadTable(c.table);
        EXPECT_EQ(read.errors, c.error) << c.name;
        if (c.error.empty()) {
            ASSERT_FALSE(read.records.empty()) << c.name;
            EXPECT_EQ(read.records[0].Question, c.question) << c.name;
        }
    }
}

// Every Czech letter, small and capital, in each encoding, alone in a table of the other: the
// cell is refused, never read as mojibake; in a table of its own encoding it reads back.
TEST(CsvRecords, EveryCzechLetterIsToldInEitherEncodingAndInTheOther) {
    // A Czech letter in UTF-8 and in Windows-1250. The pairs are the test's own data.
    struct Letter {
        const char* utf8;
        const char* windows1250;
    };
    const Letter letters[] = {
        {"á", "\xe1"}, {"č", "\xe8"}, {"ď", "\xef"}, {"é", "\xe9"}, {"ě", "\xec"}, {"í", "\xed"},
        {"ň", "\xf2"}, {"ó", "\xf3"}, {"ř", "\xf8"}, {"š", "\x9a"}, {"ť", "\x9d"}, {"ú", "\xfa"},
        {"ů", "\xf9"}, {"ý", "\xfd"}, {"ž", "\x9e"}, {"Á", "\xc1"}, {"Č", "\xc8"}, {"Ď", "\xcf"},
        {"É", "\xc9"}, {"Ě", "\xcc"}, {"Í", "\xcd"}, {"Ň", "\xd2"}, {"Ó", "\xd3"}, {"Ř", "\xd8"},
        {"Š", "\x8a"}, {"Ť", "\x8d"}, {"Ú", "\xda"}, {"Ů", "\xd9"}, {"Ý", "\xdd"}, {"Ž", "\x8e"},
    };
    const std::string header = Semicolons(Header);
    const std::string utf8Rows =
        "1;Příliš žluťoučký;á;b;c;d;;;;;;\n1;Úpěl ďábelské ódy;a;b;c;d;;;;;;\n";
    const std::string windows1250Rows = "1;P\xf8\xedli\x9a;\xe1;b;c;d;;;;;;\n1;\xdap\xecl \xef\xe1"
                                        "belsk\xe9;a;b;c;d;;;;;;\n";
    // Puts the letter between two x's in the explanation, column K, of row 4, after the header and
    // two rows of the table's own encoding.
    const auto lastRow = [](const std::string& letter) {
        return "1;Q;a;b;c;d;;;;;x" + letter + "x;\n";
    };
    for (const Letter& l : letters) {
        std::ostringstream byte;
        // The first byte of the Windows-1250 form, masked to 0 to 255 because char may be signed,
        // is printed in lower-case hex without padding.
        byte << std::hex << (static_cast<unsigned>(l.windows1250[0]) & 0xFFu);
        const struct {
            const char* name;
            std::string table;
            std::string error; // empty: read as the letter
        } cases[] = {
            {"UTF-8", header + utf8Rows + lastRow(l.utf8), ""},
            {"Windows-1250", header + windows1250Rows + lastRow(l.windows1250), ""},
            {"UTF-8 in Windows-1250", header + windows1250Rows + lastRow(l.utf8),
             "row 4, column K (explanation): the cell is UTF-8, the rest of the table "
             "Windows-1250; the table mixes two encodings, save it whole as CSV UTF-8\n"},
            {"Windows-1250 in UTF-8", header + utf8Rows + lastRow(l.windows1250),
             "row 4, column K (explanation): the cell is not UTF-8 as the rest of the table is "
             "(byte 0x" +
                 byte.str() +
                 "); the table mixes two encodings, save it whole as CSV "
                 "UTF-8\n"},
        };
        for (const auto& c : cases) {
            const Read read = ReadTable(c.table);
            EXPECT_EQ(read.errors, c.error) << l.utf8 << ", " << c.name;
            // The text is compared only when all three records were read.
            if (c.error.empty() && read.records.size() == 3) {
                EXPECT_EQ(read.records[2].Explanation, std::string("x") + l.utf8 + "x")
                    << l.utf8 << ", " << c.name;
            }
        }
    }
}

// The typographic quotes of a Czech text tell UTF-8 as its letters do.
TEST(CsvRecords, CzechQuotesInUtf8AreToldInAWindows1250Table) {
    // Typographic quotes in UTF-8 set in a Windows-1250 table are refused just as a Czech letter
    // would be.
    const Read read = ReadTable(Semicolons(Header) + "1;P\xf8\xedli\x9a;\xe1;b;c;d;;;;;;\n" +
                                "1;Q;a;b;c;d;;;;;„x“;\n");
    EXPECT_EQ(read.errors, "row 3, column K (explanation): the cell is UTF-8, the rest of the "
                           "table Windows-1250; the table mixes two encodings, save it whole as "
                           "CSV UTF-8\n");
}

// Letters of both encodings in even numbers: the table is UTF-8 and the other cell is refused;
// one letter more of Windows-1250 turns it round.
TEST(CsvRecords, AsManyLettersOfEachEncodingMakeAUtf8Table) {
    const std::string header = Semicolons(Header);
    // One letter in UTF-8 and one in Windows-1250 make a tie, which goes to UTF-8, so the
    // Windows-1250 cell is the one refused.
    const Read even = ReadTable(header + "1;Q;xřx;x\xf8x;c;d;;;;;;\n");
    EXPECT_EQ(even.errors, "row 2, column D (answer2): the cell is not UTF-8 as the rest of the "
                           "table is (byte 0xf8); the table mixes two encodings, save it whole "
                           "as CSV UTF-8\n");
    // A second Windows-1250 letter makes two against one, so the table is Windows-1250 and the
    // UTF-8 cell in column C is named.
    const Read more1250 = ReadTable(header + "1;Q;xřx;x\xf8x;x\xe1x;d;;;;;;\n");
    EXPECT_EQ(more1250.errors, "row 2, column C (answer1): the cell is UTF-8, the rest of the "
                               "table Windows-1250; the table mixes two encodings, save it whole "
                               "as CSV UTF-8\n");
}

// ISO-8859-2 read as Windows-1250 turns š ť Š Ž ž into ą » © ® ľ without a word.
TEST(CsvRecords, Iso88592ReadAsWindows1250IsAWarning) {
    const std::string header = Semicolons(Header);
    // "Šťastný žák" in ISO-8859-2.
    const Read iso = ReadTable(header + "1;Q;a;b;c;d;;;;;;\n1;\xa9\xbb"
                                        "astn\xfd \xbe\xe1k;a;b;c;d;;;;;;\n");
    // These bytes read as Windows-1250 without an error; only a warning names the cell.
    EXPECT_EQ(iso.errors, "");
    EXPECT_EQ(iso.warnings, "row 3, column B (question): \"©\" hardly ever stands in a Czech table "
                            "in Windows-1250: the table is most likely ISO-8859-2, where these "
                            "bytes are š, ť, Š, Ž and ž; save it as CSV UTF-8\n");
    // Windows-1250's own š and ž: the © is meant.
    const Read windows1250 = ReadTable(header + "1;\xa9 \x9a\x9e;a;b;c;d;;;;;;\n");
    // With no sign of ISO-8859-2 around it, the same byte reads as Windows-1250 and draws no
    // warning.
    EXPECT_EQ(windows1250.warnings, "");
    EXPECT_EQ(windows1250.records.at(0).Question, "© šž");
}

// A question needs its text and four answers; a NUL byte hides the rest of a text from every
// editor. Both once went into the package.
TEST(CsvRecords, EmptyTextsAndNulBytesAreRefusedWithTheirPlace) {
    // Each case is given with its complete error text. A question of spaces only counts as empty,
    // and each of the four empty answers is named in its own line.
    const std::pair<std::string, std::string> cases[] = {
        {Header + "1,,a,b,c,d,,,,,,\n", "row 2, column B (question): the question is empty\n"},
        {Header + "1,\"  \",a,b,c,d,,,,,,\n",
         "row 2, column B (question): the question is empty\n"},
        {Header + "1,Q,a,b,,d,,,,,,\n",
         "row 2, column E (answer3): the answer is empty; a question needs all four answers\n"},
        {Header + "1,Q,,,,,r,,,,E,\n",
         "row 2, column C (answer1): the answer is empty; a question needs all four answers\n"
         "row 2, column D (answer2): the answer is empty; a question needs all four answers\n"
         "row 2, column E (answer3): the answer is empty; a question needs all four answers\n"
         "row 2, column F (answer4): the answer is empty; a question needs all four answers\n"},
        {Header + "1,Q,a,b,c,d,,,,,E" + std::string(1, '\0') + "x,\n",
         "row 2, column K (explanation): holds a NUL byte (\\0), which has no place in a text\n"},
    };
    for (const auto& [table, errors] : cases) {
        EXPECT_EQ(ReadTable(table).errors, errors);
    }
    // Empty reasons are allowed, unlike empty answers.
    EXPECT_EQ(ReadTable(Header + "1,Q,a,b,c,d,,,,,,\n").errors, "") << "reasons may be empty";
}

// Rows as the spreadsheet counts them: a blank line is a row, a line break inside a quoted cell
// is not. Problems after a blank line named the row above.
TEST(CsvRecords, RowsAreCountedAsTheSpreadsheetShowsThem) {
    // The header is row 1, data row 2, a blank line row 3, the two-line quoted cell a single row
    // 4, and the area 12 row 5.
    const Read lf = ReadTable(Header + "1,Q,a,b,c,d,,,,,,\n\n1,\"two\nlines\",a,b,c,d,,,,,,\n" +
                              "12,Q,a,b,c,d,,,,,,\n");
    EXPECT_EQ(lf.rows, (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(lf.errors, "row 5, column A (area): must be a whole number from 0 to 10 (0: an "
                         "empty record)\n");
    // The header is row 1, blank rows 2 and 3, data row 4, blank row 5 and data row 6.
    const Read crlf =
        ReadTable(Semicolons(Header) + "\r\n\r\n1;Q;a;b;c;d;;;;;;\r\n\r\n1;Q;a;b;c;d;;;;;;\r\n");
    EXPECT_EQ(crlf.rows, (std::vector<int>{4, 6}));
    // A row of empty cells counts as the blank line it stands for.
    const Read cells = ReadTable(Semicolons(Header) + ";;;;;;;;;;;\r\n1;Q;a;b;c;d;;;;;;\r\n" +
                                 ";;;;;;;;;;;\r\nx;Q;a;b;c;d;;;;;;\r\n");
    EXPECT_EQ(cells.rows, (std::vector<int>{3, 5}));
    EXPECT_EQ(cells.errors, "row 5, column A (area): must be a whole number from 0 to 10 (0: "
                            "an empty record)\n");
}

// UTF-16 ("Unicode text"), tabs between cells and rows split by the other separator once gave
// a message cut at a NUL byte or dozens of "has 1 cells" lines.
TEST(CsvRecords, WhatIsNoCsvTableIsNamedWithWhatToDo) {
    // For ASCII text, a NUL after each byte gives UTF-16 in little-endian order without a mark.
    const auto utf16 = [](const std::string& text) {
        std::string wide;
        for (const char c : text) {
            wide += c;
            wide += '\0';
        }
        return wide;
    };
    std::string tabs = Header + "1,Q,a,b,c,d,,,,,,\n";
    for (char& c : tabs) {
        c = c == ',' ? '\t' : c;
    }
    // The first case starts with the little-endian UTF-16 mark and expects the whole message; the
    // second, without a mark, is matched by its start.
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF\xFE" + utf16(Header), "the table is saved as UTF-16 (\"Unicode text\"), not as "
                                     "CSV; save it as CSV UTF-8\n"},
        {utf16(Header), "the table is saved as UTF-16"},
        {tabs, "the cells of the table are separated by tabs, not by semicolons or commas; save "
               "it as CSV UTF-8\n"},
        {Semicolons(Header) + "1;Q;a;b;c;d;;;;;;\n1,Q,a,b,c,d,,,,,,\n",
         "row 3: the cells of this row are not separated as those of the first row (\";\"); "
         "save the table again as CSV UTF-8\n"},
        {Semicolons(Header) + "1;Q;a;b;c;d;;;;;;\n1,\"Q\",\"a\",\"b\",c,d,,,,,,\n",
         "row 3: the cells of this row are not separated as those of the first row (\";\"); "
         "save the table again as CSV UTF-8\n"},
        {Header + "1,Q,a,b,c,d,,,,,,\n\"1\";\"Q\";a;b;c;d;;;;;;\n",
         "row 3: the cells of this row are not separated as those of the first row (\",\"); "
         "save the table again as CSV UTF-8\n"},
    };
    for (const auto& [table, message] : cases) {
        EXPECT_TRUE(Has(ReadTable(table).errors, message)) << ReadTable(table).errors;
    }
}

// A table saved as "Unicode text", with or without its mark, in either byte order, also when
// Czech letters leave fewer NULs than English ones; NUL bytes in a quarter of the start or more.
TEST(CsvRecords, Utf16IsToldByItsMarkOrAQuarterOfNulBytes) {
    // Writes each UTF-16 code unit of the text as two bytes in the chosen order.
    const auto utf16 = [](const QString& text, bool bigEndian) {
        std::string bytes;
        for (const QChar c : text) {
            const char low = static_cast<char>(c.unicode() & 0xFF);
            const char high = static_cast<char>(c.unicode() >> 8);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    const QString czech = "Příliš žluťoučký kůň úpěl ďábelské ódy; ŘEŽ ČÁŠ ĎŤŇ ŮĚ";
    const std::string nuls(1000, '\0');
    const struct {
        const char* name;
        std::string bytes;
        bool utf16;
    } cases[] = {
        // Letters without a NUL byte: the mark alone tells.
        {"little-endian mark", "\xFF\xFE" + utf16("řčšžťďňěů", false), true},
        {"big-endian mark", "\xFE\xFF" + utf16("řčšžťďňěů", true), true},
        {"Czech, little-endian", utf16(czech, false), true},
        {"Czech, big-endian", utf16(czech, true), true},
        {"a quarter NUL", std::string("abc\0def\0", 8), true},
        {"less than a quarter NUL", std::string("abc\0defg\0", 9), false},
        {"NULs after the start", std::string(512, 'a') + nuls, false},
        {"UTF-8", czech.toStdString(), false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LooksLikeUtf16(c.bytes), c.utf16) << c.name;
    }
}

// A stray space in M1 or an empty column before a note refused the table with `"" is not a
// column`. Columns without a name are skipped while they hold nothing; a column whose name
// starts with # holds notes.
TEST(CsvRecords, EmptyHeaderCellsAndNotesBesideTheColumns) {
    // The header without its line end, so that the cases can add columns after picture.
    const std::string header = "area,question,answer1,answer2,answer3,answer4,reason1,reason2,"
                               "reason3,reason4,explanation,picture";
    const std::string row = "1,Q,a,b,c,d,,,,,,";
    // In order: a space in column M; an empty column before a note column starting with #; an
    // empty column between area and question; a named column that is not a note; and an unnamed
    // column that holds a value.
    const std::pair<std::string, std::string> cases[] = {
        {header + ", ,\n" + row + ",,\n", ""},
        {header + ",,#Oblasti: 1 = kapitoly 1-3\n" + row + ",,\n" + row + ",,pozn.\n", ""},
        {"area,,question,answer1,answer2,answer3,answer4,reason1,reason2,reason3,reason4,"
         "explanation,picture\n1,,Q,a,b,c,d,,,,,,\n",
         ""},
        {header + ",,,poznámka\n" + row + "\n",
         "row 1, column O: \"poznámka\" is not a column; the columns are area"},
        {header + ",\n" + row + ",,x\n" + row + "\n",
         "row 2, column N: the cell holds something, but its column N has no name in the first "
         "row; name the column (notes with a name that starts with #) or clear the cell\n"},
    };
    for (const auto& [table, message] : cases) {
        const Read read = ReadTable(table);
        if (message.empty()) {
            EXPECT_EQ(read.errors, "") << table;
            EXPECT_FALSE(read.records.empty()) << table;
        } else {
            EXPECT_TRUE(Has(read.errors, message)) << read.errors;
        }
    }
}

// Hostile tables within the size limit took minutes, gigabytes and a million lines: reading
// stops at the record limit, and a fault repeated is told ten times and counted.
TEST(CsvRecords, HostileTablesStopAtTheLimitsWithFewLines) {
    // The header plus 100000 columns named "x", starting in column M, the 13th.
    std::string manyColumns = Header.substr(0, Header.size() - 1);
    for (int c = 0; c < 100000; ++c) {
        manyColumns += ",x";
    }
    const Read columns = ReadTable(manyColumns + "\n");
    EXPECT_TRUE(Has(columns.errors, "row 1, column M: \"x\" is not a column")) << columns.errors;
    EXPECT_TRUE(Has(columns.errors, "row 1, column V: \"x\" is not a column"));
    // Only the first ten such errors are written, columns M to V (13 to 22); the other 100000 − 10
    // = 99990 are counted in a single closing line.
    EXPECT_TRUE(columns.errors.ends_with("\n… and 99990 more of this kind\n"));
    // Ten errors and the count make 11 lines.
    EXPECT_EQ(std::count(columns.errors.begin(), columns.errors.end(), '\n'), 11);

    // 50000 valid rows: reading stops at row 10001 with a single error and keeps the first 9999
    // records.
    std::string manyRows = Header;
    for (int r = 0; r < 50000; ++r) {
        manyRows += "1,Q,a,b,c,d,,,,,,\n";
    }
    const Read rows = ReadTable(manyRows);
    EXPECT_EQ(rows.errors, "row 10001: a package holds at most 9999 records\n");
    EXPECT_EQ(rows.records.size(), 9999u);

    // After the twelve cells come a million more separators and then a value, in a column whose
    // letter name runs past Z.
    const Read longRow =
        ReadTable(Header + "1,Q,a,b,c,d,,,,,," + std::string(1000000, ',') + "x\n");
    EXPECT_EQ(longRow.errors, "row 2, column BDWGZ: the cell holds something, but its column "
                              "BDWGZ has no name in the first row; name the column (notes with a "
                              "name that starts with #) or clear the cell\n");
    EXPECT_EQ(longRow.records.size(), 1u) << "empty cells behind the columns are no fault";
}

// The apostrophe that keeps a text from being run as a formula is dropped; other apostrophes
// are text.
TEST(CsvRecords, TheFormulaGuardIsDroppedAndOnlyIt) {
    // A leading apostrophe is dropped before =, +, - or @, and before a second apostrophe. It is
    // kept before other text and when it stands alone.
    const std::pair<std::string, std::string> cases[] = {
        {"'=1+1", "=1+1"}, {"'+420", "+420"}, {"'-5 %", "-5 %"}, {"'@home", "@home"},
        {"''=x", "'=x"},   {"''", "'"},       {"'tis", "'tis"},  {"'", "'"},
    };
    for (const auto& [cell, text] : cases) {
        // The cell is quoted, so that the apostrophe and the sign after it reach the reader as
        // they are.
        const Read read = ReadTable(Header + "1,\"" + cell + "\",a,b,c,d,,,,,,\n");
        ASSERT_EQ(read.records.size(), 1u) << read.errors;
        EXPECT_EQ(read.records[0].Question, text) << cell;
    }
}

} // namespace
