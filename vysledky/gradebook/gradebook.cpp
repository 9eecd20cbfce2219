#include "gradebook.h"

#include "ioerror.h"
#include "schema.h"
#include "systemfile.h"
#include "systempath.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace vysledky {

namespace {

QAtomicInt connectionCounter;

// Any number of this program's own, another than the migration's.
constexpr const char* PostgresWriterLock = "SELECT pg_advisory_xact_lock(1498214572)";

// Rows per INSERT and values per IN list for a server, where each statement is a round trip,
// and for SQLite, where a statement costs little: there rows returned by a longer INSERT cost
// more than the statements they save, and longer IN lists gain nothing.
constexpr std::size_t RowsPerStatement = 100;
constexpr std::size_t SqliteRowsPerStatement = 1;
constexpr std::size_t ValuesPerList = 250;
constexpr std::size_t SqliteValuesPerList = 32;
constexpr std::size_t ResultColumns = 18;

const char* const StoredColumns =
    "id, student, source, package_file, title, date_text, passed, minutes, percent, "
    "answer_masks, question_count, threshold, time_limit, rule_from_package, imported_at, "
    "digest";

// Texts go into TEXT columns, which take neither NUL characters nor broken UTF-8.
QString storedText(const std::string& bytes) {
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text;
}

std::string fromStored(const QVariant& value) {
    return value.toString().toStdString();
}

QString masksText(const formats::AnswerMasks& masks) {
    QStringList words;
    for (std::uint32_t word : masks) {
        words << QString::number(word, 16);
    }
    return words.join(' ');
}

formats::AnswerMasks masksFrom(const QString& text) {
    formats::AnswerMasks masks{};
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < static_cast<qsizetype>(masks.size()); ++i) {
        masks[static_cast<std::size_t>(i)] = words[i].toUInt(nullptr, 16);
    }
    return masks;
}

// The name of the statement's placeholder at `position`. Values are bound by these names, made
// once: bound by position, Qt formats a name for every value it binds.
const QString& placeholderName(int position) {
    static const std::vector<QString> names = [] {
        std::vector<QString> made;
        for (std::size_t i = 0; i < RowsPerStatement * ResultColumns + 2; ++i) {
            made.push_back(":v" + QString::number(i));
        }
        return made;
    }();
    return names.at(static_cast<std::size_t>(position));
}

// The placeholders at positions first .. first + count - 1.
QString placeholders(std::size_t count, std::size_t first = 0) {
    QStringList marks;
    for (std::size_t i = first; i < first + count; ++i) {
        marks << placeholderName(static_cast<int>(i));
    }
    return marks.join(", ");
}

StoredResult storedFrom(const QSqlQuery& query) {
    StoredResult stored;
    stored.id = query.value(0).toLongLong();
    stored.student = fromStored(query.value(1));
    stored.source = fromStored(query.value(2));
    stored.file.packageFileName = fromStored(query.value(3));
    stored.file.title = fromStored(query.value(4));
    stored.file.dateText = fromStored(query.value(5));
    stored.file.passedByte = static_cast<std::uint8_t>(query.value(6).toInt());
    stored.file.minutesText = fromStored(query.value(7));
    stored.file.percent = static_cast<std::uint32_t>(query.value(8).toLongLong());
    stored.file.masks = masksFrom(query.value(9).toString());
    stored.rule = {query.value(10).toInt(), query.value(11).toInt(), query.value(12).toInt(),
                   query.value(13).toInt() != 0};
    stored.importedAt = fromStored(query.value(14));
    stored.digest = query.value(15).toByteArray().toHex().toStdString();
    return stored;
}

// The folders of `folder` that are missing, made for their owner only: the gradebook holds names
// and grades. Folders that exist stay as they are; opening the file tells what went wrong.
void makeFolders(const QString& folder) {
    const std::string path = SystemPath(QFileInfo(folder).absoluteFilePath());
    for (std::size_t end = 1; end <= path.size(); ++end) {
        if (end == path.size() || path[end] == '/') {
            MakePrivateFolder(path.substr(0, end));
        }
    }
}

// A new SQLite file readable by its owner only; its journals take the file's permissions.
void createPrivately(const QString& path) {
    makeFolders(QFileInfo(path).absolutePath());
    try {
        close(OpenRegularFile(SystemPath(path), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    } catch (const IoError&) {
        // Opening the gradebook tells what went wrong.
    }
}

// A gradebook in a folder where no file can be made, without the shared-memory file of a
// process that has it open.
bool unchangeable(const QString& path) {
    const QFileInfo file(path);
    return !CanCreateIn(SystemPath(file.absolutePath())) && !QFileInfo::exists(path + "-shm");
}

} // namespace

GradebookError::GradebookError(Kind kind, QString where, QString detail, int version, int latest)
    : std::runtime_error(
          (where + ": " + (detail.isEmpty() ? QString::number(kind) : detail)).toStdString()),
      kind_(kind), where_(std::move(where)), detail_(std::move(detail)), version_(version),
      latest_(latest) {}

DatabaseLocation ParseDatabaseLocation(const QString& argument) {
    DatabaseLocation location;
    if (!argument.startsWith("postgresql://") && !argument.startsWith("postgres://")) {
        location.path = argument;
        return location;
    }
    const QUrl url(argument);
    if (!url.isValid()) {
        throw GradebookError(GradebookError::BadUrl, argument, url.errorString());
    }
    location.kind = DatabaseLocation::Postgres;
    location.host = url.host();
    location.port = url.port();
    location.user = url.userName();
    location.password = url.password();
    location.name = url.path().mid(1);
    QStringList options;
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        if (key == "host") {
            location.host = value;
        } else if (key == "port") {
            location.port = value.toInt();
        } else if (key == "user") {
            location.user = value;
        } else if (key == "password") {
            location.password = value;
        } else if (key == "dbname") {
            location.name = value;
        } else {
            options << key + "=" + value;
        }
    }
    location.options = options.join(';');
    return location;
}

QString DefaultDatabasePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/vysledky.sqlite";
}

// Another process importing at the same time holds the lock for one batch at most.
constexpr std::chrono::seconds BusyTimeout{60};

class Gradebook::Connection {
  public:
    Connection(const DatabaseLocation& location, bool readOnly)
        : name_("vysledky-" + QString::number(connectionCounter.fetchAndAddRelaxed(1))),
          dialect_(location.kind == DatabaseLocation::Sqlite ? Dialect::Sqlite
                                                             : Dialect::Postgres) {
        const char* driver = dialect_ == Dialect::Sqlite ? "QSQLITE" : "QPSQL";
        description_ = dialect_ == Dialect::Sqlite
                           ? location.path
                           : "postgresql://" + location.host + "/" + location.name;
        database_ = QSqlDatabase::addDatabase(driver, name_);
        if (!database_.isValid()) {
            throw FewFileDescriptorsLeft(DatabaseDescriptors)
                ? GradebookError(GradebookError::NoDescriptors, description_)
                : GradebookError(GradebookError::NoDriver, driver);
        }
        if (dialect_ == Dialect::Sqlite) {
            QString options = "QSQLITE_BUSY_TIMEOUT=" +
                              QString::number(std::chrono::milliseconds(BusyTimeout).count());
            if (readOnly) {
                options += ";QSQLITE_OPEN_READONLY";
            }
            if (readOnly && unchangeable(location.path)) {
                // Reading in write-ahead mode needs a shared-memory file beside the gradebook;
                // where none can be made, nobody can write it either, and it is read as it is.
                database_.setDatabaseName(
                    QUrl::fromLocalFile(QFileInfo(location.path).absoluteFilePath())
                        .toString(QUrl::FullyEncoded) +
                    "?immutable=1");
                options += ";QSQLITE_OPEN_URI";
            } else {
                database_.setDatabaseName(location.path);
            }
            database_.setConnectOptions(options);
        } else {
            database_.setHostName(location.host);
            database_.setPort(location.port);
            database_.setUserName(location.user);
            database_.setPassword(location.password);
            database_.setDatabaseName(location.name);
            database_.setConnectOptions(location.options);
        }
        if (!database_.open()) {
            throw FewFileDescriptorsLeft(DatabaseDescriptors)
                ? GradebookError(GradebookError::NoDescriptors, description_)
                : GradebookError(GradebookError::CannotOpen, description_,
                                 database_.lastError().text());
        }
    }

    ~Connection() {
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    QSqlQuery exec(const QString& statement) {
        QSqlQuery query(database_);
        if (!query.exec(statement)) {
            throw SqlFailure(description_, query.lastError());
        }
        return query;
    }

    // Two processes that open a new gradebook at once both switch it to write-ahead logging. The
    // switch needs the file to itself, and SQLite refuses it at once, without waiting as for
    // other locks, while the other process holds it: it is asked again until the busy timeout.
    void switchToWriteAheadLog() {
        const auto start = std::chrono::steady_clock::now();
        while (true) {
            QSqlQuery query(database_);
            if (query.exec("PRAGMA journal_mode=WAL")) {
                return;
            }
            const bool locked = query.lastError().nativeErrorCode() == "5"; // SQLITE_BUSY
            if (!locked || std::chrono::steady_clock::now() - start > BusyTimeout) {
                throw SqlFailure(description_, query.lastError());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    QSqlQuery prepare(const QString& statement) {
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        if (!query.prepare(statement)) {
            throw SqlFailure(description_, query.lastError());
        }
        return query;
    }

    void run(QSqlQuery& query) {
        if (!query.exec()) {
            throw SqlFailure(description_, query.lastError());
        }
    }

    // Runs a statement over `total` items, `chunk` of them at once: on a server each statement is
    // a round trip, while on SQLite a chunk is kept small (see SqliteRowsPerStatement). The
    // statement is prepared once for each size of chunk; `bind` binds item i, the `slot`th of the
    // `count` in the chunk, and `read` takes what the chunk starting at item `first` gave.
    template <typename Statement, typename Bind, typename Read>
    void chunked(std::size_t total, std::size_t chunk, Statement statement, Bind bind, Read read) {
        std::optional<QSqlQuery> query;
        std::size_t preparedFor = 0;
        for (std::size_t first = 0; first < total; first += chunk) {
            const std::size_t count = std::min(chunk, total - first);
            if (count != preparedFor) {
                query = prepare(statement(count));
                preparedFor = count;
            }
            for (std::size_t slot = 0; slot < count; ++slot) {
                bind(*query, first + slot, static_cast<int>(slot), static_cast<int>(count));
            }
            run(*query);
            read(*query, first);
        }
    }

    // Runs `body`, a few reads, in one transaction: SQLite then takes its locks once, not for
    // every statement.
    template <typename Body> void reading(Body body) {
        if (dialect_ == Dialect::Postgres) {
            body();
            return;
        }
        exec("BEGIN");
        try {
            body();
            exec("COMMIT");
        } catch (...) {
            QSqlQuery(database_).exec("ROLLBACK");
            throw;
        }
    }

    // Items per statement: see chunked().
    std::size_t perStatement(std::size_t onServer, std::size_t onSqlite) const {
        return dialect_ == Dialect::Sqlite ? onSqlite : onServer;
    }

    // Runs `body` in one transaction that excludes other writers from the start, so that two
    // processes adding the same files never wait for each other in turn.
    template <typename Body> void transaction(Body body) {
        exec(dialect_ == Dialect::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
        try {
            if (dialect_ == Dialect::Postgres) {
                exec(PostgresWriterLock);
            }
            body();
            exec("COMMIT");
        } catch (...) {
            QSqlQuery(database_).exec("ROLLBACK");
            throw;
        }
    }

    QSqlDatabase& database() { return database_; }
    Dialect dialect() const { return dialect_; }
    const QString& description() const { return description_; }

  private:
    QString name_;
    Dialect dialect_;
    QString description_;
    QSqlDatabase database_;
};

Gradebook::Gradebook(const DatabaseLocation& location, Access access) : location_(location) {
    const bool sqlite = location.kind == DatabaseLocation::Sqlite;
    if (access == Access::ReadExisting) {
        if (sqlite && !QFileInfo::exists(location.path)) {
            throw GradebookError(GradebookError::Missing, location.path);
        }
        connection_ = std::make_unique<Connection>(location, sqlite);
        const int version = StoredSchemaVersion(connection_->database());
        const int latest = Migrations().back().version;
        if (version == 0) {
            throw GradebookError(GradebookError::NotAGradebook, connection_->description());
        }
        if (version == latest) {
            return;
        }
        if (version > latest) {
            throw GradebookError(GradebookError::Newer, connection_->description(), {}, version,
                                 latest);
        }
        connection_.reset(); // an older schema is brought up to date before it is read
    }
    if (sqlite && !QFileInfo::exists(location.path)) {
        createPrivately(location.path);
    }
    connection_ = std::make_unique<Connection>(location, false);
    if (sqlite) {
        // Write-ahead logging lets reports read while another process imports; a crash still
        // leaves each batch's transaction whole. Asked first: a gradebook in that mode already
        // is not written, so one that cannot be written still opens.
        QSqlQuery mode = connection_->exec("PRAGMA journal_mode");
        const bool wal = mode.next() && mode.value(0).toString() == "wal";
        mode.finish();
        if (!wal) {
            connection_->switchToWriteAheadLog();
        }
        // The log is synced at every commit, so a batch said to be stored survives a power cut
        // too; at one commit per batch it costs little.
        connection_->exec("PRAGMA synchronous=FULL");
        // A batch's pages stay in memory until it is stored, and go to the log once each; the
        // log is copied into the file after several batches, each page once.
        connection_->exec("PRAGMA cache_size=-16384");
        connection_->exec("PRAGMA wal_autocheckpoint=32768");
    }
    Migrate(connection_->database(), connection_->dialect());
}

Gradebook::~Gradebook() = default;

namespace {

// A result is told by its bytes and its student; the digest is stored as its 32 bytes, half the
// size of its hex text in the unique key.
using ResultKey = std::pair<QByteArray, QString>;

ResultKey keyOf(const NewResult& result) {
    return {QCryptographicHash::hash(result.bytes, QCryptographicHash::Sha256),
            storedText(result.result.student)};
}

// The students of the keys, each once, for looking them up by the first column of the unique
// pair.
std::vector<QString> distinctStudents(const std::vector<ResultKey>& keys) {
    std::vector<QString> students;
    for (const ResultKey& key : keys) {
        students.push_back(key.second);
    }
    std::sort(students.begin(), students.end());
    students.erase(std::unique(students.begin(), students.end()), students.end());
    return students;
}

// `returning`: the rows added come back; otherwise the counts of the statement tell of its row.
QString insertStatement(std::size_t rows, bool returning) {
    QStringList tuples;
    for (std::size_t i = 0; i < rows; ++i) {
        tuples << "(" + placeholders(ResultColumns, i * ResultColumns) + ")";
    }
    return "INSERT INTO results (digest, student, source, package_file, title, date_text, "
           "passed, minutes, percent, answer_masks, question_count, threshold, time_limit, "
           "rule_from_package, scramble_key, content, imported_at, answers_key) VALUES " +
           tuples.join(", ") + " ON CONFLICT (student, digest) DO NOTHING" +
           (returning ? " RETURNING id, digest, student" : "");
}

// A result's row of the table results, in the columns of insertStatement.
std::array<QVariant, ResultColumns> rowOf(const NewResult& result, const ResultKey& key,
                                          const QString& importedAt) {
    const StoredResult& stored = result.result;
    const formats::ResultRecord& file = stored.file;
    const QString masks = masksText(file.masks);
    return {key.first,
            key.second,
            storedText(stored.source),
            storedText(file.packageFileName),
            storedText(file.title),
            storedText(file.dateText),
            int(file.passedByte),
            storedText(file.minutesText),
            qlonglong(file.percent),
            masks,
            stored.rule.questionCount,
            stored.rule.threshold,
            stored.rule.timeLimit,
            stored.rule.fromPackage ? 1 : 0,
            int(result.scrambleKey),
            result.bytes,
            importedAt,
            AnswersKey(masks)};
}

} // namespace

std::vector<Gradebook::Added> Gradebook::Add(const std::vector<NewResult>& results) {
    std::vector<ResultKey> keys;
    keys.reserve(results.size());
    for (const NewResult& result : results) {
        keys.push_back(keyOf(result));
    }
    // Which are there already: a re-import writes nothing.
    std::set<ResultKey> there;
    const std::vector<QString> students = distinctStudents(keys);
    connection_->reading([&] {
        connection_->chunked(
            students.size(), connection_->perStatement(ValuesPerList, SqliteValuesPerList),
            [](std::size_t count) {
                return "SELECT digest, student FROM results WHERE student IN (" +
                       placeholders(count) + ")";
            },
            [&](QSqlQuery& query, std::size_t i, int slot, int) {
                query.bindValue(placeholderName(slot), students[i]);
            },
            [&](QSqlQuery& query, std::size_t) {
                while (query.next()) {
                    there.emplace(query.value(0).toByteArray(), query.value(1).toString());
                }
            });
    });

    // The new ones, each once, in the order given.
    std::map<ResultKey, std::size_t> fresh; // its first result
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (!there.contains(keys[i]) && fresh.emplace(keys[i], i).second) {
            rows.push_back(i);
        }
    }
    std::vector<long long> addedIds(results.size(), 0); // by the index of the first result
    const QString importedAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    // SQLite takes one row per statement and tells of it by its counts, cheaper than a row
    // returned; a server returns the rows it added, in an order of its own.
    const std::size_t rowsEach =
        connection_->perStatement(RowsPerStatement, SqliteRowsPerStatement);
    const bool oneRowEach = rowsEach == 1;
    const auto bindRow = [&](QSqlQuery& insert, std::size_t row, int slot, int) {
        const std::size_t index = rows[row];
        int at = slot * static_cast<int>(ResultColumns);
        for (const QVariant& value : rowOf(results[index], keys[index], importedAt)) {
            insert.bindValue(placeholderName(at++), value);
        }
    };
    if (!rows.empty()) {
        connection_->transaction([&] {
            connection_->chunked(
                rows.size(), rowsEach,
                [oneRowEach](std::size_t count) { return insertStatement(count, !oneRowEach); },
                bindRow,
                [&](QSqlQuery& insert, std::size_t first) {
                    if (oneRowEach) {
                        if (insert.numRowsAffected() == 1) {
                            addedIds[rows[first]] = insert.lastInsertId().toLongLong();
                        }
                        return;
                    }
                    while (insert.next()) {
                        const ResultKey key{insert.value(1).toByteArray(),
                                            insert.value(2).toString()};
                        addedIds[fresh.at(key)] = insert.value(0).toLongLong();
                    }
                });
        });
    }

    std::vector<Added> outcome(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        outcome[i].digest = keys[i].first.toHex().toStdString();
        // Not added: there already, before in the batch, or added by another process meanwhile.
        if (addedIds[i] != 0) {
            outcome[i].added = true;
            outcome[i].id = addedIds[i];
        }
    }
    return outcome;
}

Gradebook::Added Gradebook::Add(const NewResult& result) {
    return Add(std::vector<NewResult>{result}).front();
}

std::vector<StoredResult> Gradebook::Results() const {
    QSqlQuery query =
        connection_->prepare(QString("SELECT ") + StoredColumns + " FROM results ORDER BY id");
    connection_->run(query);
    std::vector<StoredResult> results;
    while (query.next()) {
        results.push_back(storedFrom(query));
    }
    return results;
}

std::vector<StoredResult> Gradebook::Related(const std::vector<StoredResult>& batch) const {
    if (batch.empty()) {
        return {};
    }
    // The batch's ids are one run, as one writer at a time added it: it is left out by them.
    const auto [first, last] = std::minmax_element(
        batch.begin(), batch.end(),
        [](const StoredResult& a, const StoredResult& b) { return a.id < b.id; });
    const qlonglong firstId = first->id, lastId = last->id;
    std::set<qint64> keySet;
    std::set<QString> studentSet;
    for (const StoredResult& result : batch) {
        keySet.insert(AnswersKey(masksText(result.file.masks)));
        studentSet.insert(storedText(result.student));
    }
    // Asked by lists of values, which an index answers on either engine: a server plans a
    // subquery inside an OR as a scan of the whole table, once for every batch.
    std::map<long long, StoredResult> related; // by id, each once
    const auto ask = [&](const QString& column, const std::vector<QVariant>& values) {
        connection_->chunked(
            values.size(), connection_->perStatement(ValuesPerList, SqliteValuesPerList),
            [&column](std::size_t count) {
                return "SELECT id, student, package_file, title, answer_masks, digest FROM "
                       "results WHERE " +
                       column + " IN (" + placeholders(count) + ") AND id NOT BETWEEN " +
                       placeholderName(int(count)) + " AND " + placeholderName(int(count) + 1);
            },
            [&](QSqlQuery& query, std::size_t i, int slot, int count) {
                query.bindValue(placeholderName(slot), values[i]);
                if (slot == count - 1) {
                    query.bindValue(placeholderName(count), firstId);
                    query.bindValue(placeholderName(count + 1), lastId);
                }
            },
            [&](QSqlQuery& query, std::size_t) {
                while (query.next()) {
                    StoredResult stored;
                    stored.id = query.value(0).toLongLong();
                    stored.student = fromStored(query.value(1));
                    stored.file.packageFileName = fromStored(query.value(2));
                    stored.file.title = fromStored(query.value(3));
                    stored.file.masks = masksFrom(query.value(4).toString());
                    stored.digest = query.value(5).toByteArray().toHex().toStdString();
                    related.emplace(stored.id, std::move(stored));
                }
            });
    };
    connection_->reading([&] {
        ask("answers_key", std::vector<QVariant>(keySet.begin(), keySet.end()));
        ask("student", std::vector<QVariant>(studentSet.begin(), studentSet.end()));
    });
    std::vector<StoredResult> pool;
    pool.reserve(related.size());
    for (auto& [id, stored] : related) {
        pool.push_back(std::move(stored));
    }
    return pool;
}

} // namespace vysledky
