/*
 * Reads a JSON question bank into the contents of a test package: header, records and test forms.
 * Problems go into BankProblems with a JSON path instead of stopping the parse, so one run reports
 * as many problems as possible. ParseQuestionBank reads the header fields first. It then reads the
 * records, either listed inline or supplied by a loader. Forms come after that, listed or
 * generated, because they need the record count, the positions the header sets and whether the
 * records had errors; CheckFormPositions ends the parse. The one-argument overload throws if any
 * errors were collected.
 */
#include "bank.h"

#include "examshape.h"
#include "formgenerator.h"
#include "jsonfields.h"
#include "testforms.h"
#include "texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <map>

namespace mkpackage {

namespace {

// A missing field gives 0. Each element is looked up in FlagNames and ORed in, so ["shortTest",
// "classExam"] gives both bits. An unknown name is reported with its index, and the valid names
// still count.
std::uint8_t parseFlags(const QJsonValue& value, BankProblems& problems) {
    if (value.isUndefined()) {
        return 0;
    }
    if (!value.isArray()) {
        problems.error("flags", mkpackage::Texts::tr("musí být seznam jmen příznaků"));
        return 0;
    }
    std::uint8_t flags = 0;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto found = std::find_if(FlagNames.begin(), FlagNames.end(), [&](const auto& entry) {
            return list[i].toString() == entry.first;
        });
        if (found == FlagNames.end()) {
            problems.error(
                QString("flags[%1]").arg(i),
                mkpackage::Texts::tr("musí být jedno z shortTest, domainAreas, phaseAreas, "
                                     "classExam"));
        } else {
            flags |= found->second;
        }
    }
    return flags;
}

// A record with errors still stands for a question (area 1 until its own is readable), so that
// the forms' check calls no position empty because of them.
formats::DataRecord parseRecord(const QJsonValue& value, const QString& place,
                                BankProblems& problems) {
    formats::DataRecord record;
    record.Area = 1;
    if (!value.isObject()) {
        problems.error(place, mkpackage::Texts::tr("musí být objekt"));
        return record;
    }
    JsonFields fields(value.toObject(), place, problems);
    // "empty": true makes a placeholder record with area 0 that allows no other key. "empty":
    // false, or a value that is not a bool, falls through to a normal record.
    if (fields.has("empty")) {
        if (!fields.value("empty").isBool()) {
            problems.error(fields.placeOf("empty"),
                           mkpackage::Texts::tr("musí být true, nebo false"));
        } else if (fields.value("empty").toBool()) {
            fields.allowOnly({"empty"}, mkpackage::Texts::tr("prázdný záznam"));
            record.Area = 0;
            return record;
        }
    }
    fields.allowOnly({"area", "question", "answers", "reasons", "explanation", "picture", "empty"},
                     mkpackage::Texts::tr("záznam"));
    // Areas run from 1 to 10; an absent or rejected area leaves 1.
    record.Area = static_cast<std::uint8_t>(fields.integer("area", 1, 10).value_or(1));
    record.Question = fields.text("question").value_or("");
    // Both lists are required and must hold exactly four texts. A list of another shape is
    // reported and leaves the four texts empty.
    for (const char* name : {"answers", "reasons"}) {
        const auto list = fields.required(name);
        if (!list) {
            continue;
        }
        if (!list->isArray() || list->toArray().size() != 4) {
            problems.error(fields.placeOf(name),
                           mkpackage::Texts::tr("musí být seznam právě 4 textů"));
            continue;
        }
        auto& target = QString(name) == "answers" ? record.Answers : record.Reasons;
        for (int i = 0; i < 4; ++i) {
            target[static_cast<std::size_t>(i)] =
                TextValue(list->toArray()[i], QString("%1[%2]").arg(fields.placeOf(name)).arg(i),
                          problems)
                    .value_or("");
        }
    }
    record.Explanation = fields.text("explanation").value_or("");
    if (fields.has("picture")) {
        record.PictureFile = fields.text("picture").value_or("");
    }
    return record;
}

// The same record at two positions of one form is asked twice in one test.
void warnAboutRepeats(const formats::TestForm& form, qsizetype positions, const QString& place,
                      BankProblems& problems) {
    // Maps each record number to the first position that asks for it. For questions [5, 7, 5],
    // position 2 is warned about and names position 0.
    std::map<std::int32_t, qsizetype> firstPosition;
    for (qsizetype p = 0; p < positions; ++p) {
        const auto number = form.QuestionNumbers[static_cast<std::size_t>(p)];
        const auto [first, isNew] = firstPosition.emplace(number, p);
        if (!isNew) {
            problems.warning(
                QString("%1.questions[%2]").arg(place).arg(p),
                mkpackage::Texts::tr("záznam %1 je už na pozici %2 (%3.questions[%2]); test se "
                                     "na něj zeptá dvakrát"),
                {number, first->second, place});
        }
    }
}

// A wrong number of positions is reported but the form is still read, so its values are checked
// too. Only missing fields, a questions value that is not an array, or keys that do not match the
// questions one to one end it early.
formats::TestForm parseForm(const QJsonValue& value, const QString& place, std::size_t recordCount,
                            const formats::PackageHeader& header, BankProblems& problems) {
    formats::TestForm form;
    if (!value.isObject()) {
        problems.error(place, mkpackage::Texts::tr("musí být objekt"));
        return form;
    }
    JsonFields fields(value.toObject(), place, problems);
    fields.allowOnly({"questions", "keys"}, mkpackage::Texts::tr("forma"));
    const auto numbers = fields.required("questions");
    const auto keys = fields.required("keys");
    if (!numbers || !keys) {
        return form;
    }
    if (!numbers->isArray()) {
        problems.error(fields.placeOf("questions"),
                       mkpackage::Texts::tr("musí být seznam čísel záznamů"));
        return form;
    }
    const QJsonArray numberList = numbers->toArray();
    if (numberList.size() != PositionsPerForm(header)) {
        problems.error(fields.placeOf("questions"),
                       mkpackage::Texts::tr("počet pozic je %n; %1", nullptr,
                                            static_cast<int>(numberList.size())),
                       {DescribePositions(header)});
    }
    if (!keys->isArray() || keys->toArray().size() != numberList.size()) {
        problems.error(
            fields.placeOf("keys"),
            mkpackage::Texts::tr("musí být seznam s jedním klíčem odpovědi ke každé otázce"));
        return form;
    }
    // The form's arrays hold MaxPositions entries, so a longer list is read only up to that
    // length.
    const auto used = std::min<qsizetype>(numberList.size(), formats::MaxPositions);
    const std::size_t errorsBefore = problems.errorCount();
    for (qsizetype i = 0; i < used; ++i) {
        const auto p = static_cast<std::size_t>(i);
        // Record numbers must lie in 0 to recordCount-1, so with no records every number is
        // rejected. A rejected value is stored as 0.
        form.QuestionNumbers[p] =
            IntegerValue(numberList[i], QString("%1[%2]").arg(fields.placeOf("questions")).arg(i),
                         0, static_cast<int>(recordCount) - 1, problems)
                .value_or(0);
        form.AnswerKeys[p] = static_cast<std::uint8_t>(
            IntegerValue(keys->toArray()[i], QString("%1[%2]").arg(fields.placeOf("keys")).arg(i),
                         0, 3, problems)
                .value_or(0));
    }
    // Rejected values read as 0 and could look like repeats, so repeats are checked only when this
    // form added no errors.
    if (problems.errorCount() == errorsBefore) {
        warnAboutRepeats(form, used, place, problems);
    }
    return form;
}

// The shape is at most 64 bytes of text. It is kept only when the text was read and parsed without
// a problem, and a parse problem is reported by its kind.
std::optional<formats::SectionedShape> parseExamShape(JsonFields& bank, BankProblems& problems) {
    const auto text = bank.text("examShape", 64);
    formats::SectionedShape shape;
    const formats::ShapeProblem problem =
        text ? formats::ParseShapeText(*text, shape) : formats::ShapeProblem::None;
    if (problem != formats::ShapeProblem::None) {
        problems.error("examShape", ShapeProblemText(problem));
    }
    return text && problem == formats::ShapeProblem::None ? std::optional(shape) : std::nullopt;
}

// Keys must be areas 1 to AreaCount, and values must be numbers from 0 to 100 that sum to 100
// within 1e-6. The sum is checked only when every entry passed, so {"1": 50, "2": 40} gives one
// error, for 90. The table is indexed by the area number itself.
std::optional<AreaTable> parseAreaShares(const QJsonValue& value, BankProblems& problems) {
    const QString place = "generateForms.areaShares";
    if (!value.isObject()) {
        problems.error(place,
                       mkpackage::Texts::tr("musí přiřazovat oblastem procenta, např. {\"1\": 8, "
                                            "\"2\": 9}"));
        return std::nullopt;
    }
    const QJsonObject shares = value.toObject();
    AreaTable table{};
    double total = 0;
    bool valid = true;
    for (auto entry = shares.begin(); entry != shares.end(); ++entry) {
        bool isNumber = false;
        const int area = entry.key().toInt(&isNumber);
        // Anything that is not a number reads as -1, and the negated range test also rejects NaN.
        const double share = entry.value().toDouble(-1);
        if (!isNumber || area < 1 || area > AreaCount) {
            problems.error(place + "." + entry.key(),
                           mkpackage::Texts::tr("není oblast; oblasti jsou 1 až 10"));
            valid = false;
        } else if (!entry.value().isDouble() || !(share >= 0 && share <= 100)) {
            problems.error(place + "." + entry.key(),
                           mkpackage::Texts::tr("musí být procento od 0 do 100"));
            valid = false;
        } else {
            table[static_cast<std::size_t>(area)] = share;
            total += share;
        }
    }
    if (valid && std::abs(total - 100) > 1e-6) {
        problems.error(place, mkpackage::Texts::tr("dávají dohromady %1; musí dávat 100"), {total});
        valid = false;
    }
    return valid ? std::optional(table) : std::nullopt;
}

// Positions and sections come from the header, with 1 section when there is no shape. A given
// positions must equal that count, because it cannot change it. Count (1 to 255) is required,
// while seed and areaShares are optional; all fields are checked before the request is accepted or
// refused.
std::optional<FormRequest> parseFormRequest(const QJsonValue& value,
                                            const formats::PackageHeader& header,
                                            BankProblems& problems) {
    if (!value.isObject()) {
        problems.error("generateForms",
                       mkpackage::Texts::tr("musí být objekt s count, seed a areaShares"));
        return std::nullopt;
    }
    JsonFields fields(value.toObject(), "generateForms", problems);
    fields.allowOnly({"count", "positions", "seed", "areaShares"}, "generateForms");
    FormRequest request;
    request.positions = PositionsPerForm(header);
    request.sections = header.Shape ? header.Shape->sections : 1;
    request.place = "generateForms";
    const auto count = fields.integer("count", 1, 255);
    bool valid = count.has_value();
    request.count = count.value_or(0);
    if (fields.has("positions") &&
        IntegerValue(fields.value("positions"), "generateForms.positions", 1, formats::MaxPositions,
                     problems)
                .value_or(request.positions) != request.positions) {
        problems.error("generateForms.positions",
                       mkpackage::Texts::tr("%1; zadejte ten počet, nebo positions vynechte"),
                       {DescribePositions(header)});
        valid = false;
    }
    if (fields.has("seed")) {
        const auto seed =
            IntegerValue(fields.value("seed"), "generateForms.seed", 0, 0x7FFFFFFF, problems);
        valid = valid && seed.has_value();
        request.seed = static_cast<std::uint32_t>(seed.value_or(0));
    }
    if (fields.has("areaShares")) {
        request.areaShares = parseAreaShares(fields.value("areaShares"), problems);
        valid = valid && request.areaShares.has_value();
    }
    return valid ? std::optional(request) : std::nullopt;
}

QString describeOffset(const QByteArray& json, int offset) {
    const QByteArray before = json.left(offset);
    const auto line = before.count('\n') + 1;
    const auto column = offset - before.lastIndexOf('\n');
    return mkpackage::Texts::tr("řádek %1, znak %2").arg(line).arg(column);
}

// Exactly one of records and recordsFrom may appear. Inline records are placed in this JSON file.
// A recordsFrom name (at most 4096 bytes) needs a loader, and without one it is an error and gives
// no records.
Records readRecords(JsonFields& bank, BankProblems& problems, const RecordsLoader& loadRecords) {
    if (bank.has("records") && bank.has("recordsFrom")) {
        problems.error("recordsFrom",
                       mkpackage::Texts::tr("zadejte buď records, nebo recordsFrom"));
        return {};
    }
    if (!bank.has("recordsFrom")) {
        const auto records = bank.required("records");
        return {records ? ParseRecordList(*records, "records", problems)
                        : std::vector<formats::DataRecord>{},
                RecordPlaces::InJson(problems.file())};
    }
    const auto name = bank.text("recordsFrom", 4096);
    if (name && !loadRecords) {
        problems.error("recordsFrom",
                       mkpackage::Texts::tr("záznamy z jiného souboru tu číst nelze"));
    }
    return name && loadRecords ? loadRecords(QString::fromStdString(*name), problems) : Records{};
}

std::vector<formats::TestForm> readForms(JsonFields& bank, const formats::PackageContents& contents,
                                         bool recordsReadable, BankProblems& problems) {
    // Both present and both absent are errors alike.
    if (bank.has("forms") == bank.has("generateForms")) {
        problems.error("forms", mkpackage::Texts::tr("zadejte buď forms, nebo generateForms"));
        return {};
    }
    if (bank.has("examShape") && !contents.header.Shape) {
        return {}; // the forms' length comes from the shape, reported already
    }
    std::vector<formats::TestForm> forms;
    if (bank.has("forms")) {
        const QJsonValue list = bank.value("forms");
        // The form count must fit in 255, the same limit as a generated count.
        if (!list.isArray() || list.toArray().size() > 255) {
            problems.error("forms",
                           mkpackage::Texts::tr("musí být seznam nejvýše 255 forem testu"));
            return {};
        }
        for (qsizetype i = 0; i < list.toArray().size(); ++i) {
            forms.push_back(parseForm(list.toArray()[i], QString("forms[%1]").arg(i),
                                      contents.records.size(), contents.header, problems));
        }
        return forms;
    }
    // The request is parsed even when it will not be used, so its own errors are reported too.
    const auto request = parseFormRequest(bank.value("generateForms"), contents.header, problems);
    // Records with errors would make the shares and the draw wrong; they are reported already.
    return request && recordsReadable ? GenerateForms(*request, contents.records, problems)
                                      : std::vector<formats::TestForm>{};
}

// Whitespace-only counts as blank, as trimmed() removes leading and trailing whitespace.
bool blank(const std::string& text) {
    return QByteArray::fromStdString(text).trimmed().isEmpty();
}

} // namespace

// The checks run in order, and only the first that fails is reported: length over MaxTitleBytes,
// then a NUL byte, then a blank title.
void CheckTitle(const std::string& title, const QString& place, BankProblems& problems) {
    if (title.size() > formats::MaxTitleBytes) {
        problems.error(place, mkpackage::Texts::tr("má %1 bajtů; vejde se nejvýše %2"),
                       {title.size(), formats::MaxTitleBytes});
    } else if (title.find('\0') != std::string::npos) {
        problems.error(place,
                       mkpackage::Texts::tr("obsahuje bajt NUL (\\0), který do textu nepatří"));
    } else if (blank(title)) {
        problems.error(place, mkpackage::Texts::tr("balík potřebuje název"));
    }
}

std::vector<formats::DataRecord> ParseRecordList(const QJsonValue& value, const QString& place,
                                                 BankProblems& problems) {
    // A list longer than MaxRecords is refused whole, with no records read.
    if (!value.isArray() || value.toArray().size() > MaxRecords) {
        problems.error(place, mkpackage::Texts::tr("musí být seznam nejvýše %1 záznamů"),
                       {MaxRecords});
        return {};
    }
    // No file name is given, so places name only the JSON path; the caller sets the file for
    // inline records.
    const RecordPlaces places = RecordPlaces::InJson({}, place);
    std::vector<formats::DataRecord> records;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto r = static_cast<std::size_t>(i);
        const std::size_t errorsBefore = problems.errorCount();
        records.push_back(parseRecord(list[i], places.of(r), problems));
        // Texts that could not be read are reported already.
        if (problems.errorCount() == errorsBefore) {
            CheckRecordTexts(
                records.back(), [&](std::size_t field) { return places.of(r, field); }, problems);
        }
    }
    return records;
}

QuestionBank ParseQuestionBank(const QByteArray& json, BankProblems& problems,
                               const RecordsLoader& loadRecords) {
    // Drops the three bytes of a UTF-8 byte order mark, so that error offsets refer to the text
    // that is parsed.
    const QByteArray text = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        problems.error("", mkpackage::Texts::tr("není platný JSON (%1): %2"),
                       {describeOffset(text, error.offset), error.errorString()});
        return {};
    }
    if (!document.isObject()) {
        problems.error("bank", mkpackage::Texts::tr("musí být objekt JSON"));
        return {};
    }
    // Keys outside this list are reported.
    JsonFields bank(document.object(), "", problems);
    bank.allowOnly({"title", "language", "flags", "examShape", "forms", "generateForms", "records",
                    "recordsFrom"},
                   mkpackage::Texts::tr("banka"));
    QuestionBank contents;
    const auto title = bank.text("title");
    if (title) {
        CheckTitle(*title, "title", problems);
        contents.header.Title = *title;
    }
    // The language byte is stored as given, from 0 to 255, with 0 when absent or rejected.
    contents.header.LanguageByte =
        static_cast<std::uint8_t>(bank.integer("language", 0, 255).value_or(0));
    contents.header.Flags = parseFlags(bank.value("flags"), problems);
    if (bank.has("examShape")) {
        contents.header.Shape = parseExamShape(bank, problems);
    }

    // Counting from here lets recordsReadable reflect only record errors, not those of the title,
    // flags or shape.
    const std::size_t errorsBefore = problems.errorCount();
    Records records = readRecords(bank, problems, loadRecords);
    contents.records = std::move(records.list);
    contents.places = std::move(records.places);
    // A records file is kept only when the records came from another file.
    if (bank.has("recordsFrom")) {
        contents.recordsFile = contents.places.file();
    }
    const bool recordsReadable = problems.errorCount() == errorsBefore;
    contents.forms = readForms(bank, contents, recordsReadable, problems);
    // Runs even after errors, so position problems are reported together with the rest.
    CheckFormPositions(contents, problems);
    return contents;
}

// Collects everything, then returns the contents only if throwIfErrors returns.
QuestionBank ParseQuestionBank(const QByteArray& json) {
    BankProblems problems;
    QuestionBank contents = ParseQuestionBank(json, problems);
    problems.throwIfErrors();
    return contents;
}

} // namespace mkpackage
