#include "csvrecords.h"

#include "bank.h"

#include <QString>
#include <QStringDecoder>

#include <csv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace mkpackage {

namespace {

using Row = std::vector<std::string>;

// Bytes that Windows-1250 leaves undefined; a file with them is in neither encoding.
bool undefinedInWindows1250(unsigned char byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

int lineAt(const QByteArray& text, qsizetype offset) {
    return static_cast<int>(text.left(offset).count('\n')) + 1;
}

// The text as UTF-8: UTF-8 stays as it is (without its byte-order mark), anything else is read
// as Windows-1250, the encoding Czech spreadsheets save CSV in.
std::optional<QByteArray> asUtf8(const QByteArray& bytes, BankProblems& problems) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        return bytes.mid(3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8(bytes);
    if (!utf8.hasError()) {
        return bytes;
    }
    const auto undefined = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        return undefinedInWindows1250(static_cast<unsigned char>(c));
    });
    if (undefined != bytes.end()) {
        problems.error(QString("line %1").arg(lineAt(bytes, undefined - bytes.begin())),
                       QString("byte 0x%1 is neither UTF-8 nor Windows-1250; save the table as "
                               "CSV in UTF-8")
                           .arg(static_cast<unsigned char>(*undefined), 2, 16, QChar('0')));
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, void (*)(UConverter*)> converter(
        ucnv_open("windows-1250", &status), ucnv_close);
    std::u16string wide(static_cast<std::size_t>(bytes.size()), u'\0');
    const auto length =
        ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()),
                      bytes.constData(), static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) {
        problems.error("", QString("cannot be read as Windows-1250: %1").arg(u_errorName(status)));
        return std::nullopt;
    }
    return QString::fromUtf16(wide.data(), length).toUtf8();
}

// The separator the header row uses: the Czech spreadsheet default is the semicolon.
unsigned char separatorOf(const QByteArray& text) {
    const QByteArray header = text.left(text.indexOf('\n'));
    return header.count(';') > header.count(',') ? ';' : ',';
}

QString columnLetter(std::size_t index) {
    QString letters;
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(static_cast<char16_t>(u'A' + (n - 1) % 26)));
    }
    return letters;
}

struct Cells {
    std::vector<Row> rows;
    Row current;
};

void endCell(void* data, std::size_t length, void* cells) {
    static_cast<Cells*>(cells)->current.emplace_back(static_cast<const char*>(data),
                                                     data ? length : 0);
}

void endRow(int, void* cells) {
    auto* table = static_cast<Cells*>(cells);
    table->rows.push_back(std::move(table->current));
    table->current.clear();
}

// Splits the text into rows of cells; a syntax error is recorded with its row and column and
// ends the table there.
std::vector<Row> splitCells(const QByteArray& text, BankProblems& problems) {
    csv_parser parser{};
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        problems.error("", "the CSV reader cannot start");
        return {};
    }
    csv_set_delim(&parser, separatorOf(text));
    Cells cells;
    const auto size = static_cast<std::size_t>(text.size());
    const std::size_t parsed = csv_parse(&parser, text.constData(), size, endCell, endRow, &cells);
    const bool complete = parsed == size && csv_fini(&parser, endCell, endRow, &cells) == 0 &&
                          csv_error(&parser) == CSV_SUCCESS;
    if (!complete) {
        const QString place = QString("row %1, column %2")
                                  .arg(cells.rows.size() + 1)
                                  .arg(columnLetter(cells.current.size()));
        if (parsed == size && csv_error(&parser) == CSV_EPARSE) {
            problems.error(place, "a quoted cell has no closing quote before the end of the file");
        } else if (csv_error(&parser) == CSV_EPARSE) {
            problems.error(QString("%1 (line %2 of the file)")
                               .arg(place)
                               .arg(lineAt(text, static_cast<qsizetype>(parsed))),
                           "a quote inside a cell that does not start with one, or text after a "
                           "closing quote; quote the whole cell and double the quotes in it");
        } else {
            problems.error(place, csv_strerror(csv_error(&parser)));
        }
    }
    csv_free(&parser);
    return cells.rows; // after an error, the rows before it
}

// For each column of the table, its index in CsvColumns; problems for unknown, doubled or
// missing names.
std::optional<std::vector<std::size_t>> readHeader(const Row& header, BankProblems& problems) {
    std::vector<std::size_t> fields;
    std::array<bool, CsvColumns.size()> seen{};
    bool valid = true;
    for (std::size_t c = 0; c < header.size(); ++c) {
        const QString name = QString::fromStdString(header[c]).trimmed().toLower();
        const auto found = std::find(CsvColumns.begin(), CsvColumns.end(), name);
        const QString place = QString("row 1, column %1").arg(columnLetter(c));
        if (found == CsvColumns.end()) {
            problems.error(place, QString("\"%1\" is not a column; the columns are %2")
                                      .arg(name, "area, question, answer1-4, reason1-4, "
                                                 "explanation, picture"));
            valid = false;
        } else if (seen[static_cast<std::size_t>(found - CsvColumns.begin())]) {
            problems.error(place, QString("column \"%1\" appears twice").arg(name));
            valid = false;
        } else {
            seen[static_cast<std::size_t>(found - CsvColumns.begin())] = true;
            fields.push_back(static_cast<std::size_t>(found - CsvColumns.begin()));
        }
    }
    for (std::size_t f = 0; f < CsvColumns.size(); ++f) {
        if (!seen[f]) {
            problems.error("row 1", QString("column \"%1\" is missing").arg(CsvColumns[f]));
            valid = false;
        }
    }
    return valid ? std::optional(fields) : std::nullopt;
}

bool blank(const Row& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
        return QByteArray::fromStdString(cell).trimmed().isEmpty();
    });
}

std::optional<int> areaOf(const std::string& cell) {
    const QByteArray digits = QByteArray::fromStdString(cell).trimmed();
    bool isNumber =
        digits.size() <= 2 && !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const int area = isNumber ? digits.toInt() : -1;
    return area >= 0 && area <= 10 ? std::optional(area) : std::nullopt;
}

DataRecord readRow(const Row& row, std::size_t rowNumber, const std::vector<std::size_t>& fields,
                   BankProblems& problems) {
    DataRecord record;
    std::array<const std::string*, CsvColumns.size()> cells{};
    std::array<std::size_t, CsvColumns.size()> columnOf{};
    for (std::size_t c = 0; c < fields.size(); ++c) {
        cells[fields[c]] = &row[c];
        columnOf[fields[c]] = c;
    }
    const auto place = [&](std::size_t field) {
        return QString("row %1, column %2 (%3)")
            .arg(rowNumber)
            .arg(columnLetter(columnOf[field]))
            .arg(CsvColumns[field]);
    };
    const auto area = areaOf(*cells[0]);
    if (!area) {
        problems.error(place(0), "must be a whole number from 0 to 10 (0: an empty record)");
    }
    record.Area = static_cast<std::uint8_t>(area.value_or(1));
    std::array<std::string*, CsvColumns.size()> targets = {nullptr,
                                                           &record.Question,
                                                           &record.Answers[0],
                                                           &record.Answers[1],
                                                           &record.Answers[2],
                                                           &record.Answers[3],
                                                           &record.Reasons[0],
                                                           &record.Reasons[1],
                                                           &record.Reasons[2],
                                                           &record.Reasons[3],
                                                           &record.Explanation,
                                                           &record.PictureFile};
    for (std::size_t field = 1; field < CsvColumns.size(); ++field) {
        const std::string& cell = *cells[field];
        if (record.Area == 0 && !cell.empty()) {
            problems.error(place(field), "an empty record (area 0) has no texts");
            break;
        }
        if (cell.size() > 0xFFFF) {
            problems.error(place(field),
                           QString("is %1 bytes long; at most 65535 fit").arg(cell.size()));
        }
        *targets[field] = cell;
    }
    return record;
}

std::vector<DataRecord> readRows(std::vector<Row>& rows, bool wholeTable, BankProblems& problems) {
    if (rows.empty()) {
        if (wholeTable) {
            problems.error("row 1", "the header row is missing");
        }
        return {};
    }
    const auto fields = readHeader(rows[0], problems);
    if (!fields) {
        return {};
    }
    if (rows.size() - 1 > MaxRecords) {
        problems.error(QString("row %1").arg(MaxRecords + 2),
                       QString("a package holds at most %1 records").arg(MaxRecords));
        return {};
    }
    std::vector<DataRecord> records;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        Row& row = rows[r];
        // A spreadsheet may add empty cells behind the last column.
        while (row.size() > fields->size() && row.back().empty()) {
            row.pop_back();
        }
        if (row.size() != fields->size()) {
            problems.error(
                QString("row %1").arg(r + 1),
                QString("has %1 cells; the header has %2").arg(row.size()).arg(fields->size()));
            // Still a question for the checks of the forms, as a row with a bad area is.
            records.emplace_back().Area = 1;
            continue;
        }
        records.push_back(readRow(row, r + 1, *fields, problems));
    }
    return records;
}

} // namespace

std::vector<DataRecord> ReadCsvRecords(const QByteArray& bytes, BankProblems& problems) {
    const auto text = asUtf8(bytes, problems);
    if (!text) {
        return {};
    }
    // A syntax error ends the table; it comes after the problems of the rows before it.
    BankProblems syntax(problems.file());
    std::vector<Row> rows = splitCells(*text, syntax);
    while (!rows.empty() && blank(rows.back())) {
        rows.pop_back();
    }
    const auto records = readRows(rows, !syntax.hasErrors(), problems);
    problems.merge(syntax);
    return records;
}

} // namespace mkpackage
