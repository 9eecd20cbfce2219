/*
 * Writes a package's contents back out, as a JSON bank or as a semicolon table. The JSON is put
 * together by hand, so its layout is fixed (one-space steps of indent, one block per record, one
 * line per form), while each string goes through QJsonDocument for escaping. Each table cell is
 * quoted by csv_write and guarded against formula reading, so that ReadCsvRecords gives back the
 * same texts.
 */
#include "bankwriter.h"

#include "csvrecords.h"
#include "testforms.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <csv.h>

#include <string_view>

namespace mkpackage {

namespace {

QByteArray jsonText(const std::string& text) {
    // The text is wrapped in a one-element array and written compactly; cutting the first and last
    // byte leaves the quoted, escaped string. For example, a"b becomes ["a\"b"], then "a\"b".
    const QByteArray list =
        QJsonDocument(QJsonArray{QString::fromStdString(text)}).toJson(QJsonDocument::Compact);
    return list.mid(1, list.size() - 2);
}

template <typename Number> QByteArray numberList(const Number* values, int count) {
    QByteArray line = "[";
    // Only `count` values are written, whatever the array holds: {3, 1, 2} with count 2 gives "[3,
    // 1]".
    for (int i = 0; i < count; ++i) {
        line += (i ? ", " : "") + QByteArray::number(values[i]);
    }
    return line + "]";
}

QByteArray textList(const std::array<std::string, 4>& texts, const QByteArray& indent) {
    QByteArray lines = "[\n";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each of the four texts goes on its own line one space deeper than `indent`; the closing
        // bracket stands at `indent`.
        lines += indent + " " + jsonText(texts[i]) + (i + 1 < texts.size() ? ",\n" : "\n");
    }
    return lines + indent + "]";
}

QByteArray flagList(std::uint8_t flags) {
    QByteArray line = "[";
    // Set bits are named in FlagNames order, and a set bit with no name there is left out.
    // `line.size() > 1` means something follows "[", so the next name needs a comma.
    for (const auto& [name, bit] : FlagNames) {
        if ((flags & bit) != 0) {
            line += QByteArray(line.size() > 1 ? ", \"" : "\"") + name + "\"";
        }
    }
    return line + "]";
}

QByteArray recordJson(const formats::DataRecord& record) {
    if (record.Area == 0) {
        // An empty record is written only as the empty marker, whatever its other fields hold.
        return "  {\"empty\": true}";
    }
    return "  {\n   \"area\": " + QByteArray::number(record.Area) +
           ",\n   \"question\": " + jsonText(record.Question) +
           ",\n   \"answers\": " + textList(record.Answers, "   ") +
           ",\n   \"reasons\": " + textList(record.Reasons, "   ") +
           ",\n   \"explanation\": " + jsonText(record.Explanation) +
           ",\n   \"picture\": " + jsonText(record.PictureFile) + "\n  }";
}

// A spreadsheet runs a cell that starts with = + - @ (or a tab or carriage return before them)
// as a formula: an apostrophe in front keeps it text, and the table reader takes it away again.
// A text that starts with an apostrophe before such a character gets one more, to come back as
// it was.
bool needsFormulaGuard(const std::string& text) {
    constexpr std::string_view formulaStarts = "=+-@\t\r";
    // "=SUM" gets one apostrophe ("'=SUM"), "'=x" becomes "''=x", "''" becomes "'''", and "'abc"
    // is left alone.
    return !text.empty() &&
           (formulaStarts.find(text[0]) != std::string_view::npos ||
            (text.size() >= 2 && text[0] == '\'' &&
             (formulaStarts.find(text[1]) != std::string_view::npos || text[1] == '\'')));
}

void appendCell(QByteArray& row, const std::string& cell) {
    row += ';';
    if (cell.empty()) {
        // An empty cell is only the separator, with no quotes. The separator comes first because
        // the area column opens the row.
        return;
    }
    const std::string text = needsFormulaGuard(cell) ? "'" + cell : cell;
    // The first call, with no buffer, gives the length of the quoted text; the second fills a
    // buffer of exactly that size.
    QByteArray quoted(static_cast<qsizetype>(csv_write(nullptr, 0, text.data(), text.size())),
                      Qt::Uninitialized);
    csv_write(quoted.data(), static_cast<std::size_t>(quoted.size()), text.data(), text.size());
    row += quoted;
}

} // namespace

QByteArray WriteBankJson(const formats::PackageContents& contents, const QString& recordsFrom) {
    // Every form writes this many question numbers and keys, taken from the header's flags and
    // shape.
    const int positions = PositionsPerForm(contents.header);
    QByteArray bank = "{\n \"title\": " + jsonText(contents.header.Title) +
                      ",\n \"language\": " + QByteArray::number(contents.header.LanguageByte) +
                      ",\n \"flags\": " + flagList(contents.header.Flags);
    if (contents.header.Shape) {
        bank += ",\n \"examShape\": " + jsonText(formats::ShapeText(*contents.header.Shape));
    }
    bank += ",\n \"forms\": [";
    for (std::size_t f = 0; f < contents.forms.size(); ++f) {
        const formats::TestForm& form = contents.forms[f];
        bank += QByteArray(f ? "," : "") +
                "\n  {\n   \"questions\": " + numberList(form.QuestionNumbers.data(), positions) +
                ",\n   \"keys\": " + numberList(form.AnswerKeys.data(), positions) + "\n  }";
    }
    // The closing bracket goes on its own line only after at least one form; no forms give "[]".
    bank += contents.forms.empty() ? "]" : "\n ]";
    if (!recordsFrom.isEmpty()) {
        // With `recordsFrom`, the bank ends here, without a "records" key.
        return bank + ",\n \"recordsFrom\": " + jsonText(recordsFrom.toStdString()) + "\n}\n";
    }
    bank += ",\n \"records\": [";
    for (std::size_t r = 0; r < contents.records.size(); ++r) {
        bank += (r ? ",\n" : "\n") + recordJson(contents.records[r]);
    }
    return bank + (contents.records.empty() ? "]\n}\n" : "\n ]\n}\n");
}

QByteArray WriteCsvRecords(const std::vector<formats::DataRecord>& records) {
    // The rows are a byte-order mark and a header from CsvColumns, then one row per record. Each
    // row starts with the area as plain digits, followed by the cells from QuestionField on; an
    // empty record gets area 0 and empty cells.
    QByteArray table = "\xEF\xBB\xBF";
    for (std::size_t c = 0; c < CsvColumns.size(); ++c) {
        table += QByteArray(c ? ";" : "") + CsvColumns[c];
    }
    table += "\r\n";
    for (const formats::DataRecord& record : records) {
        QByteArray row = QByteArray::number(record.Area);
        const bool empty = record.Area == 0;
        for (std::size_t field = QuestionField; field < CsvColumns.size(); ++field) {
            appendCell(row, empty ? std::string() : FieldText(record, field));
        }
        table += row + "\r\n";
    }
    return table;
}

} // namespace mkpackage
