#pragma once

#include <QString>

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

// Collects every error and warning of a bank with its place (a field such as `records[3].area`,
// or a row and column of a CSV file), so that one run reports them all.
class BankProblems {
  public:
    // `file` starts every problem recorded here; none for a bank given as text.
    explicit BankProblems(const QString& file = {}) : file_(file) {}

    void error(const QString& place, const QString& problem);
    void warning(const QString& place, const QString& problem);
    // Takes over the problems found in another file, or a file's error, as they stand.
    void merge(const BankProblems& other);
    void merge(const BankError& error);

    const QString& file() const { return file_; }
    bool hasErrors() const { return !errors_.empty(); }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    void throwIfErrors() const;

  private:
    std::string placed(const QString& place, const QString& problem) const;

    QString file_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

} // namespace mkpackage
