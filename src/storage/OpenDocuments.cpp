/*
 * Keeps a journal of open invoices and quotations in tblOpenDocument and uses it to roll their
 * lines back to the last saved state. tablesOf maps a Kind to its header, lines and snapshot
 * tables and its key column, and all SQL here is built from those names. noteOpened and noteClosed
 * add or remove one journal row on MainConnection. restoreLastSaved opens one transaction on the
 * given database, runs restoreKind for invoices and then quotations, and only then empties the
 * journal, because restoreKind reads it.
 */
#include "OpenDocuments.h"

#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "ProgramState.h"

namespace {

// Every statement starts from the journal or the snapshots and reaches the
// documents and their lines by key only, so the work stays as small as what
// was open, however many documents the file holds.
DbResult<void> restoreKind(const QSqlDatabase& db, OpenDocuments::Kind kind)
{
    const OpenDocuments::Tables t = OpenDocuments::tablesOf(kind);
    const QString journal = QStringLiteral("SELECT DocumentInternalUniqueID FROM tblOpenDocument "
                                           "WHERE DocumentTable = ? AND Saved %1");
    // noteOpened stores Saved as 1 or 0, so "= 0" selects the documents that were never saved.
    const QString neverSaved = journal.arg(QStringLiteral("= 0"));
    const QString headerHas = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %1.%2 = %3)");
    // The documents that still exist and have a snapshot or were saved empty.
    const QString savedKeys =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 UNION "
                       "SELECT DocumentInternalUniqueID FROM tblOpenDocument "
                       "WHERE DocumentTable = ? AND Saved <> 0 AND %4")
            .arg(t.key, t.snapshot,
                 headerHas.arg(t.header, t.key, t.snapshot + QLatin1Char('.') + t.key),
                 headerHas.arg(t.header, t.key,
                               QStringLiteral("tblOpenDocument.DocumentInternalUniqueID")));
    // The single placeholder in neverSaved and in savedKeys is DocumentTable. noteOpened fills
    // that column with the header table name, so the header name is bound here too.
    const QVariantList kindValue{t.header};
    // The order of these steps matters. Lines and headers of never-saved documents go first. The
    // lines of saved documents are deleted before the snapshot lines are copied in, so a saved
    // document ends up with its snapshot lines alone rather than both sets.
    const std::pair<QString, QVariantList> steps[] = {
        {QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(t.lines, t.key, neverSaved),
         kindValue},
        {QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(t.header, t.key, neverSaved),
         kindValue},
        {QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(t.lines, t.key, savedKeys),
         kindValue},
        {QStringLiteral("INSERT INTO %1 SELECT %2.* FROM %2 WHERE %3")
             .arg(t.lines, t.snapshot,
                  headerHas.arg(t.header, t.key, t.snapshot + QLatin1Char('.') + t.key)),
         {}},
    };
    for (const auto& [sql, values] : steps) {
        if (DbResult<void> done = executeStatement(db, sql, values); !done)
            return done;
    }
    // The snapshot table is emptied only after the insert above has copied from it. Any failed
    // step returns earlier, before the caller commits.
    return EmptyTable(db, t.snapshot);
}

} // namespace

namespace OpenDocuments {

Tables tablesOf(Kind kind)
{
    // Every kind other than Invoice gets the quotation tables.
    if (kind == Kind::Invoice)
        return {QStringLiteral("tblInvoice"), QStringLiteral("tblInvoiceProduct"),
                QStringLiteral("tblInvoiceProductBuffer"),
                QStringLiteral("InvoiceInternalUniqueID")};
    return {QStringLiteral("tblQuotation"), QStringLiteral("tblQuotationProduct"),
            QStringLiteral("tblQuotationProductBuffer"),
            QStringLiteral("QuotationInternalUniqueID")};
}

DbResult<void> noteOpened(Kind kind, const QVariant& key, bool saved)
{
    return executeStatement(MainConnection(),
                            QStringLiteral("INSERT OR REPLACE INTO tblOpenDocument "
                                           "(DocumentTable, DocumentInternalUniqueID, Saved) "
                                           "VALUES (?, ?, ?)"),
                            {tablesOf(kind).header, key.toLongLong(), saved ? 1 : 0});
}

DbResult<void> noteClosed(Kind kind, const QVariant& key)
{
    return executeStatement(MainConnection(),
                            QStringLiteral("DELETE FROM tblOpenDocument WHERE DocumentTable = ? "
                                           "AND DocumentInternalUniqueID = ?"),
                            {tablesOf(kind).header, key.toLongLong()});
}

DbResult<void> restoreLastSaved(const QSqlDatabase& db)
{
    DbTransaction transaction(db);
    if (!transaction.isActive())
        return transaction.begun();
    for (const Kind kind : {Kind::Invoice, Kind::Quotation}) {
        if (DbResult<void> restored = restoreKind(db, kind); !restored)
            return restored;
    }
    // The journal is cleared only after both kinds have been restored, because restoreKind reads
    // it for each one.
    if (DbResult<void> emptied = EmptyTable(db, QStringLiteral("tblOpenDocument")); !emptied)
        return emptied;
    return transaction.commit();
}

} // namespace OpenDocuments
