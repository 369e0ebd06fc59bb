#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>

// All-or-nothing unit of work on one connection. Built on savepoints so that a
// helper's own unit nests inside a caller's (a save that also moves stock).
// Rolls back on destruction unless committed.
class DbTransaction
{
public:
    explicit DbTransaction(const QSqlDatabase& db);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    bool isActive() const { return m_active; }
    // Why the unit could not begin; success while it is active.
    DbResult<void> begun() const { return m_begun; }
    DbResult<void> commit();
    void rollback();

private:
    void end();

    QSqlDatabase m_db;
    QString m_name;
    DbResult<void> m_begun;
    bool m_active = false;
};
