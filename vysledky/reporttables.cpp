#include "reporttables.h"

#include "texts.h"

namespace vysledky {

namespace {

// Texts as valid UTF-8, whatever bytes a file held.
Cell text(const std::string& bytes) {
    return Cell::Of(
        QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString());
}

std::vector<std::string> titles(const QStringList& words) {
    std::vector<std::string> list;
    for (const QString& word : words) {
        list.push_back(word.toStdString());
    }
    return list;
}

} // namespace

Table StudentsTable(const std::vector<StudentRow>& students) {
    Table table;
    table.name = "students";
    table.header = {"student", "package", "title",     "date", "minutes", "percent",
                    "passed",  "right",   "positions", "flag", "warning"};
    table.sheetTitle = Texts::tr("studenti").toStdString();
    table.columnTitles = titles({Texts::tr("Student"), Texts::tr("Balík"), Texts::tr("Název"),
                                 Texts::tr("Datum"), Texts::tr("Minuty"), Texts::tr("Procento"),
                                 Texts::tr("Splnil"), Texts::tr("Správně"), Texts::tr("Pozic"),
                                 Texts::tr("Nesedí"), Texts::tr("Upozornění")});
    for (const StudentRow& row : students) {
        const formats::ResultRecord& file = row.stored.file;
        table.rows.push_back({text(row.stored.student), text(file.packageFileName),
                              text(file.title), text(file.dateText),
                              Cell::Recorded(file.MinutesValue(), 3, file.Minutes()),
                              Cell::Of(static_cast<long long>(file.percent)),
                              Cell::Of(static_cast<long long>(row.Passed() ? 1 : 0)),
                              Cell::Of(static_cast<long long>(row.evaluation.right)),
                              Cell::Of(static_cast<long long>(row.evaluation.positions)),
                              Cell::Of(FlagText(row).toStdString()),
                              Cell::Of(WarningText(row.warnings).toStdString())});
    }
    return table;
}

Table ItemsTable(const std::vector<ItemRow>& items, bool withPackage) {
    Table table;
    table.name = "items";
    table.header = {"package",        "title",   "position", "students", "right",  "facility",
                    "discrimination", "answer1", "answer2",  "answer3",  "answer4"};
    table.sheetTitle = Texts::tr("otázky").toStdString();
    QStringList columnTitles = {
        Texts::tr("Balík"),        Texts::tr("Název"),     Texts::tr("Pozice"),
        Texts::tr("Studentů"),     Texts::tr("Správně"),   Texts::tr("Úspěšnost %"),
        Texts::tr("Diskriminace"), Texts::tr("Odpověď 1"), Texts::tr("Odpověď 2"),
        Texts::tr("Odpověď 3"),    Texts::tr("Odpověď 4")};
    if (withPackage) {
        table.header.insert(table.header.end(), {"form", "area", "question"});
        columnTitles << Texts::tr("Test") << Texts::tr("Oblast") << Texts::tr("Otázka");
    }
    table.header.push_back("keys");
    columnTitles << Texts::tr("Klíče");
    table.columnTitles = titles(columnTitles);
    for (const ItemRow& item : items) {
        const ItemStatistics& s = item.statistics;
        std::vector<Cell> row = {
            text(item.packageFileName),
            text(item.title),
            Cell::Of(static_cast<long long>(item.position + 1)),
            Cell::Of(static_cast<long long>(s.students)),
            Cell::Of(static_cast<long long>(s.right)),
            Cell::Of(s.facilityTenths / 10.0, 1),
            s.discriminationHundredths ? Cell::Of(*s.discriminationHundredths / 100.0, 2) : Cell{}};
        for (int count : s.chosen) {
            row.push_back(Cell::Of(static_cast<long long>(count)));
        }
        if (withPackage) {
            row.push_back(item.form ? Cell::Of(static_cast<long long>(*item.form)) : Cell{});
            row.push_back(item.record ? Cell::Of(static_cast<long long>(item.record->Area))
                                      : Cell{});
            row.push_back(item.record ? text(item.record->Question) : Cell{});
        }
        row.push_back(Cell::Digits(item.keys));
        table.rows.push_back(std::move(row));
    }
    return table;
}

} // namespace vysledky
