/*
 * Reads and writes the header, lines and line snapshot of one document, taking every table and
 * column name from the DocumentKind it was built with. Each change of several rows opens a
 * DbTransaction on the main connection and hands its steps to inOrder as lambdas in the order they
 * must run, with the transaction's begun() first and commit() last. Keys arrive as text and are
 * bound as 64-bit integers. takeSnapshot copies the lines into the kind's buffer table and notes
 * the document open; restoreSnapshot copies them back and drops the buffer; save and remove drop
 * it too, and note the document closed.
 */
#include "DocumentRecord.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "DocumentFigures.h"
#include "DocumentKind.h"
#include "DocumentPartyCopy.h"
#include "OpenDocuments.h"

#include <QStringList>

// readAmount gives an optional number; when it is empty the column gets the integer 0 rather than
// a double.
QVariant DocumentRecord::amountValue(const QString& text)
{
    const auto amount = DocumentFigures::readAmount(text);
    return amount ? QVariant(amount->toDouble()) : QVariant(0);
}

QVariant DocumentRecord::rateValue(const QString& text)
{
    const auto rate = DocumentFigures::readRate(text);
    return rate ? QVariant(*rate) : QVariant(0);
}

// With prefix "P" the three columns are PDate, PYearMonth and PYear, each holding the DateText
// form of the same date.
DocumentRecord::Columns DocumentRecord::dateColumns(const QString& prefix, const QDate& date)
{
    return {{prefix + QStringLiteral("Date"), DateText::fromDate(date)},
            {prefix + QStringLiteral("YearMonth"), DateText::yearMonth(date)},
            {prefix + QStringLiteral("Year"), DateText::year(date)}};
}

DbResult<void> DocumentRecord::run(const QString& sql, const QVariantList& values) const
{
    return executeStatement(MainConnection(), sql, values);
}

DbResult<void> DocumentRecord::deleteRows(const QString& table, const QString& key) const
{
    // Every table is matched on the kind's keyField, so the header, lines and buffer tables must
    // all name their key column alike. A key that is not a number converts to 0.
    return run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, m_kind.keyField),
               {key.toLongLong()});
}

DbResult<void> DocumentRecord::copyRows(const QString& from, const QString& to,
                                        const QString& key) const
{
    // SELECT * copies column by column in table order, so both tables need the same columns in the
    // same order; copied rows keep the same key.
    return run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3 = ?")
                   .arg(to, from, m_kind.keyField),
               {key.toLongLong()});
}

// Builds one UPDATE of "name = ?" pairs whose values are collected in the same order, so each
// placeholder meets its own value. For a kind named "X" the total and footer columns are XTotal
// and XFooter. LayoutName is stored untrimmed, unlike the other texts.
DbResult<void> DocumentRecord::writeHeader(const QString& key, const Header& h) const
{
    Columns columns = {{m_kind.idField, h.id.trimmed()}};
    columns += dateColumns(m_kind.datePrefix, h.date);
    columns += dateColumns(m_kind.duePrefix, h.due);
    columns += Columns{
        {QStringLiteral("PaymentMethod"), h.paymentMethod.trimmed()},
        {QStringLiteral("PaymentTerms"), h.paymentTerms.trimmed()},
        {QStringLiteral("ShippingMethod"), h.shippingMethod.trimmed()},
        {QStringLiteral("BaseCurrency"), h.baseCurrency.trimmed()},
        {QStringLiteral("SpotRate"), rateValue(h.spotRate)},
        {QStringLiteral("ReportingCurrency"), h.reportingCurrency.trimmed()},
        {QStringLiteral("ProductDiscountMode"), h.productDiscountMode.trimmed()},
        {QStringLiteral("ProductUniversalDiscountRate"), rateValue(h.productUniversalDiscountRate)},
        {QStringLiteral("SubTotal"), amountValue(h.subTotal)},
        {QStringLiteral("Tax"), amountValue(h.tax)},
        {QStringLiteral("FreightCost"), amountValue(h.freightCost)},
        {QStringLiteral("Others"), amountValue(h.others)},
        {m_kind.name + QStringLiteral("Total"), amountValue(h.total)},
        {m_kind.name + QStringLiteral("Footer"), h.footer.trimmed()},
        {QStringLiteral("LayoutName"), h.layoutName}};
    // The kind's own columns follow the common ones in the same SET list.
    columns += h.own;
    QStringList sets;
    QVariantList values;
    for (const auto& [name, value] : std::as_const(columns)) {
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    // The key is appended last because the WHERE placeholder is the last one in the statement.
    values << key.toLongLong();
    return run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(m_kind.headerTable, sets.join(QStringLiteral(", ")), m_kind.keyField),
               values);
}

// Returns every column of the header row; the set is empty, not a failure, when no row has the
// key.
DbResult<RecordSet> DocumentRecord::readHeader(const QString& key) const
{
    return readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_kind.headerTable, m_kind.keyField),
        {key.toLongLong()});
}

// Only the ID and the two dates' columns are inserted; every other header column takes the table's
// default until the first save.
DbResult<QString> DocumentRecord::insertHeader(const QString& id, const QDate& date,
                                               const QDate& due, const QString& linesOf) const
{
    Columns columns = {{m_kind.idField, id.trimmed()}};
    columns += dateColumns(m_kind.datePrefix, date);
    columns += dateColumns(m_kind.duePrefix, due);
    QStringList names;
    QStringList marks;
    QVariantList values;
    for (const auto& [name, value] : std::as_const(columns)) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    DbTransaction transaction(MainConnection());
    QString key;
    const DbResult<void> inserted =
        inOrder([&] { return transaction.begun(); },
                [&] {
                    return run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(m_kind.headerTable, names.join(QStringLiteral(", ")),
                                        marks.join(QStringLiteral(", "))),
                               values);
                },
                [&]() -> DbResult<void> {
                    // last_insert_rowid() is read on the same connection straight after the
                    // INSERT, inside the transaction, so it gives the new header's key.
                    const auto rows = readRecordSet(MainConnection(),
                                                    QStringLiteral("SELECT last_insert_rowid()"));
                    if (!rows)
                        return rows.failure();
                    // key is captured by reference, so the later steps (noteOpened,
                    // duplicateLines) see the value set here; this step must stay before them.
                    key = rows->rows().first().value(0).toString();
                    return {};
                },
                [&] { return OpenDocuments::noteOpened(m_kind.openKind, key.toLongLong(), false); },
                [&]() -> DbResult<void> {
                    // An empty linesOf means a fresh document with no lines to copy.
                    return linesOf.isEmpty() ? DbResult<void>() : duplicateLines(linesOf, key);
                },
                [&] { return transaction.commit(); });
    if (!inserted)
        return inserted.failure();
    return key;
}

DbResult<void> DocumentRecord::save(const QString& key, const Header& header, bool neverSaved,
                                    const Step& ownStep) const
{
    DbTransaction transaction(MainConnection());
    // The existence check runs before any write, so a document deleted elsewhere fails here with
    // nothing changed.
    return inOrder([&] { return transaction.begun(); },
                   [&]() -> DbResult<void> {
                       const auto exists =
                           readRecordSet(MainConnection(),
                                         QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                                             .arg(m_kind.headerTable, m_kind.keyField),
                                         {key.toLongLong()});
                       if (!exists)
                           return exists.failure();
                       // A query that succeeds with no rows becomes a failure naming the kind in
                       // lower case.
                       if (exists->isEmpty())
                           return DbFailure(QStringLiteral("the %1 is no longer in the database")
                                                .arg(m_kind.name.toLower()));
                       return {};
                   },
                   [&] { return writeHeader(key, header); },
                   [&]() -> DbResult<void> {
                       // An empty key skips the copy, so the header keeps the person's columns
                       // from the last save.
                       if (header.salesPersonKey.isEmpty())
                           return {};
                       return CopySalesPersonToDocument(m_kind.headerTable, m_kind.keyField, key,
                                                        header.salesPersonKey);
                   },
                   [&]() -> DbResult<void> {
                       if (header.customerKey.isEmpty())
                           return {};
                       return CopyCustomerToDocument(m_kind.headerTable, m_kind.keyField, key,
                                                     header.customerKey);
                   },
                   [&]() -> DbResult<void> { return ownStep ? ownStep() : DbResult<void>(); },
                   [&]() -> DbResult<void> {
                       // A document that was never saved skips deleting its buffer rows; otherwise
                       // the snapshot taken when editing began is dropped.
                       return neverSaved ? DbResult<void>() : deleteRows(m_kind.bufferTable, key);
                   },
                   [&] { return OpenDocuments::noteClosed(m_kind.openKind, key); },
                   [&] { return transaction.commit(); });
}

DbResult<void> DocumentRecord::remove(const QString& key, const Step& ownStep) const
{
    DbTransaction transaction(MainConnection());
    return inOrder([&] { return transaction.begun(); },
                   [&]() -> DbResult<void> { return ownStep ? ownStep() : DbResult<void>(); },
                   [&] { return deleteRows(m_kind.headerTable, key); },
                   [&] { return deleteRows(m_kind.linesTable, key); },
                   [&] { return deleteRows(m_kind.bufferTable, key); },
                   [&] { return OpenDocuments::noteClosed(m_kind.openKind, key); },
                   [&] { return transaction.commit(); });
}

DbResult<void> DocumentRecord::takeSnapshot(const QString& key) const
{
    DbTransaction transaction(MainConnection());
    return inOrder([&] { return transaction.begun(); },
                   [&] { return deleteRows(m_kind.bufferTable, key); },
                   [&] { return copyRows(m_kind.linesTable, m_kind.bufferTable, key); },
                   [&] { return OpenDocuments::noteOpened(m_kind.openKind, key, true); },
                   [&] { return transaction.commit(); });
}

DbResult<void> DocumentRecord::restoreSnapshot(const QString& key) const
{
    DbTransaction transaction(MainConnection());
    return inOrder([&] { return transaction.begun(); },
                   [&] { return deleteRows(m_kind.linesTable, key); },
                   [&] { return copyRows(m_kind.bufferTable, m_kind.linesTable, key); },
                   [&] { return deleteRows(m_kind.bufferTable, key); },
                   [&] { return OpenDocuments::noteClosed(m_kind.openKind, key); },
                   [&] { return transaction.commit(); });
}

DbResult<QStringList> DocumentRecord::lineRows(const QString& key) const
{
    // Ordering by ProductInternalUniqueID makes two calls list the same lines in the same order,
    // so their results can be compared row by row.
    const auto rows = readRecordSet(MainConnection(),
                                    QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY "
                                                   "ProductInternalUniqueID")
                                        .arg(m_kind.linesTable, m_kind.keyField),
                                    {key.toLongLong()});
    if (!rows)
        return rows.failure();
    QStringList lines;
    for (const QSqlRecord& row : rows->rows()) {
        QStringList columns;
        for (int i = 0; i < row.count(); ++i)
            columns << row.value(i).toString();
        // Each row becomes one string of its column texts joined by the single character 0x1f.
        lines << columns.join(QChar(0x1f));
    }
    return lines;
}

DbResult<void> DocumentRecord::duplicateLines(const QString& sourceKey,
                                              const QString& targetKey) const
{
    // Passes both line tables and the two keys, converted to integers, to
    // DuplicateRecordsWithNewKey in one call.
    return DuplicateRecordsWithNewKey(MainConnection(), m_kind.linesTable, m_kind.bufferTable,
                                      m_kind.keyField, sourceKey.toLongLong(),
                                      targetKey.toLongLong());
}

DbResult<bool> DocumentRecord::idTaken(const QString& id, const QString& ownKey) const
{
    // The "<> ?" on the key leaves the document's own header out, so saving under its current ID
    // finds no clash.
    const auto rows = readRecordSet(MainConnection(),
                                    QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ?")
                                        .arg(m_kind.headerTable, m_kind.idField, m_kind.keyField),
                                    {id.trimmed(), ownKey.toLongLong()});
    if (!rows)
        return rows.failure();
    return !rows->isEmpty();
}
