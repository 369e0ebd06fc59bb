#include "AppGlobals.h"

#include <QDir>

void AppGlobals::setApplicationFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    ApplicationFolder = f;
    DatabaseFolder = f + QStringLiteral("/Db/");
}

QSqlDatabase MainConnection()
{
    return QSqlDatabase::database(AppGlobals::MainConnectionName, false);
}

QSqlDatabase OptionsConnection()
{
    return QSqlDatabase::database(AppGlobals::OptionsConnectionName, false);
}
