/*
 * Gets the raw sqlite3 pointer out of a Qt SQL connection, and the system error behind SQLite's
 * file failures.
 */
#include "SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    return db.isOpen() ? sqliteHandle(db.driver()) : nullptr;
}

sqlite3* sqliteHandle(const QSqlDriver* driver)
{
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    // A handle from another driver gives null instead of a wrong cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int systemErrorOf(sqlite3* handle, int code)
{
    // SQLite keeps the error of its last failed system call for these failures alone.
    const int primary = code & 0xff;
    if (!handle || (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN))
        return 0;
    return sqlite3_system_errno(handle);
}
