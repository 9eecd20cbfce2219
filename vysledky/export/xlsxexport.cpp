#include "xlsxexport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <locale.h>
#include <map>
#include <memory>

namespace vysledky {

namespace {

// A spreadsheet cell holds at most 32767 characters; longer texts are cut at a character.
std::string cellText(const std::string& text) {
    constexpr std::size_t limit = 32767;
    if (text.size() <= limit) {
        return text;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end);
}

std::string numberFormat(int decimals) {
    return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

// libxlsxwriter prints numbers and page margins with snprintf, which follows LC_NUMERIC, and the
// toolkit takes that from the environment: a Czech one would write "63,6" into the XML. The C
// locale is set for this thread only while a workbook is made.
class CNumbers {
  public:
    CNumbers() : c_(newlocale(LC_ALL_MASK, "C", nullptr)), previous_(uselocale(c_)) {}
    ~CNumbers() {
        uselocale(previous_);
        if (c_) {
            freelocale(c_);
        }
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

  private:
    locale_t c_;
    locale_t previous_;
};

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
        lxw_worksheet* sheet = workbook_add_worksheet(book_, table.name.c_str());
        const auto columns = static_cast<lxw_col_t>(table.header.size());
        for (lxw_col_t c = 0; c < columns; ++c) {
            check(worksheet_write_string(sheet, 0, c, cellText(table.header[c]).c_str(), header_));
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
    const CNumbers numbers;
    Workbook book(path);
    for (const Table& table : tables) {
        book.addSheet(table);
    }
    book.close(path);
}

} // namespace vysledky
