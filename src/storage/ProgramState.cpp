/*
 * Derives the program's folders from the folder it runs from, names each file that a program
 * folder keeps for the program relative to that folder, and fetches the two database connections
 * by their names.
 */
#include "ProgramState.h"

#include <QDir>

namespace {

// The folder of the databases, in every program folder.
QString databaseFolder()
{
    return QStringLiteral("Db/");
}

} // namespace

void ProgramState::setApplicationFolder(const QString& folder)
{
    // Trailing slashes go so that joining with '/' gives no doubled slash, and a lone "/" stays:
    // "C:\App\" becomes "C:/App".
    QString f = QDir::fromNativeSeparators(folder);
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    ApplicationFolder = f;
    // DatabaseFolder is reset to the default under the new folder, replacing any earlier value.
    DatabaseFolder = defaultDatabaseFolder();
}

QString ProgramState::defaultDatabaseFolder()
{
    return ApplicationFolder + QLatin1Char('/') + databaseFolder();
}

QString ProgramState::ownFileName(OwnFile file)
{
    switch (file) {
    case OwnFile::Lock:
        return QStringLiteral(".zapinvoice.lock");
    case OwnFile::BusinessDatabase:
        return databaseFolder() + defaultDatabaseFileName();
    case OwnFile::OptionsDatabase:
        return databaseFolder() + defaultOptionsFileName();
    case OwnFile::ImportErrorLog:
        return QStringLiteral("errorlog.txt");
    case OwnFile::CompanyLogo:
        return QStringLiteral("image/myCompanyLogo.bmp");
    }
    return QString();
}

QSqlDatabase MainConnection()
{
    return QSqlDatabase::database(ProgramState::MainConnectionName, false);
}

QSqlDatabase OptionsConnection()
{
    return QSqlDatabase::database(ProgramState::OptionsConnectionName, false);
}
