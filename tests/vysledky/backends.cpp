/*
 * Provides the database backends the gradebook tests run on; each Backend pairs a name with a
 * function that makes a fresh empty database and returns its location string. SQLite files go in
 * temporary folders kept until the program ends. PostgreSQL databases are created on a test server
 * whose socket folder is read from the file that VYSLEDKY_TEST_POSTGRES names. RawConnection opens
 * such a location directly, choosing the Qt driver from the parsed kind.
 */
#include "backends.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vysledky {

namespace {

// Folders and databases made by the tests, removed when the test program ends.
std::vector<std::unique_ptr<QTemporaryDir>> folders;

QString socketFolder() {
    const QByteArray file = qgetenv("VYSLEDKY_TEST_POSTGRES");
    QFile socket(QString::fromLocal8Bit(file));
    // An unset variable or an unreadable file is a non-fatal failure, and the caller then gets an
    // empty folder.
    if (file.isEmpty() || !socket.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the test PostgreSQL server is not running (VYSLEDKY_TEST_POSTGRES="
                      << file.toStdString() << ")";
        return {};
    }
    return QString::fromUtf8(socket.readAll()).trimmed();
}

QString postgresUrl(const QString& folder, const QString& database) {
    return "postgresql:///" + database + "?host=" + folder + "&user=vysledky";
}

} // namespace

QSqlDatabase RawConnection(const QString& argument, const QString& name) {
    const DatabaseLocation location = ParseDatabaseLocation(argument);
    QSqlDatabase database = QSqlDatabase::addDatabase(
        location.kind == DatabaseLocation::Sqlite ? "QSQLITE" : "QPSQL", name);
    if (location.kind == DatabaseLocation::Sqlite) {
        database.setDatabaseName(location.path);
    } else {
        database.setHostName(location.host);
        database.setUserName(location.user);
        database.setDatabaseName(location.name);
    }
    // A failed open is recorded with the driver's message, and the connection is returned all the
    // same.
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
    return database;
}

Backend SqliteBackend() {
    return {"SQLite", [] {
                // The folder is kept in `folders`, so the database file lasts while the tests use
                // it and is removed when the program ends.
                folders.push_back(std::make_unique<QTemporaryDir>());
                return folders.back()->filePath("gradebook.sqlite");
            }};
}

Backend PostgresBackend() {
    return {"PostgreSQL", [] {
                const QString folder = socketFolder();
                // The Id128 form is hex digits alone. The leading "t" and 16 of those digits make
                // a name that can stand unquoted in CREATE DATABASE and that differs from call to
                // call.
                const QString name = "t" + QUuid::createUuid().toString(QUuid::Id128).left(16);
                {
                    QSqlDatabase admin =
                        RawConnection(postgresUrl(folder, "postgres"), "admin-" + name);
                    QSqlQuery query(admin);
                    EXPECT_TRUE(query.exec("CREATE DATABASE " + name))
                        << query.lastError().text().toStdString();
                }
                QSqlDatabase::removeDatabase("admin-" + name);
                // The new database is reached through the same socket folder as user vysledky.
                return postgresUrl(folder, name);
            }};
}

} // namespace vysledky
