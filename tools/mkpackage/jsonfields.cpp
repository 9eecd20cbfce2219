/*
 * Checks the values of a bank's JSON objects. Each failed check records one error at the value's
 * dotted place and yields no value, so reading can go on and report every problem of a bank in one
 * run.
 */
#include "jsonfields.h"

#include "texts.h"

#include <QStringList>

#include <cmath>

namespace mkpackage {

std::optional<std::string> TextValue(const QJsonValue& value, const QString& place,
                                     BankProblems& problems, qsizetype maxBytes) {
    if (!value.isString()) {
        problems.error(place, mkpackage::Texts::tr("musí být text"));
        return std::nullopt;
    }
    const QByteArray bytes = value.toString().toUtf8();
    // The limit counts UTF-8 bytes, not characters: with the default 65535, 30000 two-byte letters
    // take 60000 bytes and fit.
    if (bytes.size() > maxBytes) {
        problems.error(place, mkpackage::Texts::tr("má %1 bajtů; vejde se nejvýše %2"),
                       {bytes.size(), maxBytes});
        return std::nullopt;
    }
    return bytes.toStdString();
}

std::optional<int> IntegerValue(const QJsonValue& value, const QString& place, int low, int high,
                                BankProblems& problems) {
    // The negated range test also rejects NaN. A value of 2.5 asked for in 0..10 passes the range
    // test but fails the truncation test.
    const double number = value.toDouble(-1e300);
    // Range first: converting a double outside int's range is undefined.
    if (!value.isDouble() || !(number >= low && number <= high) || number != std::trunc(number)) {
        problems.error(place, mkpackage::Texts::tr("musí být celé číslo od %1 do %2"), {low, high});
        return std::nullopt;
    }
    return static_cast<int>(number);
}

void JsonFields::allowOnly(std::initializer_list<const char*> known, const QString& whatTakesThem) {
    QStringList names;
    for (const char* name : known) {
        names << name;
    }
    // Each unknown key gets its own error listing all the known keys; checking does not stop at
    // the first unknown key.
    for (const QString& key : object_.keys()) {
        if (!names.contains(key)) {
            problems_.error(placeOf(key), mkpackage::Texts::tr("neznámý klíč; %1 má klíče %2"),
                            {whatTakesThem, names.join(", ")});
        }
    }
}

QString JsonFields::placeOf(const QString& name) const {
    // With the place "records[3]" and the name "Answer", this gives "records[3].Answer"; the bank
    // itself, with an empty place, uses the bare name.
    return place_.isEmpty() ? name : place_ + "." + name;
}

std::optional<QJsonValue> JsonFields::required(const char* name) {
    if (!object_.contains(name)) {
        problems_.error(placeOf(name), mkpackage::Texts::tr("chybí"));
        return std::nullopt;
    }
    return object_.value(name);
}

std::optional<std::string> JsonFields::text(const char* name, qsizetype maxBytes) {
    const auto value = required(name);
    return value ? TextValue(*value, placeOf(name), problems_, maxBytes) : std::nullopt;
}

std::optional<int> JsonFields::integer(const char* name, int low, int high) {
    const auto value = required(name);
    return value ? IntegerValue(*value, placeOf(name), low, high, problems_) : std::nullopt;
}

} // namespace mkpackage
