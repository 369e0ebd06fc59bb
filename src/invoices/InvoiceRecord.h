#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The rows of one invoice: its tblInvoice header, its tblInvoiceProduct lines
// and the snapshot of those lines in tblInvoiceProductBuffer. Every change
// that touches more than one row is one transaction; a false result means
// nothing of it was written (the reason is in lastDatabaseError()).
class InvoiceRecord
{
public:
    // What a save writes into the header, as the editor's boxes hold it.
    struct Header
    {
        QString invoiceId;
        QString paymentMethod;
        QString paymentTerms;
        QString shippingMethod;
        QString baseCurrency;
        QString spotRate;
        QDate orderDate;
        QDate paymentDate;
        QDate shippingDate;
        QString reportingCurrency;
        QString quotationId;
        QString poId;
        QString deliveryNoteId;
        QString trackId;
        QString creditNoteId;
        QString productDiscountMode;
        QString productUniversalDiscountRate;
        // "" leaves the person's columns as the last save wrote them.
        QString salesPersonKey;
        QString customerKey;
        bool paymentSettled = false;
        // Amount boxes as shown; "" is stored as 0.
        QString subTotal;
        QString tax;
        QString freightCost;
        QString others;
        QString deposit;
        QString invoiceTotal;
        QString footer;
        QString layoutName;
        QString poLayoutName;
        QString deliveryNoteLayoutName;
    };

    // Inserts the header row of a new invoice with its ID and the order and
    // payment dates; its key, none on failure.
    static std::optional<QString> insertHeader(const QString& invoiceId, const QDate& orderDate,
                                               const QDate& paymentDate);

    // Writes the header, refreshes the customer and salesperson copies from
    // their records and reconciles the stock: a never-saved invoice takes all
    // its quantities out, a saved one moves the difference to its snapshot and
    // drops the snapshot. All or nothing; false also when the row is gone.
    static bool save(const QString& invoiceKey, const Header& header, bool neverSaved);

    // Deletes header and lines; with giveBackStock the quantities of the
    // snapshot (stockAction "InvoiceEdit") or of the lines
    // ("InvoiceDeletionFromList") return to stock first. All or nothing.
    static bool remove(const QString& invoiceKey, bool giveBackStock, const QString& stockAction);

    // The snapshot becomes the invoice's present lines.
    static bool takeSnapshot(const QString& invoiceKey);
    // The lines become the snapshot again and the snapshot is dropped.
    static bool restoreSnapshot(const QString& invoiceKey);
    static bool dropSnapshot(const QString& invoiceKey);

    // Adds a copy of every line of sourceKey under targetKey; every other row,
    // in either line table, stays as it was.
    static bool duplicateLines(const QString& sourceKey, const QString& targetKey);

    // True when another invoice than the one with that key has the ID
    // (compared without regard to case); none when the read fails.
    static std::optional<bool> idTaken(const QString& invoiceId, const QString& ownKey);
};
