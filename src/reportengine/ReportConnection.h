#pragma once

#include "ReportError.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

// A read-only connection of the engine's own on a registered data source, or the
// application's connection when it registered one open on that file (the engine runs only
// statements that read on it). Runs share one open connection per data source, so that a
// run neither opens the file nor reads its schema again while it is unchanged. The shared
// connection is closed when its data source is registered anew or removed, when another
// file stands at its path, by closeSharedConnections(), or with the application.
class ReportConnection
{
public:
    ReportConnection() = default;
    ~ReportConnection();
    ReportConnection(const ReportConnection&) = delete;
    ReportConnection& operator=(const ReportConnection&) = delete;

    // Opens (or takes up) a connection on the database that DataSourceRegistry gives for
    // the name. A data source registered with the application's connection is read only
    // while that connection is open: once it is closed, open() fails.
    bool open(const QString& dataSourceName, ReportError* error);
    QSqlDatabase database() const;
    QString dataSourceName() const { return m_dataSource; }
    // The columns each record source (by its SQL) yielded when last read on this open
    // connection; they go with it, and with a change of the schema found at the first call
    // after open().
    QHash<QString, QStringList>& knownColumns();

    // Closes the shared connection of one data source (all of them for an empty name) once
    // no run holds it. Whoever closes the last writing connection of a database calls this
    // first, so that its close folds the write-ahead log back into the file.
    static void closeSharedConnections(const QString& dataSourceName = QString());

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    QString m_dataSource;
    bool m_schemaChecked = false;
};
