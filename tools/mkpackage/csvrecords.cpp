/*
 * Reads a spreadsheet's CSV table into bank records and reports each problem at the row and column
 * a spreadsheet would show. ReadCsvRecords rejects UTF-16 and tab-separated text, strips a UTF-8
 * byte-order mark and picks the separator from the header line. It then feeds the text to libcsv
 * in chunks. libcsv calls back into TableReader cell by cell and row by row. TableReader maps
 * header names to fields, builds one record per data row and can stop the parse early. Once the
 * parser ends, ReadCsvRecords turns a libcsv failure into a message about quoting or separators.
 */
#include "csvrecords.h"

#include "bank.h"
#include "tableencoding.h"
#include "texts.h"

#include <csv.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace mkpackage {

namespace {

// The text goes to libcsv in slices of this size, so a reader that has stopped ends the loop after
// at most one more slice.
constexpr std::size_t ChunkBytes = 64 * 1024;
// The UTF-8 byte-order mark; it is cut off before parsing, and CellDecoder is told it was there.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The separators a cell may be split by; every one but the header's is counted per row to explain
// rows that are too short or badly quoted.
constexpr char OtherSeparators[] = {';', ',', '\t'};

// Columns of the header that are no field.
constexpr std::int8_t Unnamed = -1;
// Values of fields_ below zero; zero and above are indexes into CsvColumns.
constexpr std::int8_t Note = -2;

// True for empty text too, and for spaces and the ASCII controls tab through carriage return (9 to
// 13).
bool blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Strips the same whitespace as blank from both ends.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.substr(0, 1))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.substr(text.size() - 1))) {
        text.remove_suffix(1);
    }
    return text;
}

// The cells of the header row are split by its most frequent separator: the Czech
// spreadsheet default is the semicolon.
unsigned char separatorOf(std::string_view text) {
    // Without a line feed the whole text is the header. Tab wins only with strictly more than both
    // others, and a tie between ';' and ',' gives ','.
    const std::string_view header = text.substr(0, text.find('\n'));
    const auto count = [&](char c) { return std::count(header.begin(), header.end(), c); };
    if (count('\t') > std::max(count(';'), count(','))) {
        return '\t';
    }
    return count(';') > count(',') ? ';' : ',';
}

// One or two ASCII digits after trimming, at most 10: " 07 " gives 7, while "11", "1.0" and ""
// give nothing.
std::optional<int> areaOf(std::string_view cell) {
    const std::string_view digits = trimmed(cell);
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int area =
        digits.size() == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + digits[1] - '0';
    return area <= 10 ? std::optional(area) : std::nullopt;
}

// Takes back the apostrophe WriteCsvRecords puts before a text a spreadsheet could run.
void dropFormulaGuard(std::string& text) {
    // Needs a second character, so "'=A1" becomes "=A1" and "''x" becomes "'x", while "'abc" and a
    // lone "'" stay as they are.
    if (text.size() >= 2 && text[0] == '\'' &&
        std::string_view("=+-@\t\r'").find(text[1]) != std::string_view::npos) {
        text.erase(0, 1);
    }
}

// The separator inside Czech quotation marks, filled into otherSeparatorsText's %1.
QString quotedSeparator(unsigned char separator) {
    return mkpackage::Texts::tr("„%1“").arg(QChar(separator));
}

// Said with the header's separator.
QString otherSeparatorsText() {
    return mkpackage::Texts::tr("buňky tohoto řádku nejsou oddělené jako v prvním řádku (%1); "
                                "uložte tabulku znovu jako CSV UTF-8");
}

// Quoted cells split by another separator than the header's: the quotes open after it.
bool quotedByOtherSeparator(std::string_view line, unsigned char separator) {
    // With ';' as separator, the line a,"b,c" holds ,", so it counts as quoted by commas.
    return std::any_of(std::begin(OtherSeparators), std::end(OtherSeparators), [&](char other) {
        return static_cast<unsigned char>(other) != separator &&
               (line.find(std::string{other, '"'}) != std::string_view::npos ||
                line.find(std::string{'"', other}) != std::string_view::npos);
    });
}

// Turns the cells libcsv finds into records as they come, so that memory stays near the size
// of the table and reading stops at the first limit it passes.
class TableReader {
  public:
    // errorsBefore_ lets endHeader count only the errors the header itself caused.
    TableReader(CellDecoder& decoder, unsigned char separator, BankProblems& problems)
        : decoder_(decoder), separator_(separator), problems_(problems),
          errorsBefore_(problems.errorCount()) {}

    // libcsv's cell callback; a null data pointer is read as an empty cell.
    static void onCell(void* data, std::size_t size, void* reader) {
        static_cast<TableReader*>(reader)->cell(
            std::string_view(static_cast<const char*>(data), data ? size : 0));
    }
    // libcsv's row callback; `end` is the character libcsv reports as ending the row.
    static void onRowEnd(int end, void* reader) { static_cast<TableReader*>(reader)->rowEnd(end); }

    bool stopped() const { return stopped_; }
    int row() const { return row_; }
    std::size_t column() const { return column_; }
    // False until a row with at least one cell has ended as the header.
    bool headerRead() const { return !header_; }

    // Moves the records and their row numbers out, so it is meant for one call after parsing.
    Records records() {
        return {std::move(records_),
                RecordPlaces::InTable(problems_.file(), std::move(rows_), columns_)};
    }

  private:
    // column_ advances even for ignored cells, so column letters and the row length keep counting
    // every cell.
    void cell(std::string_view bytes) {
        if (stopped_) {
            return;
        }
        const std::size_t column = column_++;
        // Cells of the header are counted too; rowEnd resets the count for each row.
        for (const char other : OtherSeparators) {
            if (static_cast<unsigned char>(other) != separator_) {
                otherSeparators_ +=
                    static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), other));
            }
        }
        if (header_) {
            headerCell(column, bytes);
        } else {
            dataCell(column, bytes);
        }
    }

    // With CSV_REPALL_NL every newline character ends a row. An empty line still advances row_, so
    // numbers keep matching the spreadsheet.
    void rowEnd(int end) {
        // The line feed of a CR LF ends no row of its own.
        const bool lineFeedOfCrLf = end == '\n' && lastEnd_ == '\r' && column_ == 0;
        lastEnd_ = end;
        if (stopped_ || lineFeedOfCrLf) {
            return;
        }
        // A row without cells (an empty line) neither ends the header nor adds a record.
        if (column_ > 0) {
            if (header_) {
                endHeader();
            } else {
                endDataRow();
            }
        }
        ++row_;
        column_ = 0;
        otherSeparators_ = 0;
        record_ = formats::DataRecord{};
        rowBlank_ = true;
        area_.clear();
        // endDataRow compares against this to tell whether this row's own cells failed.
        rowErrorsBefore_ = problems_.errorCount();
    }

    // Names are matched case-insensitively after trimming: " Question " matches "question".
    void headerCell(std::size_t column, std::string_view bytes) {
        const Place place([this, column] { return CellPlace(row_, column); });
        const std::string name = QString::fromStdString(decoder_.decode(bytes, place, problems_))
                                     .trimmed()
                                     .toLower()
                                     .toStdString();
        if (name.empty()) {
            return; // a column without a name is one only where it holds something
        }
        // Columns arrive in order, so this only grows; an unnamed column past the last named one
        // stays outside fields_ and dataCell treats it as Unnamed.
        fields_.resize(column + 1, Unnamed);
        const auto found = std::find(CsvColumns.begin(), CsvColumns.end(), name);
        const auto field = static_cast<std::size_t>(found - CsvColumns.begin());
        // A name starting with # is a note even if the same name without # would be a column.
        if (name.starts_with('#')) {
            fields_[column] = Note;
        } else if (found == CsvColumns.end()) {
            problems_.error(
                place,
                mkpackage::Texts::tr("„%1“ není jméno sloupce; sloupce jsou area, question, "
                                     "answer1 až answer4, reason1 až reason4, explanation a "
                                     "picture, poznámky mají jméno začínající znakem #"),
                {name});
        } else if (seen_[field]) {
            problems_.error(place, mkpackage::Texts::tr("sloupec „%1“ je tu podruhé"), {name});
        } else {
            seen_[field] = true;
            columns_[field] = column;
            fields_[column] = static_cast<std::int8_t>(field);
        }
    }

    // Ends the header at the end of its first row that has cells.
    void endHeader() {
        header_ = false;
        for (std::size_t field = 0; field < CsvColumns.size(); ++field) {
            if (!seen_[field]) {
                problems_.error(RowPlace(row_), mkpackage::Texts::tr("chybí sloupec „%1“"),
                                {CsvColumns[field]});
            }
        }
        // Rows cannot be read without their columns.
        stopped_ = problems_.errorCount() > errorsBefore_;
        // The row length a data row needs: with the last named column at index 10, 11 cells are
        // needed.
        cellsNeeded_ = 1 + *std::max_element(columns_.begin(), columns_.end());
    }

    // Note cells are dropped unread, and an unnamed cell is only checked for content.
    void dataCell(std::size_t column, std::string_view bytes) {
        const std::int8_t field = column < fields_.size() ? fields_[column] : Unnamed;
        if (field == Note) {
            return;
        }
        if (field == Unnamed) {
            if (!blank(bytes)) {
                problems_.error(
                    Place([this, column] { return CellPlace(row_, column); }),
                    mkpackage::Texts::tr("buňka něco obsahuje, ale její sloupec %1 nemá v "
                                         "prvním řádku jméno; sloupec pojmenujte (poznámky "
                                         "jménem začínajícím znakem #), nebo buňku vymažte"),
                    {ColumnLetter(column)});
            }
            return;
        }
        // A row counts as blank only if every cell of a named field is blank; notes and unnamed
        // cells do not count.
        rowBlank_ = rowBlank_ && blank(bytes);
        if (field == static_cast<std::int8_t>(AreaField)) {
            // Kept raw and parsed in endDataRow, which also reports a bad area.
            area_ = bytes;
            return;
        }
        const auto index = static_cast<std::size_t>(field);
        const Place place([this, index] { return cellPlace(index); });
        std::string text = decoder_.decode(bytes, place, problems_);
        // The limit is checked on the decoded text before the apostrophe is dropped. A field that
        // is too long stays empty.
        if (text.size() > 0xFFFF) {
            problems_.error(place, mkpackage::Texts::tr("má %1 bajtů; vejde se nejvýše %2"),
                            {text.size(), 0xFFFF});
            return;
        }
        std::string& target = FieldText(record_, index);
        target = std::move(text);
        dropFormulaGuard(target);
    }

    void endDataRow() {
        // A row of empty cells is what a spreadsheet saves of an empty row: a blank line.
        if (rowBlank_) {
            return;
        }
        // A short row gets only its length error. Its cells are dropped, but the placeholder keeps
        // record numbering in step with the rows.
        if (column_ < cellsNeeded_) {
            rowTooShort();
            // Still a question for the checks of the forms, as a row with a bad area is.
            record_ = formats::DataRecord{};
            record_.Area = 1;
            add(std::move(record_), row_);
            return;
        }
        const auto area = areaOf(area_);
        if (!area) {
            areaError(row_);
        }
        // A bad area is reported and the record goes on as area 1.
        record_.Area = static_cast<std::uint8_t>(area.value_or(1));
        // Only the first field with text is reported. The record is then cleared, so it is added
        // as an empty record either way.
        if (record_.Area == 0) {
            for (std::size_t field = QuestionField; field < CsvColumns.size(); ++field) {
                if (!FieldText(record_, field).empty()) {
                    problems_.error(
                        cellPlace(field),
                        mkpackage::Texts::tr("prázdný záznam (oblast 0) nemá žádné texty"));
                    break;
                }
            }
            record_ = formats::DataRecord{};
        } else if (problems_.errorCount() == rowErrorsBefore_) {
            // Cells that could not be read are reported already.
            CheckRecordTexts(
                record_, [&](std::size_t field) { return cellPlace(field); }, problems_);
        }
        add(std::move(record_), row_);
    }

    // Names the cell in the current row (row_), so it is only right while that row is being read.
    QString cellPlace(std::size_t field) const {
        return CellPlace(row_, columns_[field], CsvColumns[field]);
    }

    void areaError(int row) {
        problems_.error(CellPlace(row, columns_[AreaField], CsvColumns[AreaField]),
                        mkpackage::Texts::tr("musí být celé číslo od 0 do 10 (0: prázdný záznam)"));
    }

    // With ';' as separator, a header of 11 cells and a row of 3 cells holding 8 or more commas
    // between them, 8 cells are missing. The row is then taken to be split by commas rather than
    // counted short.
    void rowTooShort() {
        const std::size_t missing = cellsNeeded_ - column_;
        if (otherSeparators_ >= missing) {
            problems_.error(RowPlace(row_), otherSeparatorsText(), {quotedSeparator(separator_)});
        } else {
            problems_.error(RowPlace(row_),
                            mkpackage::Texts::tr("počet buněk je %n, záhlaví jich má %1", nullptr,
                                                 static_cast<int>(column_)),
                            {cellsNeeded_});
        }
    }

    // At MaxRecords the record is refused and reading stops, which also keeps syntax errors
    // further on from being reported.
    bool add(formats::DataRecord record, int row) {
        if (records_.size() == MaxRecords) {
            problems_.error(RowPlace(row), mkpackage::Texts::tr("balík pojme nejvýše %1 záznamů"),
                            {MaxRecords});
            stopped_ = true;
            return false;
        }
        records_.push_back(std::move(record));
        rows_.push_back(row);
        return true;
    }

    CellDecoder& decoder_;
    const unsigned char separator_;
    BankProblems& problems_;
    const std::size_t errorsBefore_;
    bool stopped_ = false;
    bool header_ = true;
    int row_ = 1;            // as the spreadsheet counts rows
    // Reset to 0 by rowEnd, and also read by ReadCsvRecords to place a syntax error.
    std::size_t column_ = 0; // cells read of the current row
    int lastEnd_ = 0;        // what ended the row before
    // Count of non-header separators in the current row's cells.
    std::size_t otherSeparators_ = 0;

    std::vector<std::int8_t> fields_; // the field of each column up to the last named one
    // Both are indexed like CsvColumns: whether the header named the field, and in which column.
    std::array<bool, CsvColumns.size()> seen_{};
    std::array<std::size_t, CsvColumns.size()> columns_{};
    std::size_t cellsNeeded_ = 0;

    formats::DataRecord record_;
    // Raw bytes of the current row's area cell.
    std::string area_;
    bool rowBlank_ = true;
    std::size_t rowErrorsBefore_ = 0;

    std::vector<formats::DataRecord> records_;
    // The spreadsheet row of each record, kept parallel to records_.
    std::vector<int> rows_;
};

// The line of the file that holds the byte at `offset`.
std::string_view lineAt(std::string_view text, std::size_t offset) {
    // In "ab\ncd" with offset 4, the line feed before is at 2, so the line runs from 3 to the end:
    // "cd".
    const std::size_t start = offset == 0 ? 0 : text.rfind('\n', offset - 1);
    const std::size_t from = start == std::string_view::npos || offset == 0 ? 0 : start + 1;
    const std::size_t end = text.find('\n', offset);
    return text.substr(from, end == std::string_view::npos ? end : end - from);
}

} // namespace

// Errors before parsing return no records but still carry places for the table's file.
Records ReadCsvRecords(const QByteArray& bytes, BankProblems& problems) {
    std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (LooksLikeUtf16(text)) {
        problems.error(
            "", mkpackage::Texts::tr("tabulka je uložená v UTF-16 („text v Unicode“), ne jako "
                                     "CSV; uložte ji jako CSV UTF-8"));
        return {{}, RecordPlaces::InTable(problems.file(), {}, {})};
    }
    const bool byteOrderMark = text.starts_with(ByteOrderMark);
    if (byteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }
    const unsigned char separator = separatorOf(text);
    // separatorOf never returns anything but ',' or ';' otherwise, so only tab needs rejecting.
    if (separator == '\t') {
        problems.error(
            "", mkpackage::Texts::tr("buňky tabulky jsou oddělené tabulátory, ne středníky ani "
                                     "čárkami; uložte ji jako CSV UTF-8"));
        return {{}, RecordPlaces::InTable(problems.file(), {}, {})};
    }
    // The decoder is given the whole text and whether a byte-order mark preceded it.
    CellDecoder decoder(text, byteOrderMark);
    TableReader reader(decoder, separator, problems);
    csv_parser parser{};
    // Strict mode makes misplaced quotes parse errors. Strict finish makes a quote left open at
    // the end an error. REPALL_NL reports each CR and LF, which rowEnd relies on.
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        throw std::bad_alloc();
    }
    // Frees the parser on every return and on the throws below.
    const std::unique_ptr<csv_parser, void (*)(csv_parser*)> freed(&parser, csv_free);
    csv_set_delim(&parser, separator);
    std::size_t offset = 0;
    while (offset < text.size() && !reader.stopped()) {
        const std::size_t size = std::min(ChunkBytes, text.size() - offset);
        const std::size_t parsed = csv_parse(&parser, text.data() + offset, size,
                                             TableReader::onCell, TableReader::onRowEnd, &reader);
        offset += parsed;
        // libcsv parses less than it was given only on an error, and the parser's error state
        // tells which.
        if (parsed < size) {
            break;
        }
    }
    // A stop by the reader is not a syntax error even though text is left. csv_fini flushes a last
    // row without a line ending, and it is called only when all text was parsed.
    const bool syntaxError = !reader.stopped() && (offset < text.size() ||
                                                   csv_fini(&parser, TableReader::onCell,
                                                            TableReader::onRowEnd, &reader) != 0);
    if (syntaxError) {
        const QString place = CellPlace(reader.row(), reader.column());
        // Everything parsed but csv_fini failed: a quoted cell was still open at the end of the
        // file.
        if (offset == text.size() && csv_error(&parser) == CSV_EPARSE) {
            problems.error(
                place, mkpackage::Texts::tr("buňka v uvozovkách nemá před koncem souboru uzavírací "
                                            "uvozovky"));
        } else if (csv_error(&parser) == CSV_EPARSE &&
                   quotedByOtherSeparator(lineAt(text, offset), separator)) {
            problems.error(RowPlace(reader.row()), otherSeparatorsText(),
                           {quotedSeparator(separator)});
        } else if (csv_error(&parser) == CSV_EPARSE) {
            // The file's line is counted separately because a quoted cell can span lines, so it
            // may differ from the spreadsheet row.
            const auto line =
                1 +
                std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
            problems.error(
                mkpackage::Texts::tr("%1 (%2. řádek souboru)").arg(place).arg(line),
                mkpackage::Texts::tr("uvozovky uvnitř buňky, která jimi nezačíná, nebo text za "
                                     "uzavírací uvozovkou; dejte celou buňku do uvozovek a "
                                     "uvozovky v ní zdvojte"));
        } else {
            // Any libcsv error other than a parse error is treated as running out of memory.
            throw std::bad_alloc();
        }
    }
    // No header error after a syntax error, which already explains why the header is missing.
    if (!reader.headerRead() && !syntaxError) {
        problems.error(RowPlace(1), mkpackage::Texts::tr("chybí první řádek se jmény sloupců"));
    }
    return reader.records();
}

} // namespace mkpackage
