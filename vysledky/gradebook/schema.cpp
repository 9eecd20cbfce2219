#include "schema.h"

#include "gradebook.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vysledky {

namespace {

// Any number of this program's own; it keeps two processes from migrating at once.
constexpr const char* PostgresMigrationLock = "SELECT pg_advisory_xact_lock(1498214571)";

QStringList resultsTable(const QString& idColumn, const QString& bytesType) {
    return {"CREATE TABLE results ("
            "id " +
                idColumn +
                ", "
                "digest TEXT NOT NULL UNIQUE, "
                "student TEXT NOT NULL, "
                "source TEXT NOT NULL, "
                "package_file TEXT NOT NULL, "
                "title TEXT NOT NULL, "
                "date_text TEXT NOT NULL, "
                "passed INTEGER NOT NULL, "
                "minutes TEXT NOT NULL, "
                "percent BIGINT NOT NULL, "
                "answer_masks TEXT NOT NULL, "
                "question_count INTEGER NOT NULL, "
                "threshold INTEGER NOT NULL, "
                "time_limit INTEGER NOT NULL, "
                "rule_from_package INTEGER NOT NULL, "
                "scramble_key INTEGER NOT NULL, "
                "content " +
                bytesType +
                " NOT NULL, "
                "imported_at TEXT NOT NULL)",
            "CREATE INDEX results_student ON results (student)"};
}

void run(QSqlQuery& query, const QString& statement) {
    if (!query.exec(statement)) {
        throw GradebookError(query.lastError().text().toStdString());
    }
}

} // namespace

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> migrations = {
        {1, resultsTable("INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB"),
         resultsTable("BIGSERIAL PRIMARY KEY", "BYTEA")},
    };
    return migrations;
}

int StoredSchemaVersion(QSqlDatabase& database) {
    if (!database.tables().contains("schema_version")) {
        return 0;
    }
    QSqlQuery query(database);
    run(query, "SELECT version FROM schema_version");
    return query.next() ? query.value(0).toInt() : 0;
}

void Migrate(QSqlDatabase& database, Dialect dialect, const std::vector<Migration>& migrations) {
    QSqlQuery query(database);
    run(query, dialect == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        if (dialect == Dialect::Postgres) {
            run(query, PostgresMigrationLock);
        }
        // Asked only now, under the lock, so that of two processes only the first creates it.
        if (!database.tables().contains("schema_version")) {
            run(query, "CREATE TABLE schema_version (version INTEGER NOT NULL)");
        }
        run(query, "SELECT version FROM schema_version");
        int version = 0;
        if (query.next()) {
            version = query.value(0).toInt();
        } else {
            run(query, "INSERT INTO schema_version (version) VALUES (0)");
        }
        const int latest = migrations.empty() ? 0 : migrations.back().version;
        if (version > latest) {
            throw GradebookError("the gradebook has schema version " + std::to_string(version) +
                                 ", made by a newer program; this one knows versions up to " +
                                 std::to_string(latest));
        }
        for (const Migration& migration : migrations) {
            if (migration.version <= version) {
                continue;
            }
            for (const QString& statement :
                 dialect == Dialect::Sqlite ? migration.sqlite : migration.postgres) {
                run(query, statement);
            }
            run(query, "UPDATE schema_version SET version = " + QString::number(migration.version));
        }
        run(query, "COMMIT");
    } catch (...) {
        query.exec("ROLLBACK");
        throw;
    }
}

} // namespace vysledky
