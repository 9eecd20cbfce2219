/*
 * Reads back what the window's exports wrote. ParseCsv feeds the bytes to libcsv, whose two
 * callbacks build records in a CsvState. ReadXlsx takes parts out of the zip with XlsxPart, which
 * runs the external unzip program, and walks their XML. It reads the shared-string table first,
 * then the sheet names from the workbook, then each sheet's cells, and it takes the N-th sheet of
 * the workbook to be stored as sheetN.xml.
 */
#include "spreadsheet.h"

#include <QProcess>
#include <QXmlStreamReader>

#include <csv.h>

#include <stdexcept>

namespace vysledky {

namespace {

// Parser output: current holds the fields of the record in progress, and records holds the
// finished ones.
struct CsvState {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> current;
};

// libcsv hands over a pointer and a length, so exactly length bytes are copied and no terminator
// is needed.
void onField(void* field, size_t length, void* data) {
    static_cast<CsvState*>(data)->current.emplace_back(static_cast<const char*>(field), length);
}

// The pending fields move into records; clear() after the move leaves current empty for the next
// record.
void onRecord(int, void* data) {
    auto* state = static_cast<CsvState*>(data);
    state->records.push_back(std::move(state->current));
    state->current.clear();
}

// Each <t> element is pushed in document order, so cells with t="s" can look up their text by
// index.
std::vector<QString> sharedStrings(const QString& path) {
    std::vector<QString> strings;
    QXmlStreamReader xml(XlsxPart(path, "xl/sharedStrings.xml"));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"t") {
            strings.push_back(xml.readElementText());
        }
    }
    return strings;
}

} // namespace

QByteArray XlsxPart(const QString& archive, const QString& member) {
    QProcess unzip;
    // With -p, unzip writes the member to standard output without extracting any files. A missing
    // archive or member gives a non-zero exit code.
    unzip.start("unzip", {"-p", archive, member});
    // The process gets at most 20 seconds; a timeout throws just as a failed exit does.
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0) {
        throw std::runtime_error("unzip failed for " + member.toStdString());
    }
    return unzip.readAllStandardOutput();
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& bytes) {
    csv_parser parser;
    // The strict flags reject malformed quoting, including an unterminated quoted field at the end
    // of the input.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL);
    CsvState state;
    const std::size_t parsed =
        csv_parse(&parser, bytes.data(), bytes.size(), onField, onRecord, &state);
    // Both steps must succeed: csv_parse returns fewer bytes than given when it stops on an error,
    // and csv_fini flushes a last record that has no trailing newline.
    const bool ok = parsed == bytes.size() && csv_fini(&parser, onField, onRecord, &state) == 0;
    // The parser is freed before the throw, so it is released on both paths.
    csv_free(&parser);
    if (!ok) {
        throw std::runtime_error("not RFC 4180 CSV");
    }
    return state.records;
}

std::vector<Sheet> ReadXlsx(const QString& path, QString* styles) {
    if (styles) {
        *styles = QString::fromUtf8(XlsxPart(path, "xl/styles.xml"));
    }
    const std::vector<QString> strings = sharedStrings(path);
    std::vector<Sheet> sheets;
    QXmlStreamReader book(XlsxPart(path, "xl/workbook.xml"));
    while (!book.atEnd()) {
        if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet") {
            sheets.push_back({book.attributes().value("name").toString(), {}, {}});
        }
    }
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Sheet i of the workbook is read from sheet(i+1).xml.
        QXmlStreamReader xml(XlsxPart(path, QString("xl/worksheets/sheet%1.xml").arg(i + 1)));
        QString reference;
        SheetCell cell;
        bool shared = false;
        while (!xml.atEnd()) {
            xml.readNext();
            // Each <c> starts a fresh cell. Its reference comes from r, it counts as a number
            // unless t="s", and its style comes from s (toInt gives 0 when s is absent).
            if (xml.isStartElement() && xml.name() == u"c") {
                reference = xml.attributes().value("r").toString();
                shared = xml.attributes().value("t") == u"s";
                cell = {!shared, {}, xml.attributes().value("s").toInt()};
            } else if (xml.isStartElement() && xml.name() == u"v") {
                const QString value = xml.readElementText();
                // A shared cell's value is an index into strings, and at() throws on an index past
                // the table. A cell without a <v> is never stored.
                cell.value = shared ? strings.at(value.toULongLong()) : value;
                sheets[i].cells[reference] = cell;
            } else if (xml.isStartElement() && xml.name() == u"autoFilter") {
                sheets[i].autoFilter = xml.attributes().value("ref").toString();
            }
        }
    }
    return sheets;
}

} // namespace vysledky
