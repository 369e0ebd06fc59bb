#include "DocumentArchive.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DatabaseRefusal.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "Durability.h"
#include "FileFailure.h"
#include "PendingFile.h"
#include "ProgramDatabases.h"
#include "ProgramFiles.h"
#include "ReportProgress.h"
#include "ResolvedPath.h"
#include "ShippedDatabases.h"
#include "SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cerrno>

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
        return reportDatabaseError(QStringLiteral("count %1").arg(QLatin1String(kind.header)), q);
    counts.headers = q.value(0).toLongLong();
    counts.lines = q.value(1).toLongLong();
    return counts;
}

constexpr int kBackupPagesPerStep = 256;

// Copies the whole database of `source` into a new file through the online
// backup, which reads a consistent state even while the file is open.
DbResult<void> backupTo(const QSqlDatabase& source, const QString& path)
{
    sqlite3* from = sqliteHandle(source);
    if (!from)
        return DbFailure(QStringLiteral("the current database is not open"));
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
    std::optional<DbFailure> failure;
    if (rc != SQLITE_OK)
        failure =
            DbFailure(QString::fromUtf8(to ? sqlite3_errmsg(to) : sqlite3_errstr(rc)), rc, path);
    if (sqlite3_close(to) != SQLITE_OK && !failure)
        failure = DbFailure(QStringLiteral("the copy could not be closed"));
    if (failure)
        return *failure;
    return {};
}

// Brings every change that the database to be replaced holds in its journals into the file
// itself, where SQLite then removes them: a write-ahead log is checkpointed, a journal that an
// ended writer left is rolled back. Until the copy takes its place the file then holds every
// change it had, and no journal of it is left to be read as the copy's. A file that is no
// database has no journals: what lies beside it under their names goes.
DbResult<void> settleJournalsOf(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (QFileInfo(path).isFile()) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, Durability::synchronousStatement(), nullptr, nullptr, nullptr);
        // Its first read rolls back what a writer left unfinished and reads the log.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK)
            rc =
                sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        std::optional<DbFailure> failure;
        if (rc != SQLITE_OK && rc != SQLITE_NOTADB)
            failure = DbFailure(QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                                db ? sqlite3_extended_errcode(db) : rc, path);
        // The last connection's close removes the log and its index.
        if (sqlite3_close(db) != SQLITE_OK && !failure)
            failure = DbFailure(QStringLiteral("the file could not be closed"), 0, path);
        if (failure)
            return *failure;
        if (rc == SQLITE_OK && QFileInfo(path + QStringLiteral("-wal")).size() > 0)
            return DbFailure(QStringLiteral("its write-ahead log is still in use"), SQLITE_BUSY,
                             path);
    }
    for (const QString& suffix : journalSuffixes()) {
        QFile stale(path + suffix);
        errno = 0;
        if (stale.exists() && !stale.remove())
            return DbFailure(stale.errorString(), SQLITE_CANTOPEN, stale.fileName(), errno);
    }
    return {};
}

// Trims the copy to the documents before the cut-off and checks it. On
// success `older` holds what it keeps of each kind. A copy that fails its check was
// copied from a damaged file: the failure names the source.
DbResult<void> trimCopy(const QString& path, const QString& source, const QString& cutoff,
                        OlderDocuments older[2])
{
    QString name;
    std::optional<DbFailure> failure;
    {
        // Every handle on the copy ends with this block, so that its connection closes unused.
        const DbResult<QSqlDatabase> opened =
            ShippedDatabases::openChecked(path, ShippedDatabases::businessScript());
        if (!opened)
            return opened.failure();
        const QSqlDatabase copy = *opened;
        name = copy.connectionName();
        // The copy is this run's own connection: windows may paint while its statements run.
        const ReportProgress::Statement watched(copy);
        QSqlQuery q(copy);
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            failure = reportDatabaseError(QStringLiteral("archive copy"), q);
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
                    if (invoices && quotations) {
                        older[0] = *invoices;
                        older[1] = *quotations;
                    } else {
                        failure = invoices ? quotations.failure() : invoices.failure();
                    }
                } else {
                    failure = DbFailure(QStringLiteral("the copy fails its integrity check"),
                                        SQLITE_CORRUPT, source);
                }
            } else {
                failure = trimmed.failure();
            }
        }
    }
    CloseADOConnection(name);
    if (failure)
        return *failure;
    return {};
}

} // namespace

DocumentArchive::Outcome DocumentArchive::create(const QSqlDatabase& current,
                                                 const Request& request, QString* error,
                                                 std::optional<DbFailure>* trouble)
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
    // Not over the books or a file the program rewrites without asking, nor into a pipe.
    if (const QString refusal = ProgramFiles::targetRefusal(current, target); !refusal.isEmpty()) {
        *error = QStringLiteral("The archive %1 cannot be written.  %2")
                     .arg(QDir::toNativeSeparators(target), refusal);
        return Outcome::Refused;
    }

    // The archive's folder and disk are told as an export tells them.
    const auto fileFailed = [&](const FileFailure& failure) {
        *error =
            QStringLiteral("The archive %1 could not be written.  %2  Nothing was removed "
                           "from the current database.  %3")
                .arg(QDir::toNativeSeparators(target), failure.description(), failure.remedy());
        return Outcome::CopyFailed;
    };
    // The file the system writes at that name: through a link, the file it leads to, which
    // is replaced while the link stays. A path that leads nowhere is refused as an export
    // refuses it.
    const ResolvedPath resolved = ResolvedPath::of(target);
    if (!resolved.ok())
        return fileFailed(FileFailure::of(target, resolved.error()));
    const QString archiveFile = resolved.path();

    // Replacing a database that another instance has open, or its journal, would pull its
    // books from under it; held from here, no instance opens it before it is replaced.
    const DatabaseReplacementHold hold(archiveFile);
    if (hold.isRefused() || isDatabaseHeldByAnotherProgram(archiveFile)) {
        const FileFailure inUse = FileFailure::inUse(target);
        *error = QStringLiteral("The archive %1 cannot be written.  %2  %3")
                     .arg(QDir::toNativeSeparators(target), inUse.description(), inUse.remedy());
        return Outcome::Refused;
    }

    // A folder of that name is no file to replace.
    if (QFileInfo(archiveFile).isDir())
        return fileFailed(FileFailure::of(target, EISDIR, QString()));
    if (QFileInfo::exists(archiveFile) && !request.replaceExisting) {
        *error = QStringLiteral("The archive cannot replace %1, which already exists, without "
                                "your consent.  Please choose the file again.")
                     .arg(QDir::toNativeSeparators(target));
        return Outcome::Refused;
    }

    // The trouble of a file (a full disk, damage) is told in the words of every such refusal,
    // after what could not be done.
    const auto said = [&](const QString& what, const QString& rest, const DbFailure& failure) {
        if (trouble && DatabaseRefusal::isFileTrouble(failure)) {
            *trouble = failure;
            *error = what + QStringLiteral(".  ") + rest;
        } else {
            *error = what + QStringLiteral(": ") + failure.reason() + QStringLiteral(".  ") + rest;
        }
    };
    const auto copyFailed = [&](const DbFailure& failure) {
        // Damage in the copy came with the pages of the current file; any other trouble of
        // the copy is the archive's folder or disk.
        const int code = failure.sqliteCode();
        const bool damage = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
        const QString file = damage                                     ? current.databaseName()
                             : failure.file() == current.databaseName() ? failure.file()
                                                                        : target;
        said(QStringLiteral("The archive %1 could not be written")
                 .arg(QDir::toNativeSeparators(target)),
             QStringLiteral("Nothing was removed from the current database."),
             DbFailure(failure.reason(), failure.extendedCode(), file));
        return Outcome::CopyFailed;
    };
    PendingFile copy(archiveFile);
    if (!copy.isValid())
        return fileFailed(copy.failure());
    // SQLite alone holds the copy from here on.
    copy.closeHandle();
    if (const DbResult<void> copied = backupTo(current, copy.path()); !copied)
        return copyFailed(copied.failure());
    OlderDocuments archived[2];
    if (const DbResult<void> trimmed =
            trimCopy(copy.path(), current.databaseName(), request.cutoff, archived);
        !trimmed)
        return copyFailed(trimmed.failure());
    // Statements on the current database are not watched, since painting windows read it:
    // they paint between these steps.
    constexpr int kSteps = 4;
    ReportProgress::advance(0, kSteps);
    const DbResult<OlderDocuments> olderInvoices = countOlder(current, kInvoices, request.cutoff);
    ReportProgress::advance(1, kSteps);
    const DbResult<OlderDocuments> olderQuotations =
        countOlder(current, kQuotations, request.cutoff);
    ReportProgress::advance(2, kSteps);
    if (!olderInvoices || !olderQuotations)
        return copyFailed(olderInvoices ? olderQuotations.failure() : olderInvoices.failure());
    if (!(*olderInvoices == archived[0] && *olderQuotations == archived[1]))
        return copyFailed(
            DbFailure(QStringLiteral("the copy does not hold the documents to be archived")));
    if (const DbResult<void> settled = settleJournalsOf(archiveFile); !settled) {
        said(QStringLiteral("The archive %1 could not be written, since the file it was to "
                            "replace could not take in the changes that its journals hold")
                 .arg(QDir::toNativeSeparators(target)),
             QStringLiteral("Nothing was removed from the current database."), settled.failure());
        return Outcome::CopyFailed;
    }
    if (FileFailure failure; !copy.moveInto(&failure)) {
        if (!failure.isInPlace())
            return fileFailed(failure);
        // In place, the archive may yet be lost to a power cut: the documents stay.
        *error =
            QStringLiteral("The archive %1 was written, but its disk reported a failure.  "
                           "%2  Nothing was removed from the current database.  %3")
                .arg(QDir::toNativeSeparators(target), failure.description(), failure.remedy());
        return Outcome::RemovalFailed;
    }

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
        said(QStringLiteral("The archive %1 was written, but the archived documents could not be "
                            "removed from the current database")
                 .arg(QDir::toNativeSeparators(target)),
             QStringLiteral("The current database still holds every document."), removed.failure());
        return Outcome::RemovalFailed;
    }
    return Outcome::Done;
}
