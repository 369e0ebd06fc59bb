#pragma once

#include <QHash>
#include <QString>

// The engine's registry of named data sources: a name (as a definition's record
// source gives it, e.g. "riVororerOvezod") mapped to the path of an SQLite file.
// The application registers its business database at start-up and re-registers
// the name when it switches to an archive. Names compare case-insensitively.
// Registering or removing a name closes the engine's shared connection on it.
// The application may name its own open connection on the file: the engine then reads
// through it (read-only statements only), sharing its schema and page cache, instead of
// opening a connection of its own, and reads nothing there once that connection is closed.
class DataSourceRegistry
{
public:
    static DataSourceRegistry& instance();

    void registerDataSource(const QString& name, const QString& databasePath,
                            const QString& connectionName = QString());
    void unregisterDataSource(const QString& name);
    bool contains(const QString& name) const;
    // The database path of a registered name, or an empty text.
    QString databasePath(const QString& name) const;
    // The application's connection named with a registered name, or an empty text.
    QString connectionName(const QString& name) const;
    void clear();

private:
    DataSourceRegistry() = default;
    struct Source
    {
        QString path;
        QString connectionName; // the application's open connection on it, if named
    };
    QHash<QString, Source> m_sources; // key: lower-case name
};
