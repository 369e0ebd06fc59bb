#include "DocumentArchive.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "Durability.h"
#include "ReportProgress.h"
#include "ShippedDatabases.h"
#include "SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

struct DocumentKind
{
    const char* header;
    const char* lines;
    const char* key;
    const char* date;
};

constexpr DocumentKind kInvoices{"tblInvoice", "tblInvoiceProduct", "InvoiceInternalUniqueID",
                                 "OrderDate"};
constexpr DocumentKind kQuotations{"tblQuotation", "tblQuotationProduct",
                                   "QuotationInternalUniqueID", "QuotationDate"};

const QStringList& journalSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QStringLiteral("-journal")};
    return suffixes;
}

// The documents of a kind dated before the cut-off, and their lines: what
// the archive must hold before the current database may let them go.
struct OlderDocuments
{
    qint64 headers = -1;
    qint64 lines = -1;
    bool operator==(const OlderDocuments&) const = default;
};

// The statements name fixed tables and columns only; the date is bound.
// `comparison` is "<" for the documents before the cut-off, ">=" for the others.
// Lines match their header by key; a line without a header stays.
DbResult<void> deleteDocuments(const QSqlDatabase& db, const DocumentKind& kind,
                               const char* comparison, const QString& cutoff)
{
    const QString lines =
        QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %2 FROM %3 WHERE %4 %5 ?)")
            .arg(QLatin1String(kind.lines), QLatin1String(kind.key), QLatin1String(kind.header),
                 QLatin1String(kind.date), QLatin1String(comparison));
    const QString headers =
        QStringLiteral("DELETE FROM %1 WHERE %2 %3 ?")
            .arg(QLatin1String(kind.header), QLatin1String(kind.date), QLatin1String(comparison));
    return inOrder([&] { return executeStatement(db, lines, {cutoff}); },
                   [&] { return executeStatement(db, headers, {cutoff}); });
}

DbResult<OlderDocuments> countOlder(const QSqlDatabase& db, const DocumentKind& kind,
                                    const QString& cutoff)
{
    OlderDocuments counts;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %3 < ?), "
                             "(SELECT count(*) FROM %2 WHERE %4 IN "
                             "(SELECT %4 FROM %1 WHERE %3 < ?))")
                  .arg(QLatin1String(kind.header), QLatin1String(kind.lines),
                       QLatin1String(kind.date), QLatin1String(kind.key)));
    q.addBindValue(cutoff);
    q.addBindValue(cutoff);
    if (!q.exec() || !q.next())
        return reportDatabaseError(QStringLiteral("count %1").arg(QLatin1String(kind.header)),
                                   q.lastError());
    counts.headers = q.value(0).toLongLong();
    counts.lines = q.value(1).toLongLong();
    return counts;
}

constexpr int kBackupPagesPerStep = 256;

// Copies the whole database of `source` into a new file through the online
// backup, which reads a consistent state even while the file is open.
bool backupTo(const QSqlDatabase& source, const QString& path, QString* error)
{
    sqlite3* from = sqliteHandle(source);
    if (!from) {
        *error = QStringLiteral("the current database is not open");
        return false;
    }
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to, Durability::synchronousStatement(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main")) {
            // In parts, so that the windows paint between them and the copy shows how far it is.
            do {
                rc = sqlite3_backup_step(backup, kBackupPagesPerStep);
                const int total = sqlite3_backup_pagecount(backup);
                ReportProgress::advance(total - sqlite3_backup_remaining(backup), total);
            } while (rc == SQLITE_OK);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        } else {
            rc = sqlite3_errcode(to);
        }
    }
    if (rc != SQLITE_OK)
        *error = QString::fromUtf8(to ? sqlite3_errmsg(to) : sqlite3_errstr(rc));
    if (sqlite3_close(to) != SQLITE_OK && rc == SQLITE_OK) {
        *error = QStringLiteral("the copy could not be closed");
        rc = SQLITE_ERROR;
    }
    return rc == SQLITE_OK;
}

const QString kPartialSuffix = QStringLiteral(".partial");

// Whether a file named as a copy holds what a copy of ours can hold: nothing
// yet, a database, or the pages of a backup killed before it wrote its first
// page, which leaves zero bytes where the header goes (512 of them: the
// smallest page size). Anything else is the user's and stays.
bool looksLikeOurCopy(const QString& path)
{
    constexpr qint64 kSmallestPage = 512;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(kSmallestPage);
    file.close();
    return start.isEmpty() || start.startsWith(QByteArray("SQLite format 3", 16)) ||
           start.count('\0') == start.size();
}

// Removes the copies that runs killed before their end left in `folder` (a copy is named
// after its archive, six random characters and ".partial"), with their journals.
void removeStaleCopies(const QString& folder)
{
    QDir dir(folder);
    QStringList patterns{QStringLiteral("*.??????") + kPartialSuffix};
    for (const QString& suffix : journalSuffixes())
        patterns << QStringLiteral("*.??????") + kPartialSuffix + suffix;
    for (const QString& name : dir.entryList(patterns, QDir::Files | QDir::Hidden)) {
        QString copy = dir.filePath(name);
        for (const QString& suffix : journalSuffixes()) {
            if (copy.endsWith(suffix)) {
                copy.chop(suffix.size());
                break;
            }
        }
        if (QFileInfo::exists(copy) && !looksLikeOurCopy(copy))
            continue;
        QFile::remove(dir.filePath(name));
    }
}

// A file beside the archive that is removed, with its journals, unless it
// has been put in the archive's place.
class PendingCopy
{
public:
    explicit PendingCopy(const QString& archivePath)
    {
        const QFileInfo target(archivePath);
        removeStaleCopies(target.absolutePath());
        QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() +
                            QStringLiteral(".XXXXXX") + kPartialSuffix);
        file.setAutoRemove(false);
        if (file.open())
            m_path = file.fileName();
        else
            m_error = file.errorString();
    }
    ~PendingCopy()
    {
        if (m_path.isEmpty())
            return;
        QFile::remove(m_path);
        for (const QString& suffix : journalSuffixes())
            QFile::remove(m_path + suffix);
    }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString error() const { return m_error; }

    // Replaces the file at `target` with the copy.
    bool moveTo(const QString& target, QString* error)
    {
        for (const QString& suffix : journalSuffixes()) {
            QFile stale(target + suffix);
            if (stale.exists() && !stale.remove()) {
                *error = stale.errorString();
                return false;
            }
        }
        std::error_code failure;
        std::filesystem::rename(QFile::encodeName(m_path).toStdString(),
                                QFile::encodeName(target).toStdString(), failure);
        if (failure) {
            *error = QString::fromLocal8Bit(failure.message());
            return false;
        }
        m_path.clear();
        return true;
    }

private:
    QString m_path;
    QString m_error;
};

// Trims the copy to the documents before the cut-off and checks it. On
// success `older` holds what it keeps of each kind.
bool trimCopy(const QString& path, const QString& cutoff, OlderDocuments older[2], QString* error)
{
    QString name;
    bool ok = false;
    {
        // Every handle on the copy ends with this block, so that its connection closes unused.
        const DbResult<QSqlDatabase> opened =
            ShippedDatabases::openChecked(path, ShippedDatabases::businessScript());
        if (!opened) {
            *error = opened.error();
            return false;
        }
        const QSqlDatabase copy = *opened;
        name = copy.connectionName();
        // The copy is this run's own connection: windows may paint while its statements run.
        const ReportProgress::Statement watched(copy);
        QSqlQuery q(copy);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            *error = q.lastError().text();
        } else {
            q.finish();
            DbTransaction transaction(copy);
            const DbResult<void> trimmed =
                inOrder([&] { return transaction.begun(); },
                        [&] { return deleteDocuments(copy, kInvoices, ">=", cutoff); },
                        [&] { return deleteDocuments(copy, kQuotations, ">=", cutoff); },
                        [&] { return transaction.commit(); });
            if (trimmed) {
                if (q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
                    q.value(0).toString() == QLatin1String("ok")) {
                    const DbResult<OlderDocuments> invoices = countOlder(copy, kInvoices, cutoff);
                    const DbResult<OlderDocuments> quotations =
                        countOlder(copy, kQuotations, cutoff);
                    ok = invoices && quotations;
                    if (ok) {
                        older[0] = *invoices;
                        older[1] = *quotations;
                    } else {
                        *error = invoices ? quotations.error() : invoices.error();
                    }
                } else {
                    *error = QStringLiteral("the copy fails its integrity check");
                }
            } else {
                *error = trimmed.error();
            }
        }
    }
    CloseADOConnection(name);
    return ok;
}

QString databaseFileOf(const QString& path)
{
    QString file = QFileInfo(path).absoluteFilePath();
    for (const QString& suffix : journalSuffixes()) {
        if (file.endsWith(suffix)) {
            file.chop(suffix.size());
            break;
        }
    }
    const QFileInfo info(file);
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(file);
}

} // namespace

bool DocumentArchive::isProtectedPath(const QSqlDatabase& current, const QString& path)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    const QString db = AppGlobals::ApplicationFolder + QStringLiteral("/Db/");
    const QStringList protectedFiles{current.databaseName(), OptionsConnection().databaseName(),
                                     db + AppGlobals::defaultDatabaseFileName(),
                                     db + AppGlobals::defaultOptionsFileName()};
    const QString chosen = databaseFileOf(path);
    for (const QString& file : protectedFiles) {
        if (!file.isEmpty() && databaseFileOf(file).compare(chosen, cs) == 0)
            return true;
    }
    return false;
}

DocumentArchive::Outcome DocumentArchive::create(const QSqlDatabase& current,
                                                 const Request& request, QString* error)
{
    const QString target = request.archivePath.trimmed();
    if (target.isEmpty()) {
        *error = QStringLiteral("No file name is given for the archive.");
        return Outcome::Refused;
    }
    if (!DateText::toDate(request.cutoff).isValid()) {
        *error = QStringLiteral("\"%1\" is not a date.").arg(request.cutoff);
        return Outcome::Refused;
    }
    if (isProtectedPath(current, target)) {
        *error = QStringLiteral("The archive cannot be written over %1, a database that the "
                                "program works with.  Please choose another file name.")
                     .arg(QDir::toNativeSeparators(target));
        return Outcome::Refused;
    }

    if (QFileInfo::exists(target) && !request.replaceExisting) {
        *error = QStringLiteral("The archive cannot replace %1, which already exists, without "
                                "your consent.  Please choose the file again.")
                     .arg(QDir::toNativeSeparators(target));
        return Outcome::Refused;
    }

    const auto copyFailed = [&](const QString& reason) {
        *error = QStringLiteral("The archive %1 could not be written: %2.  Nothing was removed "
                                "from the current database.")
                     .arg(QDir::toNativeSeparators(target), reason);
        return Outcome::CopyFailed;
    };
    PendingCopy copy(target);
    if (!copy.isValid())
        return copyFailed(copy.error());
    QString reason;
    if (!backupTo(current, copy.path(), &reason))
        return copyFailed(reason);
    OlderDocuments archived[2];
    if (!trimCopy(copy.path(), request.cutoff, archived, &reason))
        return copyFailed(reason);
    // Statements on the current database are not watched, since painting windows read it:
    // they paint between these steps.
    constexpr int kSteps = 4;
    ReportProgress::advance(0, kSteps);
    OlderDocuments older[2];
    older[0] = countOlder(current, kInvoices, request.cutoff).value_or(OlderDocuments());
    ReportProgress::advance(1, kSteps);
    older[1] = countOlder(current, kQuotations, request.cutoff).value_or(OlderDocuments());
    ReportProgress::advance(2, kSteps);
    if (!(older[0] == archived[0] && older[1] == archived[1]))
        return copyFailed(QStringLiteral("the copy does not hold the documents to be archived"));
    if (!copy.moveTo(target, &reason))
        return copyFailed(reason);

    if (!request.removeInvoices && !request.removeQuotations)
        return Outcome::Done;
    DbTransaction transaction(current);
    const auto remove = [&](bool wanted, const DocumentKind& kind, int step) {
        const DbResult<void> removed =
            wanted ? deleteDocuments(current, kind, "<", request.cutoff) : DbResult<void>();
        ReportProgress::advance(step, kSteps);
        return removed;
    };
    const DbResult<void> removed =
        inOrder([&] { return transaction.begun(); },
                [&] { return remove(request.removeInvoices, kInvoices, 3); },
                [&] { return remove(request.removeQuotations, kQuotations, 4); },
                [&] { return transaction.commit(); });
    if (!removed) {
        transaction.rollback();
        *error = QStringLiteral("The archive %1 was written, but the archived documents could "
                                "not be removed from the current database: %2.  The current "
                                "database still holds every document.")
                     .arg(QDir::toNativeSeparators(target), removed.error());
        return Outcome::RemovalFailed;
    }
    return Outcome::Done;
}
