#include "gradebook.h"

#include "schema.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace vysledky {

namespace {

QAtomicInt connectionCounter;

[[noreturn]] void fail(const QString& what, const QSqlError& error) {
    throw GradebookError((what + ": " + error.text()).toStdString());
}

// Texts go into TEXT columns, which take neither NUL characters nor broken UTF-8.
QString storedText(const std::string& bytes) {
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text.replace(QChar(0), QChar::ReplacementCharacter);
    return text;
}

std::string fromStored(const QVariant& value) {
    return value.toString().toStdString();
}

QString masksText(const AnswerMasks& masks) {
    QStringList words;
    for (std::uint32_t word : masks) {
        words << QString::number(word, 16);
    }
    return words.join(' ');
}

AnswerMasks masksFrom(const QString& text) {
    AnswerMasks masks{};
    const QStringList words = text.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < static_cast<qsizetype>(masks.size()); ++i) {
        masks[static_cast<std::size_t>(i)] = words[i].toUInt(nullptr, 16);
    }
    return masks;
}

} // namespace

DatabaseLocation ParseDatabaseLocation(const QString& argument) {
    DatabaseLocation location;
    if (!argument.startsWith("postgresql://") && !argument.startsWith("postgres://")) {
        location.path = argument;
        return location;
    }
    const QUrl url(argument);
    if (!url.isValid()) {
        throw GradebookError(("not a database URL: " + url.errorString()).toStdString());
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

class Gradebook::Connection {
  public:
    explicit Connection(const DatabaseLocation& location)
        : name_("vysledky-" + QString::number(connectionCounter.fetchAndAddRelaxed(1))),
          dialect_(location.kind == DatabaseLocation::Sqlite ? Dialect::Sqlite
                                                             : Dialect::Postgres) {
        database_ =
            QSqlDatabase::addDatabase(dialect_ == Dialect::Sqlite ? "QSQLITE" : "QPSQL", name_);
        if (!database_.isValid()) {
            fail("no database driver", database_.lastError());
        }
        if (dialect_ == Dialect::Sqlite) {
            description_ = location.path;
            const QFileInfo file(location.path);
            QDir().mkpath(file.absolutePath());
            database_.setDatabaseName(location.path);
            // Another process importing at the same time holds the lock for one file at most.
            database_.setConnectOptions("QSQLITE_BUSY_TIMEOUT=60000");
        } else {
            description_ = "postgresql://" + location.host + "/" + location.name;
            database_.setHostName(location.host);
            database_.setPort(location.port);
            database_.setUserName(location.user);
            database_.setPassword(location.password);
            database_.setDatabaseName(location.name);
            database_.setConnectOptions(location.options);
        }
        if (!database_.open()) {
            fail(description_, database_.lastError());
        }
        if (dialect_ == Dialect::Sqlite) {
            // Write-ahead logging lets reports read while another process imports; a crash
            // still leaves each file's transaction whole.
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=NORMAL");
        }
        Migrate(database_, dialect_);
    }

    ~Connection() {
        database_.close();
        database_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
    }

    QSqlQuery exec(const QString& statement) {
        QSqlQuery query(database_);
        if (!query.exec(statement)) {
            fail(description_, query.lastError());
        }
        return query;
    }

    QSqlQuery prepare(const QString& statement) {
        QSqlQuery query(database_);
        if (!query.prepare(statement)) {
            fail(description_, query.lastError());
        }
        return query;
    }

    void run(QSqlQuery& query) {
        if (!query.exec()) {
            fail(description_, query.lastError());
        }
    }

    QSqlDatabase& database() { return database_; }
    const QString& description() const { return description_; }

  private:
    QString name_;
    Dialect dialect_;
    QString description_;
    QSqlDatabase database_;
};

Gradebook::Gradebook(const DatabaseLocation& location)
    : connection_(std::make_unique<Connection>(location)) {}

Gradebook::~Gradebook() = default;

Gradebook::Added Gradebook::Add(const NewResult& result) {
    const QString digest =
        QCryptographicHash::hash(result.bytes, QCryptographicHash::Sha256).toHex();
    const StoredResult& stored = result.result;
    const ResultFile& file = stored.file;
    // One statement, so one transaction; the unique digest decides between two processes.
    QSqlQuery insert = connection_->prepare(
        "INSERT INTO results (digest, student, source, package_file, title, date_text, passed, "
        "minutes, percent, answer_masks, question_count, threshold, time_limit, "
        "rule_from_package, scramble_key, content, imported_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (digest) DO NOTHING");
    const QVariant values[] = {digest,
                               storedText(stored.student),
                               storedText(stored.source),
                               storedText(file.packageFileName),
                               storedText(file.title),
                               storedText(file.dateText),
                               int(file.passedByte),
                               storedText(file.minutesText),
                               qlonglong(file.percent),
                               masksText(file.masks),
                               stored.rule.questionCount,
                               stored.rule.threshold,
                               stored.rule.timeLimit,
                               stored.rule.fromPackage ? 1 : 0,
                               int(result.scrambleKey),
                               result.bytes,
                               QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    for (const QVariant& value : values) {
        insert.addBindValue(value);
    }
    connection_->run(insert);
    Added added;
    added.added = insert.numRowsAffected() == 1;
    if (!added.added) {
        QSqlQuery existing = connection_->prepare("SELECT student FROM results WHERE digest = ?");
        existing.addBindValue(digest);
        connection_->run(existing);
        if (existing.next()) {
            added.existingStudent = existing.value(0).toString();
        }
    }
    return added;
}

std::vector<StoredResult> Gradebook::Results() const {
    QSqlQuery query(connection_->database());
    query.setForwardOnly(true);
    if (!query.exec("SELECT id, student, source, package_file, title, date_text, passed, minutes, "
                    "percent, answer_masks, question_count, threshold, time_limit, "
                    "rule_from_package, imported_at FROM results ORDER BY id")) {
        fail(connection_->description(), query.lastError());
    }
    std::vector<StoredResult> results;
    while (query.next()) {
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
        results.push_back(std::move(stored));
    }
    return results;
}

int Gradebook::SchemaVersion() const {
    return StoredSchemaVersion(connection_->database());
}

QString Gradebook::Description() const {
    return connection_->description();
}

} // namespace vysledky
