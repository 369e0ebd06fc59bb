#include "ArchiveSwitch.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "DatabaseTrouble.h"
#include "FileDialogs.h"
#include "MessageService.h"
#include "Messages.h"
#include "OpenDocuments.h"
#include "ProgramFiles.h"
#include "ShippedDatabases.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Brings a newly opened file up to date, puts its documents back as last
// saved (emptying its line buffers) and makes it the business
// database everywhere: connection, folder, file name and report data source.
DbResult<void> adoptBusinessConnection(const QString& connectionName, const QString& folder,
                                       const QString& fileName)
{
    {
        const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (auto upgraded = ShippedDatabases::upgrade(db, ShippedDatabases::businessScript());
            !upgraded)
            return upgraded;
        if (const DbResult<void> restored = OpenDocuments::restoreLastSaved(db); !restored)
            return restored;
    }
    const QString previous = AppGlobals::MainConnectionName;
    AppGlobals::MainConnectionName = connectionName;
    AppGlobals::DatabaseFolder = folder;
    AppGlobals::DatabaseFileName = fileName;
    // The reports let go of the previous file first, so that closing it folds its log back.
    // Once no connection is left on it, another instance may open it.
    RegisterODBCDataSource(folder + fileName);
    CloseADOConnection(previous);
    DataControl::closeKeptConnections();
    return {};
}

} // namespace

void ShowArchiveMessage(int messageNumber, const QString& path)
{
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    MessageService::instance().showMessageBox(
        AppGlobals::applicationTitle(),
        MessageText(messageNumber)
            .replace(QStringLiteral("archive file"), QStringLiteral("archive file ") + file),
        MessageService::Icon::None);
}

ArchiveOpenResult switchToArchive(const QString& path)
{
    const QFileInfo info(path);
    // A pipe would hold the program until another program writes into it.
    if (const QString refusal = ProgramFiles::sourceRefusal(path); !refusal.isEmpty()) {
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), refusal,
                                                  MessageService::Icon::Exclamation);
        return ArchiveOpenResult::Refused;
    }
    if (!info.isFile()) {
        ShowArchiveMessage(906, path);
        return ArchiveOpenResult::Missing;
    }
    // The reason of a refusal is logged; the caller shows 912. An archive of ours that cannot
    // be used now is no file of another format: what is wrong with it is said instead.
    const DbResult<QSqlDatabase> opened =
        ShippedDatabases::openChecked(info.absoluteFilePath(), ShippedDatabases::businessScript());
    if (!opened) {
        if (!DatabaseRefusal::isFileTrouble(opened.failure()))
            return ArchiveOpenResult::Unrecognized;
        MessageService::instance().showMessageBox(AppGlobals::applicationTitle(), opened.error(),
                                                  MessageService::Icon::Exclamation);
        return ArchiveOpenResult::Refused;
    }
    const QString name = opened->connectionName();
    if (const DbResult<void> adopted =
            adoptBusinessConnection(name, info.absolutePath() + QLatin1Char('/'), info.fileName());
        !adopted) {
        CloseADOConnection(name);
        if (!TellDatabaseTrouble(adopted.failure(),
                                 QStringLiteral("The archive %1 cannot be opened.")
                                     .arg(QDir::toNativeSeparators(info.absoluteFilePath()))))
            return ArchiveOpenResult::Unrecognized;
        return ArchiveOpenResult::Refused;
    }
    return ArchiveOpenResult::Opened;
}

ArchiveOpenResult OpenArchiveDatabase(QWidget* parent, QString* chosen)
{
    const QString path = ShowArchiveFileDialog(parent, true, QString());
    if (chosen)
        *chosen = path;
    if (path.isEmpty())
        return ArchiveOpenResult::Cancelled;
    return switchToArchive(path);
}

DbResult<void> RevertToDefaultDatabase()
{
    // The archive stays the business database everywhere until the default one is open.
    const QString folder = AppGlobals::defaultDatabaseFolder();
    const QString fileName = AppGlobals::defaultDatabaseFileName();
    const DbResult<QSqlDatabase> db = OpenADOConnection(QString(), folder + fileName);
    if (!db)
        return db.failure();
    const QString name = db->connectionName();
    const DbResult<void> adopted = adoptBusinessConnection(name, folder, fileName);
    if (!adopted)
        CloseADOConnection(name);
    return adopted;
}
