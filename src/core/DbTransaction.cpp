/*
 * Opens a uniquely named SQLite savepoint when constructed, and either releases it on commit() or
 * rolls back to it and releases it on rollback() or destruction. m_active records whether the
 * savepoint is open, so each call after the first commit or rollback does nothing.
 */
#include "DbTransaction.h"

#include "DatabaseHelpers.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
// Each construction takes a new number, so a nested savepoint never shares its outer one's name.
int g_counter = 0;
}

DbTransaction::DbTransaction(const QSqlDatabase& db)
    : m_db(db), m_name(QStringLiteral("zap_sp_%1").arg(++g_counter))
{
    QSqlQuery q(m_db);
    m_active = q.exec(QStringLiteral("SAVEPOINT ") + m_name);
    if (!m_active)
        reportDatabaseError(QStringLiteral("begin transaction"), q.lastError());
}

DbTransaction::~DbTransaction()
{
    if (m_active)
        rollback();
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("RELEASE ") + m_name)) {
        reportDatabaseError(QStringLiteral("commit"), q.lastError());
        // A failed RELEASE leaves the savepoint open; rolling back undoes its changes and closes
        // it.
        rollback();
        return false;
    }
    m_active = false;
    return true;
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    QSqlQuery q(m_db);
    // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE must follow to close
    // it.
    if (!q.exec(QStringLiteral("ROLLBACK TO ") + m_name) ||
        !q.exec(QStringLiteral("RELEASE ") + m_name))
        reportDatabaseError(QStringLiteral("rollback"), q.lastError());
    m_active = false;
}
