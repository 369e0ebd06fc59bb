#pragma once

#include "DocumentRecord.h"

// What an invoice's rows add to every document's: the invoice's own header
// columns and the stock its lines move. All or nothing, as DocumentRecord.
class InvoiceRecord
{
public:
    // The header with the boxes only an invoice has.
    struct Header : DocumentRecord::Header
    {
        QDate shippingDate;
        QString quotationId;
        QString poId;
        QString deliveryNoteId;
        QString trackId;
        QString creditNoteId;
        bool paymentSettled = false;
        QString deposit;
        QString poLayoutName;
        QString deliveryNoteLayoutName;
    };

    // Saves the header and reconciles the stock: a never-saved invoice takes
    // all its quantities out, a saved one moves the difference to its
    // snapshot and drops the snapshot.
    static DbResult<void> save(const QString& invoiceKey, const Header& header, bool neverSaved);

    // Deletes the invoice; with giveBackStock the quantities of the snapshot
    // (stockAction "InvoiceEdit") or of the lines ("InvoiceDeletionFromList")
    // return to stock first.
    static DbResult<void> remove(const QString& invoiceKey, bool giveBackStock,
                                 const QString& stockAction);
};
