#pragma once

#include <QFile>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

// Writes garbage over pages of the closed database file at path: the pages whose
// numbers the query gives (run on the file itself, e.g. a table's rootpage from
// sqlite_master, or a leaf from dbstat), whole, or `length` bytes of each from `offset`
// on. False when the query gives none or the file cannot be written.
inline bool damagePages(const QString& path, const QString& pagesQuery, qint64 offset = 0,
                        qint64 length = -1)
{
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                pageSize = q.value(0).toLongLong();
            q.exec(pagesQuery);
            while (q.next())
                pages << q.value(0).toLongLong();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    QFile file(path);
    if (pages.isEmpty() || pageSize == 0 || !file.open(QIODevice::ReadWrite))
        return false;
    for (const qint64 page : pages) {
        const qint64 bytes = length < 0 ? pageSize : length;
        if (!file.seek((page - 1) * pageSize + offset) ||
            file.write(QByteArray(bytes, '\xA5')) != bytes)
            return false;
    }
    return true;
}

// The database the open connection named connection works on, closed, changed as a file by
// change (damagePages, say), and opened again under name, which connection then holds: the
// program's connections (AppGlobals::MainConnectionName, OptionsConnectionName) go on with
// the changed file. False when the change or the opening failed.
inline bool reopenedAfter(QString& connection, const QString& name,
                          const std::function<bool(const QString&)>& change,
                          const QString& connectOptions = QString())
{
    const QString file = QSqlDatabase::database(connection, false).databaseName();
    {
        QSqlDatabase db = QSqlDatabase::database(connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    const bool changed = change(file);
    {
        QSqlDatabase again = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        again.setDatabaseName(file);
        again.setConnectOptions(connectOptions);
        if (!again.open())
            return false;
    }
    connection = name;
    return changed;
}
