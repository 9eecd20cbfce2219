#include "bank.h"

#include "formgenerator.h"
#include "jsonfields.h"
#include "testforms.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace mkpackage {

namespace {

std::uint8_t parseFlags(const QJsonValue& value, BankProblems& problems) {
    if (value.isUndefined()) {
        return 0;
    }
    if (!value.isArray()) {
        problems.error("flags", "must be a list of flag names");
        return 0;
    }
    std::uint8_t flags = 0;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto found = std::find_if(FlagNames.begin(), FlagNames.end(), [&](const auto& entry) {
            return list[i].toString() == entry.first;
        });
        if (found == FlagNames.end()) {
            problems.error(QString("flags[%1]").arg(i),
                           "must be one of shortTest, domainAreas, phaseAreas, classExam");
        } else {
            flags |= found->second;
        }
    }
    return flags;
}

// A record with errors still stands for a question (area 1 until its own is readable), so that
// the forms' check calls no position empty because of them.
DataRecord parseRecord(const QJsonValue& value, const QString& place, BankProblems& problems) {
    DataRecord record;
    record.Area = 1;
    if (!value.isObject()) {
        problems.error(place, "must be an object");
        return record;
    }
    JsonFields fields(value.toObject(), place, problems);
    if (fields.has("empty")) {
        if (!fields.value("empty").isBool()) {
            problems.error(fields.placeOf("empty"), "must be true or false");
        } else if (fields.value("empty").toBool()) {
            fields.allowOnly({"empty"}, "an empty record");
            record.Area = 0;
            return record;
        }
    }
    fields.allowOnly({"area", "question", "answers", "reasons", "explanation", "picture", "empty"},
                     "a record");
    record.Area = static_cast<std::uint8_t>(fields.integer("area", 1, 10).value_or(1));
    record.Question = fields.text("question").value_or("");
    for (const char* name : {"answers", "reasons"}) {
        const auto list = fields.required(name);
        if (!list) {
            continue;
        }
        if (!list->isArray() || list->toArray().size() != 4) {
            problems.error(fields.placeOf(name), "must be a list of exactly 4 texts");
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

TestForm parseForm(const QJsonValue& value, const QString& place, std::size_t recordCount,
                   std::uint8_t flags, BankProblems& problems) {
    TestForm form;
    if (!value.isObject()) {
        problems.error(place, "must be an object");
        return form;
    }
    JsonFields fields(value.toObject(), place, problems);
    fields.allowOnly({"questions", "keys"}, "a form");
    const auto numbers = fields.required("questions");
    const auto keys = fields.required("keys");
    if (!numbers || !keys) {
        return form;
    }
    if (!numbers->isArray()) {
        problems.error(fields.placeOf("questions"), "must be a list of record numbers");
        return form;
    }
    const QJsonArray numberList = numbers->toArray();
    if (numberList.size() != PositionsPerForm(flags)) {
        problems.error(fields.placeOf("questions"),
                       QString("has %1 position%2; %3")
                           .arg(numberList.size())
                           .arg(numberList.size() == 1 ? "" : "s", DescribePositions(flags)));
    }
    if (!keys->isArray() || keys->toArray().size() != numberList.size()) {
        problems.error(fields.placeOf("keys"),
                       "must be a list with one answer key for each question");
        return form;
    }
    const auto used = std::min<qsizetype>(numberList.size(), MaxPositions);
    for (qsizetype i = 0; i < used; ++i) {
        const auto p = static_cast<std::size_t>(i);
        form.QuestionNumbers[p] =
            IntegerValue(numberList[i], QString("%1[%2]").arg(fields.placeOf("questions")).arg(i),
                         0, static_cast<int>(recordCount) - 1, problems)
                .value_or(0);
        form.AnswerKeys[p] = static_cast<std::uint8_t>(
            IntegerValue(keys->toArray()[i], QString("%1[%2]").arg(fields.placeOf("keys")).arg(i),
                         0, 3, problems)
                .value_or(0));
    }
    return form;
}

std::optional<AreaTable> parseAreaShares(const QJsonValue& value, BankProblems& problems) {
    const QString place = "generateForms.areaShares";
    if (!value.isObject()) {
        problems.error(place, "must map areas to percentages, e.g. {\"1\": 8, \"2\": 9}");
        return std::nullopt;
    }
    const QJsonObject shares = value.toObject();
    AreaTable table{};
    double total = 0;
    bool valid = true;
    for (auto entry = shares.begin(); entry != shares.end(); ++entry) {
        bool isNumber = false;
        const int area = entry.key().toInt(&isNumber);
        const double share = entry.value().toDouble(-1);
        if (!isNumber || area < 1 || area > AreaCount) {
            problems.error(place + "." + entry.key(), "is not an area; areas are 1 to 10");
            valid = false;
        } else if (!entry.value().isDouble() || !(share >= 0 && share <= 100)) {
            problems.error(place + "." + entry.key(), "must be a percentage from 0 to 100");
            valid = false;
        } else {
            table[static_cast<std::size_t>(area)] = share;
            total += share;
        }
    }
    if (valid && std::abs(total - 100) > 1e-6) {
        problems.error(place, QString("add up to %1; they must add up to 100").arg(total));
        valid = false;
    }
    return valid ? std::optional(table) : std::nullopt;
}

std::optional<FormRequest> parseFormRequest(const QJsonValue& value, std::uint8_t flags,
                                            BankProblems& problems) {
    if (!value.isObject()) {
        problems.error("generateForms", "must be an object with count, seed and areaShares");
        return std::nullopt;
    }
    JsonFields fields(value.toObject(), "generateForms", problems);
    fields.allowOnly({"count", "positions", "seed", "areaShares"}, "generateForms");
    FormRequest request;
    request.positions = PositionsPerForm(flags);
    const auto count = fields.integer("count", 1, 255);
    bool valid = count.has_value();
    request.count = count.value_or(0);
    if (fields.has("positions") &&
        IntegerValue(fields.value("positions"), "generateForms.positions", 1, MaxPositions,
                     problems)
                .value_or(request.positions) != request.positions) {
        problems.error("generateForms.positions",
                       DescribePositions(flags) + "; give that number or leave positions out");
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
    return QString("line %1, column %2").arg(line).arg(column);
}

std::vector<DataRecord> readRecords(JsonFields& bank, BankProblems& problems,
                                    const RecordsLoader& loadRecords) {
    if (bank.has("records") && bank.has("recordsFrom")) {
        problems.error("recordsFrom", "give either records or recordsFrom");
        return {};
    }
    if (!bank.has("recordsFrom")) {
        const auto records = bank.required("records");
        return records ? ParseRecordList(*records, "records", problems) : std::vector<DataRecord>{};
    }
    const auto name = bank.text("recordsFrom", 4096);
    if (name && !loadRecords) {
        problems.error("recordsFrom", "records from another file cannot be read here");
    }
    return name && loadRecords ? loadRecords(QString::fromStdString(*name), problems)
                               : std::vector<DataRecord>{};
}

std::vector<TestForm> readForms(JsonFields& bank, const PackageContents& contents,
                                bool recordsReadable, BankProblems& problems) {
    if (bank.has("forms") == bank.has("generateForms")) {
        problems.error("forms", "give either forms or generateForms");
        return {};
    }
    std::vector<TestForm> forms;
    if (bank.has("forms")) {
        const QJsonValue list = bank.value("forms");
        if (!list.isArray() || list.toArray().size() > 255) {
            problems.error("forms", "must be a list of at most 255 test forms");
            return {};
        }
        for (qsizetype i = 0; i < list.toArray().size(); ++i) {
            forms.push_back(parseForm(list.toArray()[i], QString("forms[%1]").arg(i),
                                      contents.records.size(), contents.header.Flags, problems));
        }
        return forms;
    }
    const auto request =
        parseFormRequest(bank.value("generateForms"), contents.header.Flags, problems);
    // Records with errors would make the shares and the draw wrong; they are reported already.
    return request && recordsReadable ? GenerateForms(*request, contents.records, problems)
                                      : std::vector<TestForm>{};
}

} // namespace

std::vector<DataRecord> ParseRecordList(const QJsonValue& value, const QString& place,
                                        BankProblems& problems) {
    if (!value.isArray() || value.toArray().size() > MaxRecords) {
        problems.error(place, QString("must be a list of at most %1 records").arg(MaxRecords));
        return {};
    }
    std::vector<DataRecord> records;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        records.push_back(parseRecord(list[i], QString("%1[%2]").arg(place).arg(i), problems));
    }
    return records;
}

PackageContents ParseQuestionBank(const QByteArray& json, BankProblems& problems,
                                  const RecordsLoader& loadRecords) {
    const QByteArray text = json.startsWith("\xEF\xBB\xBF") ? json.mid(3) : json;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        problems.error("", QString("not valid JSON at %1: %2")
                               .arg(describeOffset(text, error.offset), error.errorString()));
        return {};
    }
    if (!document.isObject()) {
        problems.error("bank", "must be a JSON object");
        return {};
    }
    JsonFields bank(document.object(), "", problems);
    bank.allowOnly(
        {"title", "language", "flags", "forms", "generateForms", "records", "recordsFrom"},
        "a bank");
    PackageContents contents;
    contents.header.Title = bank.text("title", MaxTitleBytes).value_or("");
    contents.header.LanguageByte =
        static_cast<std::uint8_t>(bank.integer("language", 0, 255).value_or(0));
    contents.header.Flags = parseFlags(bank.value("flags"), problems);

    const auto errorsBefore = problems.errors().size();
    contents.records = readRecords(bank, problems, loadRecords);
    const bool recordsReadable = problems.errors().size() == errorsBefore;
    contents.forms = readForms(bank, contents, recordsReadable, problems);
    CheckFormPositions(contents, problems);
    return contents;
}

PackageContents ParseQuestionBank(const QByteArray& json) {
    BankProblems problems;
    PackageContents contents = ParseQuestionBank(json, problems);
    problems.throwIfErrors();
    return contents;
}

} // namespace mkpackage
