#include "csvwriter.h"

#include "fixedtext.h"

namespace vysledky {

std::string Cell::Display() const {
    switch (kind) {
    case Text:
        return text;
    case Number:
        return text.empty() ? FormatFixed(number, decimals, 0) : text;
    case Empty:
        break;
    }
    return {};
}

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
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

void writeRecord(std::ostream& out, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        out << (i ? "," : "") << CsvField(fields[i]);
    }
    out << "\r\n";
}

} // namespace

void WriteCsv(std::ostream& out, const Table& table) {
    writeRecord(out, table.header);
    std::vector<std::string> fields;
    for (const auto& row : table.rows) {
        fields.clear();
        for (const Cell& cell : row) {
            fields.push_back(cell.Display());
        }
        writeRecord(out, fields);
    }
}

} // namespace vysledky
