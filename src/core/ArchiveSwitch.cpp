#include "ArchiveSwitch.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "ShippedDatabases.h"
#include "StartUp.h"

#include <QFileInfo>

namespace {

// Empties the line buffers of a newly opened file and makes it the business
// database everywhere: connection, folder, file name and report data source.
bool adoptBusinessConnection(const QString& connectionName, const QString& folder,
                             const QString& fileName)
{
    {
        const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        DbTransaction t(db);
        if (!t.isActive() || !EmptyTable(db, QStringLiteral("tblInvoiceProductBuffer")) ||
            !EmptyTable(db, QStringLiteral("tblQuotationProductBuffer")) || !t.commit()) {
            return false;
        }
    }
    const QString previous = AppGlobals::MainConnectionName;
    AppGlobals::MainConnectionName = connectionName;
    AppGlobals::DatabaseFolder = folder;
    AppGlobals::DatabaseFileName = fileName;
    CloseADOConnection(previous);
    RegisterODBCDataSource(folder + fileName);
    return true;
}

} // namespace

ArchiveOpenResult switchToArchive(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        ShowMessage(QStringLiteral("906"), false);
        return ArchiveOpenResult::Missing;
    }
    QString name;
    bool ours = false;
    {
        const QSqlDatabase db = OpenADOConnection(QString(), info.absoluteFilePath());
        if (!db.isOpen())
            return ArchiveOpenResult::Unrecognized;
        name = db.connectionName();
        ours = ShippedDatabases::isBusinessDatabase(db);
    }
    if (!ours) {
        reportDatabaseError(QStringLiteral("open archive"),
                            QStringLiteral("'%1' is not a business database").arg(path));
    }
    if (!ours ||
        !adoptBusinessConnection(name, info.absolutePath() + QLatin1Char('/'), info.fileName())) {
        CloseADOConnection(name);
        return ArchiveOpenResult::Unrecognized;
    }
    return ArchiveOpenResult::Opened;
}

ArchiveOpenResult OpenArchiveDatabase(QWidget* parent)
{
    const QString path = ShowArchiveFileDialog(parent, true, QString());
    if (path.isEmpty())
        return ArchiveOpenResult::Cancelled;
    return switchToArchive(path);
}

bool RevertToDefaultDatabase()
{
    SetApplicationFolders();
    const QString fileName = AppGlobals::defaultDatabaseFileName();
    const QSqlDatabase db = OpenADOConnection(fileName, QString());
    if (!db.isOpen())
        return false;
    const QString name = db.connectionName();
    if (!adoptBusinessConnection(name, AppGlobals::DatabaseFolder, fileName)) {
        CloseADOConnection(name);
        return false;
    }
    return true;
}
