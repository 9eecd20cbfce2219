#include "bankproblems.h"

namespace mkpackage {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

BankError::BankError(const std::vector<std::string>& problems)
    : std::runtime_error(joinLines(problems)), problems_(problems) {}

std::string BankProblems::placed(const QString& place, const QString& problem) const {
    QString line = place.isEmpty() ? problem : place + ": " + problem;
    return (file_.isEmpty() ? line : file_ + ": " + line).toStdString();
}

void BankProblems::error(const QString& place, const QString& problem) {
    errors_.push_back(placed(place, problem));
}

void BankProblems::warning(const QString& place, const QString& problem) {
    warnings_.push_back(placed(place, problem));
}

void BankProblems::merge(const BankProblems& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
    warnings_.insert(warnings_.end(), other.warnings_.begin(), other.warnings_.end());
}

void BankProblems::merge(const BankError& error) {
    errors_.insert(errors_.end(), error.problems().begin(), error.problems().end());
}

void BankProblems::throwIfErrors() const {
    if (hasErrors()) {
        throw BankError(errors_);
    }
}

} // namespace mkpackage
