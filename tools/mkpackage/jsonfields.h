#pragma once

#include "bankproblems.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <initializer_list>
#include <optional>
#include <string>

namespace mkpackage {

// Checked conversions of JSON values; each problem is recorded at `place` and gives no value.
std::optional<std::string> TextValue(const QJsonValue& value, const QString& place,
                                     BankProblems& problems, qsizetype maxBytes = 0xFFFF);
std::optional<int> IntegerValue(const QJsonValue& value, const QString& place, int low, int high,
                                BankProblems& problems);

// The fields of one JSON object of a bank, named in problems by the object's place
// (`records[3]`, `generateForms`; empty for the bank itself).
class JsonFields {
  public:
    JsonFields(const QJsonObject& object, const QString& place, BankProblems& problems)
        : object_(object), place_(place), problems_(problems) {}

    // Refuses every key that is not one of `known`, so that a misspelt key is never ignored.
    void allowOnly(std::initializer_list<const char*> known, const QString& whatTakesThem);

    bool has(const char* name) const { return object_.contains(name); }
    QJsonValue value(const char* name) const { return object_.value(name); }
    QString placeOf(const QString& name) const;
    // The value of a key the object must have; records "is missing" otherwise.
    std::optional<QJsonValue> required(const char* name);

    std::optional<std::string> text(const char* name, qsizetype maxBytes = 0xFFFF);
    std::optional<int> integer(const char* name, int low, int high);

  private:
    QJsonObject object_;
    QString place_;
    BankProblems& problems_;
};

} // namespace mkpackage
