/*
 * Turns student and item rows into export Tables in which each column pairs a fixed script name, a
 * translated title and a function that yields the cell for a row. tableOf runs every column
 * function over every row in column order, so the header, titles and cells line up. StudentsTable
 * has one fixed column list. ItemsTable adds four answer-count columns, then the package columns
 * when asked for, and ends with the keys column, so its layout depends on withPackage.
 */
#include "reporttables.h"

#include "texts.h"

#include <functional>

namespace vysledky {

namespace {

// Texts as valid UTF-8, whatever bytes a file held.
Cell text(const std::string& bytes) {
    // Decoding and re-encoding as UTF-8 replaces malformed sequences, so the cell always holds
    // valid UTF-8.
    return Cell::Of(
        QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString());
}

Cell number(long long value) {
    return Cell::Of(value);
}

// A column of a table: its fixed name for scripts, its title for people and its cell in a row.
template <typename Row> struct Column {
    const char* name;
    QString title;
    std::function<Cell(const Row&)> cell;
};

// With no rows the table still carries its header and titles. Every row gets exactly one cell per
// column, in the columns' order.
template <typename Row>
Table tableOf(const char* name, const QString& sheetTitle, const std::vector<Column<Row>>& columns,
              const std::vector<Row>& rows) {
    Table table;
    table.name = name;
    table.sheetTitle = sheetTitle.toStdString();
    for (const Column<Row>& column : columns) {
        table.header.push_back(column.name);
        table.columnTitles.push_back(column.title.toStdString());
    }
    for (const Row& row : rows) {
        std::vector<Cell> cells;
        cells.reserve(columns.size());
        for (const Column<Row>& column : columns) {
            cells.push_back(column.cell(row));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace

Table StudentsTable(const std::vector<StudentRow>& students) {
    using C = Column<StudentRow>;
    const std::vector<C> columns = {
        {"student", Texts::tr("Student"),
         [](const StudentRow& r) { return text(r.stored.student); }},
        {"package", Texts::tr("Balík"),
         [](const StudentRow& r) { return text(r.stored.file.packageFileName); }},
        {"title", Texts::tr("Název"),
         [](const StudentRow& r) { return text(r.stored.file.title); }},
        {"date", Texts::tr("Datum"),
         [](const StudentRow& r) { return text(r.stored.file.dateText); }},
        {"minutes", Texts::tr("Minuty"),
         [](const StudentRow& r) {
             return Cell::Recorded(r.stored.file.MinutesValue(), 3, r.stored.file.Minutes());
         }},
        {"percent", Texts::tr("Procento"),
         [](const StudentRow& r) { return number(r.stored.file.percent); }},
        {"passed", Texts::tr("Splnil"),
         [](const StudentRow& r) { return number(r.Passed() ? 1 : 0); }},
        {"right", Texts::tr("Správně"),
         [](const StudentRow& r) { return number(r.evaluation.right); }},
        {"positions", Texts::tr("Pozic"),
         [](const StudentRow& r) { return number(r.evaluation.positions); }},
        {"flag", Texts::tr("Nesedí"),
         [](const StudentRow& r) { return Cell::Of(FlagText(r).toStdString()); }},
        {"warning", Texts::tr("Upozornění"),
         [](const StudentRow& r) { return Cell::Of(WarningText(r.warnings).toStdString()); }},
    };
    return tableOf("students", Texts::tr("studenti"), columns, students);
}

Table ItemsTable(const std::vector<ItemRow>& items, bool withPackage) {
    using C = Column<ItemRow>;
    std::vector<C> columns = {
        {"package", Texts::tr("Balík"), [](const ItemRow& i) { return text(i.packageFileName); }},
        {"title", Texts::tr("Název"), [](const ItemRow& i) { return text(i.title); }},
        {"position", Texts::tr("Pozice"), [](const ItemRow& i) { return number(i.position + 1); }},
        {"students", Texts::tr("Studentů"),
         [](const ItemRow& i) { return number(i.statistics.students); }},
        {"right", Texts::tr("Správně"),
         [](const ItemRow& i) { return number(i.statistics.right); }},
        {"facility", Texts::tr("Úspěšnost %"),
         [](const ItemRow& i) { return Cell::Of(i.statistics.facilityTenths / 10.0, 1); }},
        {"discrimination", Texts::tr("Diskriminace"),
         [](const ItemRow& i) {
             const auto& d = i.statistics.discriminationHundredths;
             // An item without discrimination gets an empty cell; 34 hundredths become 0.34 with
             // two decimals.
             return d ? Cell::Of(*d / 100.0, 2) : Cell{};
         }},
    };
    const QString answerTitles[] = {Texts::tr("Odpověď 1"), Texts::tr("Odpověď 2"),
                                    Texts::tr("Odpověď 3"), Texts::tr("Odpověď 4")};
    const char* const answerNames[] = {"answer1", "answer2", "answer3", "answer4"};
    // The lambda captures a by value, so each column reads its own slot, chosen[0] to chosen[3].
    for (std::size_t a = 0; a < 4; ++a) {
        columns.push_back({answerNames[a], answerTitles[a],
                           [a](const ItemRow& i) { return number(i.statistics.chosen[a]); }});
    }
    // Only with the package. Each of these cells stays empty for an item without an identified
    // form or record.
    if (withPackage) {
        columns.push_back({"form", Texts::tr("Test"),
                           [](const ItemRow& i) { return i.form ? number(*i.form) : Cell{}; }});
        columns.push_back({"area", Texts::tr("Oblast"), [](const ItemRow& i) {
                               return i.record ? number(i.record->Area) : Cell{};
                           }});
        columns.push_back({"question", Texts::tr("Otázka"), [](const ItemRow& i) {
                               return i.record ? text(i.record->Question) : Cell{};
                           }});
    }
    // Pushed last, so keys is the final column with or without the package columns.
    columns.push_back(
        {"keys", Texts::tr("Klíče"), [](const ItemRow& i) { return Cell::Digits(i.keys); }});
    return tableOf("items", Texts::tr("otázky"), columns, items);
}

} // namespace vysledky
