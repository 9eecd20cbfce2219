#pragma once

#include <QString>

#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkpackage {

// A question bank that cannot become a package; one line per problem, each naming its place.
class BankError : public std::runtime_error {
  public:
    explicit BankError(const std::vector<std::string>& problems);
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::vector<std::string> problems_;
};

// A value put into a problem's text: whole numbers in plain digits whatever the locale, texts
// (UTF-8 for std::string) as they are.
struct Shown {
    template <std::integral Number> Shown(Number number) : text(QString::number(number)) {}
    Shown(double number) : text(QString::number(number)) {}
    Shown(const QString& text) : text(text) {}
    Shown(const std::string& text);
    Shown(const char* text) : text(QString::fromUtf8(text)) {}
    QString text;
};

// Where a problem stands: a text, or a function that words it only when the problem is told,
// for places that come a million times over.
class Place {
  public:
    Place(const QString& text) : text_(text) {}
    Place(const char* text) : text_(QString::fromUtf8(text)) {}
    Place(std::function<QString()> make) : make_(std::move(make)) {}
    QString text() const { return make_ ? make_() : text_; }

  private:
    QString text_;
    std::function<QString()> make_;
};

// Collects every error and warning of a bank with its place (a field such as `records[3].area`,
// or a row and column of a table), so that one run reports them all. A kind of problem (one
// text with its own values) is told at most ShownPerKind times, then counted: a table that
// repeats one fault a million times gives a few lines.
class BankProblems {
  public:
    static constexpr std::size_t ShownPerKind = 10;

    // `file` starts every problem recorded here; none for a bank given as text. The places of
    // a table follow its name after a comma ("otazky.csv, row 6, column L (picture): …").
    explicit BankProblems(const QString& file = {}, bool table = false)
        : file_(file), table_(table) {}

    // `text` is in the user's language, with %1, %2, … for `values`.
    void error(const Place& place, const QString& text, std::initializer_list<Shown> values = {});
    void warning(const Place& place, const QString& text, std::initializer_list<Shown> values = {});
    // Takes over the problems found in another file, or a file's error, as they stand.
    void merge(const BankProblems& other);
    void merge(const BankError& error);

    const QString& file() const { return file_; }
    bool isTable() const { return table_; }
    bool hasErrors() const { return errorCount() > 0; }
    std::size_t errorCount() const { return errors_.count(); }
    // One line each, with a count after the last line told of a kind that came more often.
    std::vector<std::string> errors() const { return errors_.lines(); }
    std::vector<std::string> warnings() const { return warnings_.lines(); }
    void throwIfErrors() const;

  private:
    class Lines {
      public:
        // Words the line only when it is told.
        void add(const QString& kind, const std::function<std::string()>& line);
        void merge(const Lines& other);
        std::size_t count() const;
        std::vector<std::string> lines() const;

      private:
        struct Kind {
            std::size_t told = 0;
            std::size_t untold = 0;
        };
        std::vector<std::pair<std::string, QString>> told_; // each line with its kind
        std::map<QString, Kind> kinds_;
    };

    std::string placed(const Place& place, const QString& problem) const;

    QString file_;
    bool table_ = false;
    Lines errors_;
    Lines warnings_;
};

// `text` with %1 to %9 replaced by `values` in one pass, so that a value holding "%2" stays as
// it is.
QString Filled(const QString& text, std::initializer_list<Shown> values);

} // namespace mkpackage
