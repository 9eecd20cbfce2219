#pragma once

#include <string>
#include <vector>

namespace vysledky {

// A cell of an exported table: text, a number shown with a fixed count of decimals, or empty.
struct Cell {
    enum Kind { Empty, Text, Number } kind = Empty;
    std::string text;
    double number = 0;
    int decimals = 0;
    bool digits = false; // a text of digits, no number

    static Cell Of(std::string value) { return {Text, std::move(value), 0, 0, false}; }
    static Cell Digits(std::string value) { return {Text, std::move(value), 0, 0, true}; }
    static Cell Of(long long value) { return {Number, {}, static_cast<double>(value), 0, false}; }
    static Cell Of(double value, int decimals) { return {Number, {}, value, decimals, false}; }
    // A number that CSV writes as it was recorded.
    static Cell Recorded(double value, int decimals, std::string shown) {
        return {Number, std::move(shown), value, decimals, false};
    }

    // The cell as CSV writes it: numbers with the decimal point given and exactly `decimals`
    // decimals.
    std::string Display(char decimalPoint = '.') const;
};

struct Table {
    std::string name;                // fixed, for scripts
    std::vector<std::string> header; // fixed column names, for scripts: CSV writes them
    std::vector<std::vector<Cell>> rows;
    // What a workbook shows people, in their language: the sheet's name and the column titles;
    // empty: the fixed ones.
    std::string sheetTitle;
    std::vector<std::string> columnTitles;
};

} // namespace vysledky
