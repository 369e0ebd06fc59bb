/*
 * Maps an invoice header onto its own columns and hands them to the shared document record. The
 * stock reconciliation runs as that record's callback inside the same save or delete.
 */
#include "InvoiceRecord.h"

#include "DocumentKind.h"
#include "InventoryReconciliation.h"

DbResult<void> InvoiceRecord::save(const QString& invoiceKey, const Header& header, bool neverSaved)
{
    Header h = header;
    // Assigning, not appending, replaces any own columns the caller put in the header; the
    // shipping date columns come first.
    h.own = DocumentRecord::dateColumns(QStringLiteral("Shipping"), h.shippingDate);
    h.own += DocumentRecord::Columns{
        {QStringLiteral("QuotationID"), h.quotationId.trimmed()},
        {QStringLiteral("POID"), h.poId.trimmed()},
        {QStringLiteral("DeliveryNoteID"), h.deliveryNoteId.trimmed()},
        {QStringLiteral("TrackID"), h.trackId.trimmed()},
        {QStringLiteral("CreditNoteID"), h.creditNoteId.trimmed()},
        {QStringLiteral("PaymentSettled"), h.paymentSettled ? 1 : 0},
        {QStringLiteral("Deposit"), DocumentRecord::amountValue(h.deposit)},
        {QStringLiteral("POLayoutName"), h.poLayoutName},
        {QStringLiteral("DeliveryNoteLayoutName"), h.deliveryNoteLayoutName}};
    return DocumentRecord(DocumentKind::invoice()).save(invoiceKey, h, neverSaved, [&] {
        // A first save is logged as InvoiceAddNew and a later one as InvoiceEdit; the final false
        // sets this call apart from the give-back call in remove, which passes true.
        return UpdateInventoryForInvoice(
            invoiceKey,
            neverSaved ? QStringLiteral("InvoiceAddNew") : QStringLiteral("InvoiceEdit"), false);
    });
}

DbResult<void> InvoiceRecord::remove(const QString& invoiceKey, bool giveBackStock,
                                     const QString& stockAction)
{
    return DocumentRecord(DocumentKind::invoice()).remove(invoiceKey, [&]() -> DbResult<void> {
        // Without give-back the delete moves no stock.
        if (!giveBackStock)
            return {};
        return UpdateInventoryForInvoice(invoiceKey, stockAction, true);
    });
}
