#pragma once

#include "classreport.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vysledky {

class GradebookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the gradebook lives: a PostgreSQL URL (postgresql://user:password@host:port/name,
// ?host=/socket/folder for a local socket) or the path of an SQLite file.
struct DatabaseLocation {
    enum Kind { Sqlite, Postgres } kind = Sqlite;
    QString path; // SQLite
    QString host, user, password, name, options;
    int port = -1;
};

DatabaseLocation ParseDatabaseLocation(const QString& argument);
// The SQLite file in the user's data folder.
QString DefaultDatabasePath();

struct NewResult {
    QByteArray bytes; // the file as it came, kept beside what was decoded from it
    std::uint8_t scrambleKey = 0;
    StoredResult result;
};

// The teacher's gradebook: every result imported once, over classes and years, in SQLite or a
// shared PostgreSQL database through Qt's SQL drivers. The schema carries its version and is
// migrated when opened.
class Gradebook {
  public:
    explicit Gradebook(const DatabaseLocation& location);
    ~Gradebook();
    Gradebook(const Gradebook&) = delete;
    Gradebook& operator=(const Gradebook&) = delete;

    struct Added {
        bool added = false;
        QString existingStudent; // when the same bytes were there already
    };
    // Adds the result in one transaction unless a file of the same bytes is there already; two
    // processes adding the same file at once add it once.
    Added Add(const NewResult& result);

    std::vector<StoredResult> Results() const;
    int SchemaVersion() const;
    QString Description() const; // the file or the database, for messages

  private:
    class Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace vysledky
