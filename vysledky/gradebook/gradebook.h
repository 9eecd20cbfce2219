#pragma once

#include "classreport.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace vysledky {

// Why the gradebook failed; the program words it in the user's language.
class GradebookError : public std::runtime_error {
  public:
    enum Kind {
        BadUrl,        // detail: what is wrong with it
        NoDriver,      // detail: the driver's name
        NoDescriptors, // too many files open to load the driver or to open the database
        CannotOpen,    // detail: the driver's reason
        Missing,       // a report asked of a gradebook that was never made
        NotAGradebook, // a database or file without the gradebook's tables
        Newer,         // made by a newer program: version, latest
        ReadOnly,      // it has to change but cannot be written
        DiskFull,
        Failed, // a statement failed; detail: the driver's reason
    };

    GradebookError(Kind kind, QString where, QString detail = {}, int version = 0, int latest = 0);

    Kind kind() const { return kind_; }
    const QString& where() const { return where_; } // the file or the database
    const QString& detail() const { return detail_; }
    int version() const { return version_; }
    int latest() const { return latest_; }

  private:
    Kind kind_;
    QString where_, detail_;
    int version_, latest_;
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
    // Import and the window make the gradebook when it is not there (an SQLite file only its
    // owner reads, in folders made for it only its owner opens); reports read an existing one
    // and change nothing unless its schema is older.
    enum class Access { CreateOrWrite, ReadExisting };

    explicit Gradebook(const DatabaseLocation& location, Access access = Access::CreateOrWrite);
    ~Gradebook();
    Gradebook(const Gradebook&) = delete;
    Gradebook& operator=(const Gradebook&) = delete;

    struct Added {
        bool added = false;
        long long id = 0;   // when added
        std::string digest; // of the bytes, what tells identical files
    };
    // Adds the results that are not there yet in one transaction; a result of the same bytes and
    // the same student as one there already, or as one before it in `results`, is not added
    // again (the same bytes under another name are a result of their own). Two processes adding
    // the same files at once add each once.
    std::vector<Added> Add(const std::vector<NewResult>& results);
    Added Add(const NewResult& result);

    std::vector<StoredResult> Results() const;
    // The stored results outside `batch` (one that was just added, with its ids) of the same
    // answer words or the same student as any result of it: their ids, students, packages,
    // answer words and digests, what the warnings compare. Results of other words that share a
    // key with the batch's may come too.
    std::vector<StoredResult> Related(const std::vector<StoredResult>& batch) const;
    const DatabaseLocation& Location() const { return location_; }

  private:
    class Connection;
    DatabaseLocation location_;
    std::unique_ptr<Connection> connection_;
};

} // namespace vysledky
