#include "DbTransaction.h"

#include "DatabaseHelpers.h"
#include "SqliteHandle.h"

#include <QHash>

#include <sqlite3.h>

namespace {

// Open units per connection. A savepoint is named by its depth, so the few
// texts involved are prepared once, and an outer unit's name never matches
// an inner one that a failed rollback left behind.
QHash<QString, int> g_depth;

} // namespace

DbTransaction::DbTransaction(const QSqlDatabase& db) : m_db(db)
{
    int& depth = g_depth[m_db.connectionName()];
    m_name = QStringLiteral("zap_sp_%1").arg(depth + 1);
    m_begun = executeStatement(m_db, QStringLiteral("SAVEPOINT ") + m_name);
    m_active = m_begun.has_value();
    if (m_active)
        ++depth;
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        rollback();
}

DbResult<void> DbTransaction::commit()
{
    if (!m_active)
        return m_begun ? DbFailure(QStringLiteral("the transaction has already ended")) : m_begun;
    DbResult<void> released = executeStatement(m_db, QStringLiteral("RELEASE ") + m_name);
    if (!released)
        rollback();
    else
        end();
    return released;
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    const bool undone = executeStatement(m_db, QStringLiteral("ROLLBACK TO ") + m_name) &&
                        executeStatement(m_db, QStringLiteral("RELEASE ") + m_name);
    // Releasing the outermost savepoint commits, and a damaged or failing file refuses that
    // commit even with nothing left to write: the connection would stay inside the
    // transaction, and SQLite would refuse every later write on it until the transaction ends.
    sqlite3* const handle = sqliteHandle(m_db);
    if (!undone && g_depth.value(m_db.connectionName()) == 1 && handle &&
        !sqlite3_get_autocommit(handle))
        executeStatement(m_db, QStringLiteral("ROLLBACK"));
    end();
}

void DbTransaction::end()
{
    m_active = false;
    if (--g_depth[m_db.connectionName()] <= 0)
        g_depth.remove(m_db.connectionName());
}
