/*
 * Collects problems and words them. Each error or warning is keyed by its text before the values
 * are filled in, so one message with different values is one kind. Only the first ShownPerKind
 * lines of a kind are worded; later ones are only counted, and lines() puts a count line after the
 * last told line of that kind. placed() puts the file and the place before each line, and
 * BankError joins the lines with newlines for what() while keeping the list for merging back.
 */
#include "bankproblems.h"

#include "texts.h"

#include <QDir>

namespace mkpackage {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Lines are joined with a newline between them and none at the end; an empty list gives an
        // empty string.
        text += (text.empty() ? "" : "\n") + line;
    }
    return text;
}

} // namespace

BankError::BankError(const std::vector<std::string>& problems)
    : std::runtime_error(joinLines(problems)), problems_(problems) {}

Shown::Shown(const std::string& text)
    : text(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {}

QString Filled(const QString& text, std::initializer_list<Shown> values) {
    QString filled;
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar digit = i + 1 < text.size() ? text[i + 1] : QChar();
        const auto index = static_cast<std::size_t>(digit.unicode() - u'1');
        // One pass, left to right: "%" followed by 1–9 is replaced only when that many values were
        // given, and the digit is skipped. Any other "%" stays. With values {a, b}, "%2 of %3%"
        // becomes "b of %3%".
        if (text[i] == '%' && digit >= '1' && digit <= '9' && index < values.size()) {
            filled += values.begin()[index].text;
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

void BankProblems::Lines::add(const QString& kind, const std::function<std::string()>& line) {
    Kind& counts = kinds_[kind];
    // Once ShownPerKind lines of a kind are told, later ones only raise `untold`, and `line` is
    // never called for them.
    if (counts.told == ShownPerKind) {
        ++counts.untold;
        return;
    }
    ++counts.told;
    told_.emplace_back(line(), kind);
}

void BankProblems::Lines::merge(const Lines& other) {
    told_.insert(told_.end(), other.told_.begin(), other.told_.end());
    // Told and untold counts are summed, and every told line of `other` is appended, so after a
    // merge a kind can hold more than ShownPerKind told lines.
    for (const auto& [kind, counts] : other.kinds_) {
        kinds_[kind].told += counts.told;
        kinds_[kind].untold += counts.untold;
    }
}

std::size_t BankProblems::Lines::count() const {
    // This counts every problem recorded: the told lines plus each kind's untold ones.
    std::size_t count = told_.size();
    for (const auto& entry : kinds_) {
        count += entry.second.untold;
    }
    return count;
}

std::vector<std::string> BankProblems::Lines::lines() const {
    std::vector<std::string> lines;
    std::map<QString, std::size_t> seen;
    for (const auto& [line, kind] : told_) {
        lines.push_back(line);
        const Kind& counts = kinds_.at(kind);
        // `seen` tallies the lines of each kind so far. When it reaches the kind's told count and
        // some were untold, the count line follows: 13 of one kind give 10 lines and then one
        // count line for 3.
        if (++seen[kind] == counts.told && counts.untold > 0) {
            lines.push_back(mkpackage::Texts::tr("… a stejného druhu ještě %1×")
                                .arg(counts.untold)
                                .toStdString());
        }
    }
    return lines;
}

std::string BankProblems::placed(const Place& where, const QString& problem) const {
    const QString place = where.text();
    const QString line = place.isEmpty() ? problem : place + ": " + problem;
    if (file_.isEmpty()) {
        return line.toStdString();
    }
    // Paths joined by the toolkit have forward slashes; the user sees the system's own.
    return (QDir::toNativeSeparators(file_) + (table_ && !place.isEmpty() ? ", " : ": ") + line)
        .toStdString();
}

void BankProblems::error(const Place& place, const QString& text,
                         std::initializer_list<Shown> values) {
    errors_.add(text, [&] { return placed(place, Filled(text, values)); });
}

void BankProblems::warning(const Place& place, const QString& text,
                           std::initializer_list<Shown> values) {
    warnings_.add(text, [&] { return placed(place, Filled(text, values)); });
}

void BankProblems::merge(const BankProblems& other) {
    errors_.merge(other.errors_);
    warnings_.merge(other.warnings_);
}

void BankProblems::merge(const BankError& error) {
    for (const std::string& line : error.problems()) {
        // Each line of the error is its own kind, keyed by its whole text. It is taken as it
        // stands, without this collector's file prefix.
        errors_.add(QString::fromStdString(line), [&] { return line; });
    }
}

void BankProblems::throwIfErrors() const {
    if (hasErrors()) {
        // The error holds the told lines together with their count lines.
        throw BankError(errors());
    }
}

} // namespace mkpackage
