/*
 * Keeps the engine's single table of data source names, keyed by lower-case name, each mapped to a
 * database path and an optional application connection name. Registering, removing or clearing
 * closes the engine's shared connections first, so later reads open new ones on the current path.
 */
#include "DataSourceRegistry.h"

#include "ReportConnection.h"

DataSourceRegistry& DataSourceRegistry::instance()
{
    // A function-local static, created on first use.
    static DataSourceRegistry registry;
    return registry;
}

void DataSourceRegistry::registerDataSource(const QString& name, const QString& databasePath,
                                            const QString& connectionName)
{
    ReportConnection::closeSharedConnections(name);
    // insert replaces an earlier entry under the same name.
    m_sources.insert(name.toLower(), {databasePath, connectionName});
}

void DataSourceRegistry::unregisterDataSource(const QString& name)
{
    ReportConnection::closeSharedConnections(name);
    m_sources.remove(name.toLower());
}

bool DataSourceRegistry::contains(const QString& name) const
{
    return m_sources.contains(name.toLower());
}

QString DataSourceRegistry::databasePath(const QString& name) const
{
    // An unregistered name yields a default Source, so both getters return an empty text.
    return m_sources.value(name.toLower()).path;
}

QString DataSourceRegistry::connectionName(const QString& name) const
{
    return m_sources.value(name.toLower()).connectionName;
}

void DataSourceRegistry::clear()
{
    ReportConnection::closeSharedConnections();
    m_sources.clear();
}
