#include "schema.h"

#include "gradebook.h"
#include "systemfile.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vysledky {

namespace {

// Any number of this program's own; it keeps two processes from migrating at once.
constexpr const char* PostgresMigrationLock = "SELECT pg_advisory_xact_lock(1498214571)";

// The columns of the results table, in their order.
const char* const ResultColumns =
    "id, digest, student, source, package_file, title, date_text, passed, minutes, percent, "
    "answer_masks, question_count, threshold, time_limit, rule_from_package, scramble_key, "
    "content, imported_at";

// The table and its index of students; the digest is unique by a constraint of its column or
// one of the table, which `rest` (after the last column) holds with any later columns.
QStringList resultsTable(const QString& name, const QString& idColumn, const QString& bytesType,
                         const QString& digestUnique, const QString& rest,
                         const QString& digestType = "TEXT") {
    return {"CREATE TABLE " + name +
                " ("
                "id " +
                idColumn +
                ", "
                "digest " +
                digestType + " NOT NULL" + digestUnique +
                ", "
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
                "imported_at TEXT NOT NULL" +
                rest + ")",
            "CREATE INDEX " + name + "_student ON " + name + " (student)"};
}

void run(const QSqlDatabase& database, QSqlQuery& query, const QString& statement) {
    if (!query.exec(statement)) {
        throw SqlFailure(database.databaseName(), query.lastError());
    }
}

// The key of every stored result's answers, computed here: SQL has no hash of its own.
void fillAnswersKeys(QSqlDatabase& database) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    run(database, query, "SELECT id, answer_masks FROM results");
    std::vector<std::pair<qlonglong, qint64>> keys;
    while (query.next()) {
        keys.emplace_back(query.value(0).toLongLong(), AnswersKey(query.value(1).toString()));
    }
    query.finish();
    QSqlQuery update(database);
    if (!update.prepare("UPDATE results SET answers_key = ? WHERE id = ?")) {
        throw SqlFailure(database.databaseName(), update.lastError());
    }
    for (const auto& [id, key] : keys) {
        update.bindValue(0, key);
        update.bindValue(1, id);
        if (!update.exec()) {
            throw SqlFailure(database.databaseName(), update.lastError());
        }
    }
}

// What a digest stored as text is as bytes: hex is read, and any other text is kept as its bytes,
// as PostgreSQL's migration does.
QByteArray digestBytes(const QString& text) {
    static const QRegularExpression hex("^(?:[0-9a-f]{2})*$");
    return hex.match(text).hasMatch() ? QByteArray::fromHex(text.toLatin1()) : text.toUtf8();
}

// Digests stored as hex text become their bytes; PostgreSQL converts them as it changes the
// column's type.
void fillDigestBytes(QSqlDatabase& database) {
    if (database.driverName() != "QSQLITE") {
        return;
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    run(database, query, "SELECT id, digest FROM results");
    std::vector<std::pair<qlonglong, QByteArray>> digests;
    while (query.next()) {
        digests.emplace_back(query.value(0).toLongLong(), digestBytes(query.value(1).toString()));
    }
    query.finish();
    QSqlQuery update(database);
    if (!update.prepare("UPDATE results SET digest = ? WHERE id = ?")) {
        throw SqlFailure(database.databaseName(), update.lastError());
    }
    for (const auto& [id, digest] : digests) {
        update.bindValue(0, digest);
        update.bindValue(1, id);
        if (!update.exec()) {
            throw SqlFailure(database.databaseName(), update.lastError());
        }
    }
}

} // namespace

qint64 AnswersKey(const QString& answerMasks) {
    // FNV-1a over the text's UTF-16 units.
    std::uint64_t hash = 14695981039346656037ull;
    for (const QChar c : answerMasks) {
        hash = (hash ^ c.unicode()) * 1099511628211ull;
    }
    return static_cast<qint64>(hash);
}

GradebookError SqlFailure(const QString& where, const QSqlError& error) {
    // PostgreSQL's SQLSTATE has five characters; SQLite's result codes are numbers, an extended
    // one holding the primary code in its low byte.
    const QString code = error.nativeErrorCode();
    const bool postgres = code.size() == 5;
    const int sqlite = postgres ? -1 : code.toInt() & 0xFF;
    if (code == "53100" || sqlite == 13) {
        return GradebookError(GradebookError::DiskFull, where);
    }
    if (code == "25006" || sqlite == 8) {
        return GradebookError(GradebookError::ReadOnly, where);
    }
    if (sqlite == 26) {
        return GradebookError(GradebookError::NotAGradebook, where);
    }
    // A journal or log that cannot be opened, when no descriptor is left for it.
    if (sqlite == 14 && FewFileDescriptorsLeft(DatabaseDescriptors)) {
        return GradebookError(GradebookError::NoDescriptors, where);
    }
    return GradebookError(GradebookError::Failed, where, error.text());
}

const std::vector<Migration>& Migrations() {
    // Import asks for results of the same answers (a copied file) among all.
    static const QStringList answersIndex = {
        "CREATE INDEX results_answers ON results (answer_masks)"};
    // The same bytes are kept once per student: a copy handed in under another name is a
    // result of its own. SQLite changes a constraint only by building the table anew.
    static const QStringList oncePerStudentSqlite = [] {
        QStringList statements = resultsTable("results_new", "INTEGER PRIMARY KEY AUTOINCREMENT",
                                              "BLOB", "", ", UNIQUE (digest, student)")
                                     .mid(0, 1);
        statements
            << QString("INSERT INTO results_new (%1) SELECT %1 FROM results").arg(ResultColumns)
            << "DROP TABLE results"
            << "ALTER TABLE results_new RENAME TO results"
            << "CREATE INDEX results_student ON results (student)" << answersIndex;
        return statements;
    }();
    static const QStringList oncePerStudentPostgres = {
        "ALTER TABLE results DROP CONSTRAINT results_digest_key",
        "ALTER TABLE results ADD CONSTRAINT results_digest_student UNIQUE (digest, student)"};
    // An import writes every index page it touches once per batch, and keys spread over the
    // whole index touch a page for nearly every result: fewer and smaller keys are fewer pages.
    // The student is looked up by the first column of the unique pair, and copied answers by a
    // number in place of their text.
    static const QStringList smallKeysSqlite = [] {
        QStringList statements =
            resultsTable("results_new", "INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB", "",
                         ", answers_key INTEGER NOT NULL DEFAULT 0, UNIQUE (student, digest)")
                .mid(0, 1);
        statements
            << QString("INSERT INTO results_new (%1) SELECT %1 FROM results").arg(ResultColumns)
            << "DROP TABLE results"
            << "ALTER TABLE results_new RENAME TO results"
            << "CREATE INDEX results_answers_key ON results (answers_key)";
        return statements;
    }();
    static const QStringList smallKeysPostgres = {
        "ALTER TABLE results ADD COLUMN answers_key BIGINT NOT NULL DEFAULT 0",
        "ALTER TABLE results DROP CONSTRAINT results_digest_student",
        "ALTER TABLE results ADD CONSTRAINT results_student_digest UNIQUE (student, digest)",
        "DROP INDEX results_student",
        "DROP INDEX results_answers",
        "CREATE INDEX results_answers_key ON results (answers_key)"};
    // The digest as its 32 bytes: the unique key, which every batch writes pages of, is a third
    // smaller.
    static const QStringList digestBytesSqlite = [] {
        QStringList statements =
            resultsTable("results_new", "INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB", "",
                         ", answers_key INTEGER NOT NULL DEFAULT 0, UNIQUE (student, digest)",
                         "BLOB")
                .mid(0, 1);
        statements << QString("INSERT INTO results_new (%1, answers_key) SELECT %1, answers_key "
                              "FROM results")
                          .arg(ResultColumns)
                   << "DROP TABLE results"
                   << "ALTER TABLE results_new RENAME TO results"
                   << "CREATE INDEX results_answers_key ON results (answers_key)";
        return statements;
    }();
    static const QStringList digestBytesPostgres = {
        "ALTER TABLE results ALTER COLUMN digest TYPE BYTEA USING CASE WHEN digest ~ "
        "'^([0-9a-f]{2})*$' THEN decode(digest, 'hex') ELSE convert_to(digest, 'UTF8') END"};
    static const std::vector<Migration> migrations = {
        {1, resultsTable("results", "INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB", " UNIQUE", ""),
         resultsTable("results", "BIGSERIAL PRIMARY KEY", "BYTEA", " UNIQUE", "")},
        {2, answersIndex, answersIndex},
        {3, oncePerStudentSqlite, oncePerStudentPostgres},
        {4, smallKeysSqlite, smallKeysPostgres, fillAnswersKeys},
        {5, digestBytesSqlite, digestBytesPostgres, fillDigestBytes},
    };
    return migrations;
}

int StoredSchemaVersion(QSqlDatabase& database) {
    if (!database.tables().contains("schema_version")) {
        return 0;
    }
    QSqlQuery query(database);
    run(database, query, "SELECT version FROM schema_version");
    return query.next() ? query.value(0).toInt() : 0;
}

void Migrate(QSqlDatabase& database, Dialect dialect, const std::vector<Migration>& migrations) {
    // Up to date: nothing is written, so a gradebook that cannot be written opens.
    if (StoredSchemaVersion(database) == (migrations.empty() ? 0 : migrations.back().version)) {
        return;
    }
    QSqlQuery query(database);
    run(database, query, dialect == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        if (dialect == Dialect::Postgres) {
            run(database, query, PostgresMigrationLock);
        }
        // Asked only now, under the lock, so that of two processes only the first creates it.
        if (!database.tables().contains("schema_version")) {
            run(database, query, "CREATE TABLE schema_version (version INTEGER NOT NULL)");
        }
        run(database, query, "SELECT version FROM schema_version");
        int version = 0;
        if (query.next()) {
            version = query.value(0).toInt();
        } else {
            run(database, query, "INSERT INTO schema_version (version) VALUES (0)");
        }
        const int latest = migrations.empty() ? 0 : migrations.back().version;
        if (version > latest) {
            throw GradebookError(GradebookError::Newer, database.databaseName(), {}, version,
                                 latest);
        }
        for (const Migration& migration : migrations) {
            if (migration.version <= version) {
                continue;
            }
            for (const QString& statement :
                 dialect == Dialect::Sqlite ? migration.sqlite : migration.postgres) {
                run(database, query, statement);
            }
            if (migration.fill) {
                migration.fill(database);
            }
            run(database, query,
                "UPDATE schema_version SET version = " + QString::number(migration.version));
        }
        run(database, query, "COMMIT");
    } catch (...) {
        query.exec("ROLLBACK");
        throw;
    }
}

} // namespace vysledky
