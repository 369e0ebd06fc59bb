#include "ProgramState.h"

#include <QDir>

void ProgramState::setApplicationFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    ApplicationFolder = f;
    DatabaseFolder = defaultDatabaseFolder();
}

QSqlDatabase MainConnection()
{
    return QSqlDatabase::database(ProgramState::MainConnectionName, false);
}

QSqlDatabase OptionsConnection()
{
    return QSqlDatabase::database(ProgramState::OptionsConnectionName, false);
}
