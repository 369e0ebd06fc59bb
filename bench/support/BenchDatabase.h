#pragma once

// Generated business databases for the benchmarks.

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "ShippedDatabases.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>

namespace bench {

// A statement prefix that gives the numbers 1 to count as n(i).
inline QString numbers(int count)
{
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(count);
}

// Creates the shipped databases in folder and runs statements on the business
// one in one transaction.
inline bool fillBusinessDatabase(const QString& folder, const QStringList& statements)
{
    if (auto made = ShippedDatabases::ensure(folder); !made) {
        std::fprintf(stderr, "cannot create the databases: %s\n", qPrintable(made.error()));
        return false;
    }
    QString name;
    bool ok = false;
    {
        QSqlDatabase db =
            OpenADOConnection(QString(), folder + AppGlobals::defaultDatabaseFileName())
                .value_or(QSqlDatabase());
        name = db.connectionName();
        QSqlQuery q(db);
        ok = db.transaction();
        for (const QString& sql : statements)
            ok = ok && q.exec(sql);
        ok = ok && db.commit();
        if (!ok)
            std::fprintf(stderr, "cannot fill the database: %s\n",
                         qPrintable(q.lastError().text()));
    }
    CloseADOConnection(name);
    return ok;
}

// A bare Qt connection of its own on a database file, the baselines' side.
class PlainConnection
{
public:
    PlainConnection(const QString& name, const QString& path) : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    ~PlainConnection() { QSqlDatabase::removeDatabase(m_name); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name); }

private:
    QString m_name;
};

} // namespace bench
