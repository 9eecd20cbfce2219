#include "xlsxexport.h"

#include "platform.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <memory>

namespace vysledky {

namespace {

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Spreadsheets read "_x0041_" in a text as the escape of "A"; a text that holds such a sequence
// has its underscore escaped itself ("_x005F_"), so that it reads back as written.
std::string escapedEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && text[i + 6] == '_' &&
            std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i + 2),
                        text.begin() + static_cast<std::ptrdiff_t>(i + 6), isHex)) {
            out += "_x005F";
        }
        out += text[i];
    }
    return out;
}

// A spreadsheet cell holds at most 32767 characters; longer texts are cut at a character.
std::string cellText(const std::string& text) {
    constexpr std::size_t limit = 32767;
    std::string escaped = escapedEscapes(text);
    if (escaped.size() <= limit) {
        return escaped;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(escaped[end]) & 0xC0) == 0x80) {
        --end;
    }
    return escaped.substr(0, end);
}

// Characters, not bytes: Czech letters take two bytes of UTF-8 but one place in a column.
std::size_t characters(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// Wide enough for the longest value of the column, header included, within reason.
std::vector<double> columnWidths(const Table& table, const std::vector<std::string>& titles) {
    constexpr std::size_t Narrowest = 6, Widest = 60;
    std::vector<std::size_t> widest(titles.size(), Narrowest);
    for (std::size_t c = 0; c < titles.size(); ++c) {
        widest[c] = std::max(widest[c], characters(titles[c]) + 3); // and the filter's button
    }
    for (const auto& row : table.rows) {
        for (std::size_t c = 0; c < row.size() && c < widest.size(); ++c) {
            widest[c] = std::max(widest[c], characters(row[c].Display()));
        }
    }
    std::vector<double> widths;
    for (std::size_t width : widest) {
        widths.push_back(static_cast<double>(std::min(width, Widest)) + 1);
    }
    return widths;
}

std::string numberFormat(int decimals) {
    return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

class Workbook {
  public:
    explicit Workbook(const std::string& path) : book_(workbook_new(path.c_str())) {
        if (!book_) {
            throw ExportError(path + ": the workbook cannot be created");
        }
        header_ = workbook_add_format(book_);
        format_set_bold(header_);
    }
    ~Workbook() {
        if (book_) {
            workbook_close(book_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void addSheet(const Table& table) {
        const std::string& name = table.sheetTitle.empty() ? table.name : table.sheetTitle;
        const std::vector<std::string>& titles =
            table.columnTitles.empty() ? table.header : table.columnTitles;
        check(workbook_validate_sheet_name(book_, name.c_str()));
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name.c_str());
        if (!sheet) {
            throw ExportError(name + ": " + lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        }
        const auto columns = static_cast<lxw_col_t>(titles.size());
        const std::vector<double> widths = columnWidths(table, titles);
        for (lxw_col_t c = 0; c < columns; ++c) {
            check(worksheet_write_string(sheet, 0, c, cellText(titles[c]).c_str(), header_));
            check(worksheet_set_column(sheet, c, c, widths[c], nullptr));
        }
        lxw_row_t row = 1;
        for (const auto& cells : table.rows) {
            for (lxw_col_t c = 0; c < static_cast<lxw_col_t>(cells.size()); ++c) {
                writeCell(sheet, row, c, cells[c]);
            }
            ++row;
        }
        if (columns > 0) {
            check(worksheet_autofilter(sheet, 0, 0, row - 1, static_cast<lxw_col_t>(columns - 1)));
            worksheet_freeze_panes(sheet, 1, 0);
        }
    }

    void close(const std::string& path) {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw ExportError(path + ": " + lxw_strerror(error));
        }
    }

  private:
    void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Cell& cell) {
        switch (cell.kind) {
        case Cell::Text:
            check(worksheet_write_string(sheet, row, column, cellText(cell.text).c_str(), nullptr));
            break;
        case Cell::Number:
            check(worksheet_write_number(sheet, row, column, cell.number, format(cell.decimals)));
            break;
        case Cell::Empty:
            break;
        }
    }

    lxw_format* format(int decimals) {
        auto& slot = numbers_[decimals];
        if (!slot) {
            slot = workbook_add_format(book_);
            format_set_num_format(slot, numberFormat(decimals).c_str());
        }
        return slot;
    }

    static void check(lxw_error error) {
        if (error != LXW_NO_ERROR) {
            throw ExportError(lxw_strerror(error));
        }
    }

    lxw_workbook* book_;
    lxw_format* header_ = nullptr;
    std::map<int, lxw_format*> numbers_;
};

} // namespace

void WriteXlsx(const std::string& path, const std::vector<Table>& tables) {
    // libxlsxwriter prints numbers and page margins with snprintf, which follows LC_NUMERIC, and
    // the toolkit takes that from the environment: a Czech one would write "63,6" into the XML.
    const platform::CNumbersOnThisThread numbers;
    Workbook book(path);
    for (const Table& table : tables) {
        book.addSheet(table);
    }
    book.close(path);
}

} // namespace vysledky
