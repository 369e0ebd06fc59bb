#include "DataSourceRegistry.h"

#include "ReportConnection.h"

DataSourceRegistry& DataSourceRegistry::instance()
{
    static DataSourceRegistry registry;
    return registry;
}

void DataSourceRegistry::registerDataSource(const QString& name, const QString& databasePath,
                                            const QString& connectionName)
{
    ReportConnection::closeSharedConnections(name);
    m_paths.insert(name.toLower(), databasePath);
    m_connections.insert(name.toLower(), connectionName);
}

void DataSourceRegistry::unregisterDataSource(const QString& name)
{
    ReportConnection::closeSharedConnections(name);
    m_paths.remove(name.toLower());
    m_connections.remove(name.toLower());
}

bool DataSourceRegistry::contains(const QString& name) const
{
    return m_paths.contains(name.toLower());
}

QString DataSourceRegistry::databasePath(const QString& name) const
{
    return m_paths.value(name.toLower());
}

QString DataSourceRegistry::connectionName(const QString& name) const
{
    return m_connections.value(name.toLower());
}

void DataSourceRegistry::clear()
{
    ReportConnection::closeSharedConnections();
    m_paths.clear();
    m_connections.clear();
}
