#pragma once

#include "gradebook.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <ostream>

namespace vysledky {

// A database engine the gradebook tests run on; each call of `fresh` gives an empty database.
struct Backend {
    const char* name;
    std::function<QString()> fresh; // the --db argument
};

inline void PrintTo(const Backend& backend, std::ostream* out) {
    *out << backend.name;
}

Backend SqliteBackend();
// The throwaway server the test run started; fails the test when it is not there.
Backend PostgresBackend();

// A connection of the test's own to the same database, beside the gradebook's.
QSqlDatabase RawConnection(const QString& argument, const QString& name);

} // namespace vysledky
