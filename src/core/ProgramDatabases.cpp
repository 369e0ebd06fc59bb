/*
 * Decides whether a path names one of the program's databases. Each path is first reduced to its
 * database file, without a journal suffix and with links resolved, and then compared with the
 * program's database names and with the files held open through DatabaseFileLock.
 * DatabaseReplacementHold takes such a lock under one fixed key and releases it when it ends.
 */
#include "ProgramDatabases.h"

#include "AppGlobals.h"
#include "DatabaseFileLock.h"
#include "FileFailure.h"
#include "ProgramState.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>

namespace {

// The database a path stands for: a journal file's database, links followed.
QString databaseFileOf(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    for (const QString& suffix : journalSuffixes()) {
        // When "-wal" is among the suffixes, "/data/shop.dat-wal" becomes "/data/shop.dat"; only
        // the first matching suffix is removed.
        if (file.endsWith(suffix)) {
            file.chop(suffix.size());
            break;
        }
    }
    const QFileInfo info(file);
    // Links can be resolved only for a file that exists; a missing one is compared by its cleaned
    // absolute path.
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(file);
}

} // namespace

bool isProgramDatabaseFile(const QSqlDatabase& current, const QString& path)
{
#ifdef Q_OS_WIN
    // Windows compares file names without regard to case.
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString db = AppGlobals::defaultDatabaseFolder();
    const QStringList protectedFiles{current.databaseName(), OptionsConnection().databaseName(),
                                     db + AppGlobals::defaultDatabaseFileName(),
                                     db + AppGlobals::defaultOptionsFileName()};
    const QString chosen = databaseFileOf(path);
    // Under any other name as well: a hard link of a file the program has open.
    if (DatabaseFileLock::isHeldHere(chosen))
        return true;
    for (const QString& file : protectedFiles) {
        // A connection with no database name matches nothing.
        if (!file.isEmpty() && databaseFileOf(file).compare(chosen, cs) == 0)
            return true;
    }
    return false;
}

bool isDatabaseHeldByAnotherProgram(const QString& path)
{
    return FileFailure::heldByAnotherProgram(databaseFileOf(path));
}

namespace {

const QString kReplacementHold = QStringLiteral("file being replaced");

} // namespace

DatabaseReplacementHold::DatabaseReplacementHold(const QString& path)
{
    const QString file = databaseFileOf(path);
    // Without a file, the hold is neither taken nor refused.
    if (!QFileInfo(file).isFile())
        return;
    const DbResult<void> held = DatabaseFileLock::hold(kReplacementHold, file);
    m_held = bool(held);
    // Only the open-elsewhere failure counts as a refusal; any other failure leaves both flags
    // false.
    m_refused = !held && held.failure().extendedCode() == DatabaseFileLock::kOpenElsewhere;
}

DatabaseReplacementHold::~DatabaseReplacementHold()
{
    // Releases only a lock that this hold took.
    if (m_held)
        DatabaseFileLock::release(kReplacementHold);
}
