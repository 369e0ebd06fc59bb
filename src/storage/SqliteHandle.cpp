#include "SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    return db.isOpen() ? sqliteHandle(db.driver()) : nullptr;
}

sqlite3* sqliteHandle(const QSqlDriver* driver)
{
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}
