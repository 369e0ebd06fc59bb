#include "InvoiceRecord.h"

#include "AppGlobals.h"
#include "DatabaseHelpers.h"
#include "DateText.h"
#include "DbTransaction.h"
#include "DocumentFigures.h"
#include "DocumentPartyCopy.h"
#include "InventoryReconciliation.h"
#include "OpenDocuments.h"

namespace {

const QString kLines = QStringLiteral("tblInvoiceProduct");
const QString kSnapshot = QStringLiteral("tblInvoiceProductBuffer");
const QString kKey = QStringLiteral("InvoiceInternalUniqueID");

bool run(const QString& sql, const QVariantList& values)
{
    return executeStatement(MainConnection(), sql, values);
}

// The number an amount box shows; 0 for an empty box.
QVariant amountValue(const QString& text)
{
    const auto amount = DocumentFigures::readAmount(text);
    return amount ? QVariant(amount->toDouble()) : QVariant(0);
}

QVariant rateValue(const QString& text)
{
    const auto rate = DocumentFigures::readRate(text);
    return rate ? QVariant(*rate) : QVariant(0);
}

bool writeHeader(const QString& key, const InvoiceRecord::Header& h)
{
    return run(
        QStringLiteral(
            "UPDATE tblInvoice SET InvoiceID = ?, PaymentMethod = ?, PaymentTerms = ?, "
            "ShippingMethod = ?, BaseCurrency = ?, SpotRate = ?, "
            "OrderDate = ?, OrderYearMonth = ?, OrderYear = ?, "
            "PaymentDate = ?, PaymentYearMonth = ?, PaymentYear = ?, "
            "ShippingDate = ?, ShippingYearMonth = ?, ShippingYear = ?, "
            "ReportingCurrency = ?, QuotationID = ?, POID = ?, DeliveryNoteID = ?, TrackID = ?, "
            "CreditNoteID = ?, ProductDiscountMode = ?, ProductUniversalDiscountRate = ?, "
            "PaymentSettled = ?, SubTotal = ?, Tax = ?, FreightCost = ?, Others = ?, "
            "Deposit = ?, InvoiceTotal = ?, InvoiceFooter = ?, LayoutName = ?, "
            "POLayoutName = ?, DeliveryNoteLayoutName = ? WHERE InvoiceInternalUniqueID = ?"),
        {h.invoiceId.trimmed(),
         h.paymentMethod.trimmed(),
         h.paymentTerms.trimmed(),
         h.shippingMethod.trimmed(),
         h.baseCurrency.trimmed(),
         rateValue(h.spotRate),
         DateText::fromDate(h.orderDate),
         DateText::yearMonth(h.orderDate),
         DateText::year(h.orderDate),
         DateText::fromDate(h.paymentDate),
         DateText::yearMonth(h.paymentDate),
         DateText::year(h.paymentDate),
         DateText::fromDate(h.shippingDate),
         DateText::yearMonth(h.shippingDate),
         DateText::year(h.shippingDate),
         h.reportingCurrency.trimmed(),
         h.quotationId.trimmed(),
         h.poId.trimmed(),
         h.deliveryNoteId.trimmed(),
         h.trackId.trimmed(),
         h.creditNoteId.trimmed(),
         h.productDiscountMode.trimmed(),
         rateValue(h.productUniversalDiscountRate),
         h.paymentSettled ? 1 : 0,
         amountValue(h.subTotal),
         amountValue(h.tax),
         amountValue(h.freightCost),
         amountValue(h.others),
         amountValue(h.deposit),
         amountValue(h.invoiceTotal),
         h.footer.trimmed(),
         h.layoutName,
         h.poLayoutName,
         h.deliveryNoteLayoutName,
         key});
}

bool headerExists(const QString& key)
{
    const auto rows = readRecordSet(
        MainConnection(),
        QStringLiteral("SELECT 1 FROM tblInvoice WHERE InvoiceInternalUniqueID = ?"), {key});
    return rows && !rows->isEmpty();
}

bool deleteRows(const QString& table, const QString& key)
{
    return run(QStringLiteral("DELETE FROM %1 WHERE InvoiceInternalUniqueID = ?").arg(table),
               {key});
}

bool copyRows(const QString& from, const QString& to, const QString& key)
{
    return run(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE InvoiceInternalUniqueID = ?")
                   .arg(to, from),
               {key});
}

} // namespace

std::optional<QString> InvoiceRecord::insertHeader(const QString& invoiceId, const QDate& orderDate,
                                                   const QDate& paymentDate)
{
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive() ||
        !run(QStringLiteral("INSERT INTO tblInvoice (InvoiceID, OrderDate, OrderYearMonth, "
                            "OrderYear, PaymentDate, PaymentYearMonth, PaymentYear) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
             {invoiceId.trimmed(), DateText::fromDate(orderDate), DateText::yearMonth(orderDate),
              DateText::year(orderDate), DateText::fromDate(paymentDate),
              DateText::yearMonth(paymentDate), DateText::year(paymentDate)}))
        return std::nullopt;
    const auto key = readRecordSet(MainConnection(), QStringLiteral("SELECT last_insert_rowid()"));
    if (!key || key->isEmpty() ||
        !OpenDocuments::noteOpened(OpenDocuments::Kind::Invoice, key->rows().first().value(0),
                                   false) ||
        !transaction.commit())
        return std::nullopt;
    return key->rows().first().value(0).toString();
}

bool InvoiceRecord::save(const QString& invoiceKey, const Header& header, bool neverSaved)
{
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive() || !headerExists(invoiceKey) || !writeHeader(invoiceKey, header))
        return false;
    if (!header.salesPersonKey.isEmpty() &&
        !CopySalesPersonToDocument(QStringLiteral("tblInvoice"), kKey, invoiceKey,
                                   header.salesPersonKey))
        return false;
    if (!header.customerKey.isEmpty() &&
        !CopyCustomerToDocument(QStringLiteral("tblInvoice"), kKey, invoiceKey, header.customerKey))
        return false;
    if (neverSaved) {
        if (!UpdateInventoryForInvoice(invoiceKey, QStringLiteral("InvoiceAddNew"), false))
            return false;
    } else if (!UpdateInventoryForInvoice(invoiceKey, QStringLiteral("InvoiceEdit"), false) ||
               !deleteRows(kSnapshot, invoiceKey)) {
        return false;
    }
    return OpenDocuments::noteClosed(OpenDocuments::Kind::Invoice, invoiceKey) &&
           transaction.commit();
}

bool InvoiceRecord::remove(const QString& invoiceKey, bool giveBackStock,
                           const QString& stockAction)
{
    DbTransaction transaction(MainConnection());
    if (!transaction.isActive())
        return false;
    if (giveBackStock && !UpdateInventoryForInvoice(invoiceKey, stockAction, true))
        return false;
    return deleteRows(QStringLiteral("tblInvoice"), invoiceKey) && deleteRows(kLines, invoiceKey) &&
           OpenDocuments::noteClosed(OpenDocuments::Kind::Invoice, invoiceKey) &&
           transaction.commit();
}

bool InvoiceRecord::takeSnapshot(const QString& invoiceKey)
{
    DbTransaction transaction(MainConnection());
    return transaction.isActive() && deleteRows(kSnapshot, invoiceKey) &&
           copyRows(kLines, kSnapshot, invoiceKey) &&
           OpenDocuments::noteOpened(OpenDocuments::Kind::Invoice, invoiceKey, true) &&
           transaction.commit();
}

bool InvoiceRecord::restoreSnapshot(const QString& invoiceKey)
{
    DbTransaction transaction(MainConnection());
    return transaction.isActive() && deleteRows(kLines, invoiceKey) &&
           copyRows(kSnapshot, kLines, invoiceKey) && deleteRows(kSnapshot, invoiceKey) &&
           OpenDocuments::noteClosed(OpenDocuments::Kind::Invoice, invoiceKey) &&
           transaction.commit();
}

bool InvoiceRecord::dropSnapshot(const QString& invoiceKey)
{
    return deleteRows(kSnapshot, invoiceKey);
}

bool InvoiceRecord::duplicateLines(const QString& sourceKey, const QString& targetKey)
{
    return DuplicateRecordsWithNewKey(MainConnection(), kLines, kSnapshot, kKey,
                                      sourceKey.toLongLong(), targetKey.toLongLong());
}

std::optional<bool> InvoiceRecord::idTaken(const QString& invoiceId, const QString& ownKey)
{
    const auto rows = readRecordSet(MainConnection(),
                                    QStringLiteral("SELECT 1 FROM tblInvoice WHERE InvoiceID = ? "
                                                   "AND InvoiceInternalUniqueID <> ?"),
                                    {invoiceId.trimmed(), ownKey.toLongLong()});
    if (!rows)
        return std::nullopt;
    return !rows->isEmpty();
}
