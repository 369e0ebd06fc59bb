#pragma once

#include "SqliteHandle.h"

#include <QSqlDatabase>
#include <QString>

#include <sqlite3.h>

// One prepared statement on a connection's SQLite handle, for loops that run the same
// statement many times: binding and stepping directly costs far less per row than a
// QSqlQuery does. Values are always bound, never pasted into the text.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the text does not compile; the connection's error tells why.
    bool prepare(sqlite3* db, const QString& sql);

    // Parameters count from 1, as in SQLite. A text is not copied: it must stay alive and
    // unchanged until the next reset().
    void bindText(int index, const QString& text);
    void bindUtf8(int index, const char* text, int size);
    void bindDouble(int index, double value);
    void bindInt64(int index, qint64 value);

    // Runs the statement once: SQLITE_ROW, SQLITE_DONE or an error code. reset() before
    // binding the next values.
    int step();
    void reset();
    // A column of the row that step() gave, counting from 0.
    qint64 columnInt64(int index) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};
