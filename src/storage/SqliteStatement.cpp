/*
 * Owns one sqlite3_stmt and finalizes it on destruction, on move-assignment and on a new prepare;
 * a move leaves the source empty. The calls run in the order prepare, bind, step until
 * SQLITE_DONE, reset, then bind again.
 */
#include "SqliteStatement.h"

#include <utility>

SqliteStatement::~SqliteStatement()
{
    // Finalizing a null statement does nothing, so an empty or moved-from object is destroyed
    // without effect.
    sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_db = std::exchange(other.m_db, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

bool SqliteStatement::prepare(sqlite3* db, const QString& sql)
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_db = db;
    if (!db)
        return false;
    const QByteArray text = sql.toUtf8();
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
    return sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                              &m_statement, nullptr) == SQLITE_OK;
}

void SqliteStatement::bindText(int index, const QString& text)
{
    // The length is given in bytes, so three characters pass 6. SQLITE_STATIC binds the text
    // without copying it.
    sqlite3_bind_text16(m_statement, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                        SQLITE_STATIC);
}

void SqliteStatement::bindUtf8(int index, const char* text, int size)
{
    sqlite3_bind_text(m_statement, index, text, size, SQLITE_STATIC);
}

void SqliteStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

int SqliteStatement::step()
{
    return sqlite3_step(m_statement);
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
    // reset alone keeps the old values; clearing them makes any parameter left unbound in the next
    // round NULL.
    sqlite3_clear_bindings(m_statement);
}

qint64 SqliteStatement::columnInt64(int index) const
{
    return sqlite3_column_int64(m_statement, index);
}
