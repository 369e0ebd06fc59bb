#include "AppGlobals.h"

#include "DataSourceRegistry.h"

void RegisterODBCDataSource(const QString& databasePath)
{
    // Reports read through the business connection: after a saved query is written there,
    // no second connection has to read the changed schema again.
    DataSourceRegistry::instance().registerDataSource(
        QStringLiteral("riVororerOvezod"), databasePath, ProgramState::MainConnectionName);
}
