#include "AppGlobals.h"

#include "DataSourceRegistry.h"

void RegisterODBCDataSource(const QString& databasePath)
{
    DataSourceRegistry::instance().registerDataSource(QStringLiteral("riVororerOvezod"),
                                                      databasePath);
}
