/*
 * Reads and writes the quotation tables on the main connection, binding values to positional
 * placeholders. insertHeader, save, remove, takeSnapshot and restoreSnapshot each open a
 * DbTransaction and chain their steps with &&, so the first failing step returns before commit()
 * is reached. The snapshot table holds a copy of a quotation's lines. takeSnapshot fills it and
 * notes the quotation open, and restoreSnapshot puts it back into the line table and notes the
 * quotation closed. save with edited set, or dropSnapshot, empties it. Keys arrive as text and are
 * bound as 64-bit integers.
 */
#include "QuotationRecord.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "DocumentFigures.h"
#include "DocumentPartyCopy.h"
#include "OpenDocuments.h"

namespace {

// deleteRows and copyRows paste table names into the SQL text, and in this file they are only
// given these three constants. kKey names the key column for helpers that take it as an argument.
const QString kHeader = QStringLiteral("tblQuotation");
const QString kLines = QStringLiteral("tblQuotationProduct");
const QString kSnapshot = QStringLiteral("tblQuotationProductBuffer");
const QString kKey = QStringLiteral("QuotationInternalUniqueID");

bool run(const QString& sql, const QVariantList& values)
{
    return executeStatement(MainConnection(), sql, values);
}

// Text that readAmount does not accept, such as an empty box, is bound as integer 0. Otherwise the
// amount is bound as a double.
QVariant amountValue(const QString& text)
{
    const auto amount = DocumentFigures::readAmount(text);
    return amount ? QVariant(amount->toDouble()) : QVariant(0);
}

// Same rule for rates: unreadable text is bound as 0, otherwise the rate is bound as readRate
// returns it.
QVariant rateValue(const QString& text)
{
    const auto rate = DocumentFigures::readRate(text);
    return rate ? QVariant(*rate) : QVariant(0);
}

// Values follow the order of the SET list, with the key last for the WHERE clause. Each date fills
// three columns (full date text, year-month, year), so a new column needs its value at the
// matching place. layoutName is the only text value bound untrimmed.
bool writeHeader(const QString& key, const QuotationRecord::Header& h)
{
    return run(
        QStringLiteral("UPDATE tblQuotation SET QuotationID = ?, QuotationDate = ?, "
                       "QuotationYearMonth = ?, QuotationYear = ?, QuotationValidDate = ?, "
                       "QuotationValidYearMonth = ?, QuotationValidYear = ?, PaymentMethod = ?, "
                       "PaymentTerms = ?, ShippingMethod = ?, BaseCurrency = ?, SpotRate = ?, "
                       "ReportingCurrency = ?, ReferenceNumber = ?, ProductDiscountMode = ?, "
                       "ProductUniversalDiscountRate = ?, SubTotal = ?, Tax = ?, FreightCost = ?, "
                       "Others = ?, QuotationTotal = ?, QuotationFooter = ?, LayoutName = ? "
                       "WHERE QuotationInternalUniqueID = ?"),
        {h.quotationId.trimmed(),
         DateText::fromDate(h.quotationDate),
         DateText::yearMonth(h.quotationDate),
         DateText::year(h.quotationDate),
         DateText::fromDate(h.validDate),
         DateText::yearMonth(h.validDate),
         DateText::year(h.validDate),
         h.paymentMethod.trimmed(),
         h.paymentTerms.trimmed(),
         h.shippingMethod.trimmed(),
         h.baseCurrency.trimmed(),
         rateValue(h.spotRate),
         h.reportingCurrency.trimmed(),
         h.referenceNumber.trimmed(),
         h.productDiscountMode.trimmed(),
         rateValue(h.productUniversalDiscountRate),
         amountValue(h.subTotal),
         amountValue(h.tax),
         amountValue(h.freightCost),
         amountValue(h.others),
         amountValue(h.quotationTotal),
         h.footer.trimmed(),
         h.layoutName,
         key.toLongLong()});
}

// A failed read counts the same as a missing row, so save returns false in either case.
bool headerExists(const QString& key)
{
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT 1 FROM tblQuotation WHERE QuotationInternalUniqueID = ?"),
        {key.toLongLong()});
    return rows && !rows->isEmpty();
}

bool deleteRows(const QString& table, const QString& key)
{
    return run(QStringLiteral("DELETE FROM %1 WHERE QuotationInternalUniqueID = ?").arg(table),
               {key.toLongLong()});
}

// SELECT * copies whole rows, so the from and to tables must have the same columns in the same
// order.
bool copyRows(const QString& from, const QString& to, const QString& key)
{
    return run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE QuotationInternalUniqueID = ?")
                   .arg(to, from),
               {key.toLongLong()});
}

} // namespace

std::optional<QString> QuotationRecord::insertHeader(const QString& quotationId,
                                                     const QDate& quotationDate,
                                                     const QDate& validDate)
{
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive() ||
        !run(QStringLiteral(
                 "INSERT INTO tblQuotation (QuotationID, QuotationDate, QuotationYearMonth, "
                 "QuotationYear, QuotationValidDate, QuotationValidYearMonth, "
                 "QuotationValidYear) VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {quotationId.trimmed(), DateText::fromDate(quotationDate),
              DateText::yearMonth(quotationDate), DateText::year(quotationDate),
              DateText::fromDate(validDate), DateText::yearMonth(validDate),
              DateText::year(validDate)}))
        return std::nullopt;
    // last_insert_rowid() gives the row id of the most recent insert on this connection. Reading
    // it inside the same transaction ties it to the insert just made.
    const auto key = readRecordSet(MainConnection(), QStringLiteral("SELECT last_insert_rowid()"));
    if (!key || key->isEmpty() ||
        !OpenDocuments::noteOpened(OpenDocuments::Kind::Quotation, key->rows().first().value(0),
                                   false) ||
        !transaction.commit())
        return std::nullopt;
    // The key is returned as text, the form every other call in this class takes.
    return key->rows().first().value(0).toString();
}

bool QuotationRecord::save(const QString& quotationKey, const Header& header, bool edited)
{
    DbTransaction transaction(MainConnection());
    // Order: the row must exist and is written first, then the salesperson and customer copies are
    // made, but only for the keys that are non-empty.
    if (!transaction.isActive() || !headerExists(quotationKey) ||
        !writeHeader(quotationKey, header))
        return false;
    if (!header.salesPersonKey.isEmpty() &&
        !CopySalesPersonToDocument(kHeader, kKey, quotationKey, header.salesPersonKey))
        return false;
    if (!header.customerKey.isEmpty() &&
        !CopyCustomerToDocument(kHeader, kKey, quotationKey, header.customerKey))
        return false;
    // With edited set, the snapshot made by takeSnapshot is deleted, so the lines as they now
    // stand are what remains.
    if (edited && !deleteRows(kSnapshot, quotationKey))
        return false;
    return OpenDocuments::noteClosed(OpenDocuments::Kind::Quotation, quotationKey) &&
           transaction.commit();
}

bool QuotationRecord::remove(const QString& quotationKey)
{
    DbTransaction transaction(MainConnection());
    // Deletes header, then lines, then snapshot, then notes the quotation closed. Any failing step
    // leaves commit() uncalled.
    return transaction.isActive() && deleteRows(kHeader, quotationKey) &&
           deleteRows(kLines, quotationKey) && deleteRows(kSnapshot, quotationKey) &&
           OpenDocuments::noteClosed(OpenDocuments::Kind::Quotation, quotationKey) &&
           transaction.commit();
}

bool QuotationRecord::takeSnapshot(const QString& quotationKey)
{
    DbTransaction transaction(MainConnection());
    // Any earlier snapshot is cleared first, so the copy does not add to old rows. The quotation
    // is then noted open with true.
    return transaction.isActive() && deleteRows(kSnapshot, quotationKey) &&
           copyRows(kLines, kSnapshot, quotationKey) &&
           OpenDocuments::noteOpened(OpenDocuments::Kind::Quotation, quotationKey, true) &&
           transaction.commit();
}

bool QuotationRecord::restoreSnapshot(const QString& quotationKey)
{
    DbTransaction transaction(MainConnection());
    // The present lines are deleted before the copy back, so afterwards the lines are exactly the
    // snapshot rows. The snapshot is then emptied.
    return transaction.isActive() && deleteRows(kLines, quotationKey) &&
           copyRows(kSnapshot, kLines, quotationKey) && deleteRows(kSnapshot, quotationKey) &&
           OpenDocuments::noteClosed(OpenDocuments::Kind::Quotation, quotationKey) &&
           transaction.commit();
}

bool QuotationRecord::dropSnapshot(const QString& quotationKey)
{
    // A single delete, run without its own transaction.
    return deleteRows(kSnapshot, quotationKey);
}

bool QuotationRecord::duplicateLines(const QString& sourceKey, const QString& targetKey)
{
    // Passes the line table and the snapshot table to the shared helper, with both keys bound as
    // integers.
    return DuplicateRecordsWithNewKey(MainConnection(), kLines, kSnapshot, kKey,
                                      sourceKey.toLongLong(), targetKey.toLongLong());
}

std::optional<bool> QuotationRecord::idTaken(const QString& quotationId, const QString& ownKey)
{
    // The <> condition leaves out the quotation's own row, so keeping its own ID is never a clash.
    const auto rows =
        readRecordSet(MainConnection(),
                      QStringLiteral("SELECT 1 FROM tblQuotation WHERE QuotationID = ? "
                                     "AND QuotationInternalUniqueID <> ?"),
                      {quotationId.trimmed(), ownKey.toLongLong()});
    // A failed read gives none rather than false, so callers can tell "free" from "unknown".
    if (!rows)
        return std::nullopt;
    return !rows->isEmpty();
}
