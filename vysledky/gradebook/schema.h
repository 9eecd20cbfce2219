#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

#include <functional>
#include <vector>

namespace vysledky {

enum class Dialect { Sqlite, Postgres };

// One step of the schema, from the version before it to `version`: statements, and then what SQL
// cannot say (values computed by the program), in the same transaction.
struct Migration {
    int version;
    QStringList sqlite;
    QStringList postgres;
    std::function<void(QSqlDatabase&)> fill = {};
};

// What the import looks copied answers up by: a number of the answers' text, small in an index
// where the text is not. Results of one key may still differ; they are compared whole.
qint64 AnswersKey(const QString& answerMasks);

// Every step since the first release, in order; a new release appends, never edits.
const std::vector<Migration>& Migrations();

// Brings the schema to the last version of `migrations` in one transaction that excludes any
// other process doing the same. Throws GradebookError for a database of a newer version.
void Migrate(QSqlDatabase& database, Dialect dialect,
             const std::vector<Migration>& migrations = Migrations());

// The version the database is at; 0 when it has no schema yet.
int StoredSchemaVersion(QSqlDatabase& database);

// What loading a database driver's libraries or opening a database with its journals takes at
// most: fewer left tell why they failed.
constexpr int DatabaseDescriptors = 4;

class GradebookError;
// The error a failed statement gives, named as disk full or read-only when it is that.
GradebookError SqlFailure(const QString& where, const QSqlError& error);

} // namespace vysledky
