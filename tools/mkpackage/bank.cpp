#include "bank.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

[[noreturn]] void fail(const QString& field, const QString& problem) {
    throw BankError((field + ": " + problem).toStdString());
}

QJsonValue require(const QJsonObject& object, const QString& name, const QString& where) {
    const QJsonValue value = object.value(name);
    if (value.isUndefined()) {
        fail(where + name, "is missing");
    }
    return value;
}

std::string text(const QJsonValue& value, const QString& field, qsizetype maxBytes = 0xFFFF) {
    if (!value.isString()) {
        fail(field, "must be a text");
    }
    const QByteArray bytes = value.toString().toUtf8();
    if (bytes.size() > maxBytes) {
        fail(field, QString("is %1 bytes long; at most %2 fit").arg(bytes.size()).arg(maxBytes));
    }
    return bytes.toStdString();
}

int integer(const QJsonValue& value, const QString& field, int low, int high) {
    const double number = value.toDouble(-1e300);
    // Range first: converting a double outside int's range is undefined.
    if (!value.isDouble() || !(number >= low && number <= high) || number != std::trunc(number)) {
        fail(field, QString("must be a whole number from %1 to %2").arg(low).arg(high));
    }
    return static_cast<int>(number);
}

std::uint8_t parseFlags(const QJsonValue& value) {
    static const std::pair<const char*, std::uint8_t> names[] = {{"shortTest", pfShortTest},
                                                                 {"domainAreas", pfDomainAreas},
                                                                 {"phaseAreas", pfPhaseAreas},
                                                                 {"classExam", pfClassExam}};
    if (value.isUndefined()) {
        return 0;
    }
    if (!value.isArray()) {
        fail("flags", "must be a list of flag names");
    }
    std::uint8_t flags = 0;
    const QJsonArray list = value.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const auto* found =
            std::find_if(std::begin(names), std::end(names),
                         [&](const auto& entry) { return list[i].toString() == entry.first; });
        if (found == std::end(names)) {
            fail(QString("flags[%1]").arg(i),
                 "must be one of shortTest, domainAreas, phaseAreas, classExam");
        }
        flags |= found->second;
    }
    return flags;
}

DataRecord parseRecord(const QJsonValue& value, const QString& where) {
    if (!value.isObject()) {
        fail(where, "must be an object");
    }
    const QJsonObject object = value.toObject();
    DataRecord record;
    if (object.value("empty").toBool(false)) {
        return record;
    }
    const QString prefix = where + ".";
    record.Area =
        static_cast<std::uint8_t>(integer(require(object, "area", prefix), prefix + "area", 1, 10));
    record.Question = text(require(object, "question", prefix), prefix + "question");
    for (const char* name : {"answers", "reasons"}) {
        const QJsonValue list = require(object, name, prefix);
        if (!list.isArray() || list.toArray().size() != 4) {
            fail(prefix + name, "must be a list of exactly 4 texts");
        }
        auto& target = QString(name) == "answers" ? record.Answers : record.Reasons;
        for (int i = 0; i < 4; ++i) {
            target[static_cast<std::size_t>(i)] =
                text(list.toArray()[i], QString("%1%2[%3]").arg(prefix, name).arg(i));
        }
    }
    record.Explanation = text(require(object, "explanation", prefix), prefix + "explanation");
    record.PictureFile =
        text(object.value("picture").isUndefined() ? QJsonValue("") : object.value("picture"),
             prefix + "picture");
    return record;
}

TestForm parseForm(const QJsonValue& value, const QString& where, std::size_t recordCount) {
    if (!value.isObject()) {
        fail(where, "must be an object");
    }
    const QJsonObject object = value.toObject();
    const QString prefix = where + ".";
    const QJsonValue numbers = require(object, "questions", prefix);
    const QJsonValue keys = require(object, "keys", prefix);
    if (!numbers.isArray() || numbers.toArray().size() > MaxPositions) {
        fail(prefix + "questions",
             QString("must be a list of at most %1 record numbers").arg(MaxPositions));
    }
    if (!keys.isArray() || keys.toArray().size() != numbers.toArray().size()) {
        fail(prefix + "keys", "must be a list with one answer key for each question");
    }
    TestForm form;
    for (qsizetype i = 0; i < numbers.toArray().size(); ++i) {
        form.QuestionNumbers[static_cast<std::size_t>(i)] =
            integer(numbers.toArray()[i], QString("%1questions[%2]").arg(prefix).arg(i), 0,
                    static_cast<int>(recordCount) - 1);
        form.AnswerKeys[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
            integer(keys.toArray()[i], QString("%1keys[%2]").arg(prefix).arg(i), 0, 3));
    }
    return form;
}

std::vector<TestForm> generateForms(const QJsonValue& value,
                                    const std::vector<DataRecord>& records) {
    if (!value.isObject()) {
        fail("generateForms", "must be an object with count, positions and seed");
    }
    const QJsonObject object = value.toObject();
    const int count =
        integer(require(object, "count", "generateForms."), "generateForms.count", 1, 255);
    const int positions = integer(require(object, "positions", "generateForms."),
                                  "generateForms.positions", 1, MaxPositions);
    const int seed =
        integer(object.value("seed").isUndefined() ? QJsonValue(1) : object.value("seed"),
                "generateForms.seed", 0, 0x7FFFFFFF);
    std::vector<std::int32_t> questions;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].Area != 0) {
            questions.push_back(static_cast<std::int32_t>(i));
        }
    }
    if (questions.empty()) {
        fail("generateForms", "needs at least one record that is not empty");
    }
    std::mt19937 random(static_cast<std::uint32_t>(seed));
    std::vector<TestForm> forms(static_cast<std::size_t>(count));
    for (TestForm& form : forms) {
        std::vector<std::int32_t> pool;
        for (int p = 0; p < positions; ++p) {
            if (pool.empty()) {
                pool = questions;
                std::shuffle(pool.begin(), pool.end(), random);
            }
            form.QuestionNumbers[static_cast<std::size_t>(p)] = pool.back();
            pool.pop_back();
            form.AnswerKeys[static_cast<std::size_t>(p)] =
                static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 3)(random));
        }
    }
    return forms;
}

QString describeOffset(const QByteArray& json, int offset) {
    const QByteArray before = json.left(offset);
    const auto line = before.count('\n') + 1;
    const auto column = offset - before.lastIndexOf('\n');
    return QString("line %1, column %2").arg(line).arg(column);
}

} // namespace

PackageContents ParseQuestionBank(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        throw BankError(QString("not valid JSON at %1: %2")
                            .arg(describeOffset(json, error.offset), error.errorString())
                            .toStdString());
    }
    if (!document.isObject()) {
        fail("bank", "must be a JSON object");
    }
    const QJsonObject bank = document.object();
    PackageContents contents;
    contents.header.Title = text(require(bank, "title", ""), "title", 60);
    contents.header.LanguageByte =
        static_cast<std::uint8_t>(integer(require(bank, "language", ""), "language", 0, 255));
    contents.header.Flags = parseFlags(bank.value("flags"));

    const QJsonValue records = require(bank, "records", "");
    if (!records.isArray() || records.toArray().size() > 9999) {
        fail("records", "must be a list of at most 9999 records");
    }
    for (qsizetype i = 0; i < records.toArray().size(); ++i) {
        contents.records.push_back(
            parseRecord(records.toArray()[i], QString("records[%1]").arg(i)));
    }

    const bool explicitForms = bank.contains("forms");
    if (explicitForms == bank.contains("generateForms")) {
        fail("forms", "give either forms or generateForms");
    }
    if (explicitForms) {
        const QJsonValue forms = bank.value("forms");
        if (!forms.isArray() || forms.toArray().size() > 255) {
            fail("forms", "must be a list of at most 255 test forms");
        }
        for (qsizetype i = 0; i < forms.toArray().size(); ++i) {
            contents.forms.push_back(parseForm(forms.toArray()[i], QString("forms[%1]").arg(i),
                                               contents.records.size()));
        }
    } else {
        contents.forms = generateForms(bank.value("generateForms"), contents.records);
    }
    return contents;
}
