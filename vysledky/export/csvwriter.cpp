#include "csvwriter.h"

#include "fixedtext.h"

#include <algorithm>
#include <string_view>

namespace vysledky {

std::string Cell::Display(char decimalPoint) const {
    switch (kind) {
    case Text:
        return text;
    case Number: {
        std::string shown = text.empty() ? formats::FormatFixed(number, decimals, 0) : text;
        std::replace(shown.begin(), shown.end(), '.', decimalPoint);
        return shown;
    }
    case Empty:
        break;
    }
    return {};
}

CsvDialect CzechCsvDialect() {
    return {';', ',', true, true};
}

std::string CsvField(const std::string& text, char separator) {
    if (text.find_first_of(std::string{separator} + "\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

namespace {

// A student's name "=cmd|' /C calc'!A0" must not run when the file is opened.
std::string neutralised(const std::string& text) {
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string::npos
               ? "'" + text
               : text;
}

// Groups of five digits between spaces: a space is a thousands separator only before three.
std::string grouped(const std::string& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 5 == 0) {
            text += ' ';
        }
        text += digits[i];
    }
    return text;
}

void writeRecord(std::ostream& out, const std::vector<std::string>& fields, char separator) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) {
            out << separator;
        }
        out << CsvField(fields[i], separator);
    }
    out << "\r\n";
}

} // namespace

void WriteCsv(std::ostream& out, const Table& table, const CsvDialect& dialect) {
    if (dialect.byteOrderMark) {
        out << "\xEF\xBB\xBF";
    }
    writeRecord(out, table.header, dialect.separator);
    std::vector<std::string> fields;
    for (const auto& row : table.rows) {
        fields.clear();
        for (const Cell& cell : row) {
            const std::string shown = cell.Display(dialect.decimalPoint);
            fields.push_back(cell.digits && dialect.groupDigits ? grouped(shown)
                             : cell.kind == Cell::Text          ? neutralised(shown)
                                                                : shown);
        }
        writeRecord(out, fields, dialect.separator);
    }
}

} // namespace vysledky
