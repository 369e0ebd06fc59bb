#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The rows of one quotation: its tblQuotation header, its tblQuotationProduct
// lines and the snapshot of those lines in tblQuotationProductBuffer.
// Quotations never move stock. Every change that touches more than one row is
// one transaction; false means nothing of it was written.
class QuotationRecord
{
public:
    // What a save writes into the header, as the editor's boxes hold it.
    struct Header
    {
        QString quotationId;
        QDate quotationDate;
        QDate validDate;
        QString paymentMethod;
        QString paymentTerms;
        QString shippingMethod;
        QString baseCurrency;
        QString spotRate;
        QString reportingCurrency;
        QString referenceNumber;
        QString productDiscountMode;
        QString productUniversalDiscountRate;
        // "" leaves the person's columns as the last save wrote them.
        QString salesPersonKey;
        QString customerKey;
        // Amount boxes as shown; "" is stored as 0.
        QString subTotal;
        QString tax;
        QString freightCost;
        QString others;
        QString quotationTotal;
        QString footer;
        QString layoutName;
    };

    // Inserts the header row of a new quotation with its ID and both dates;
    // its key, none on failure.
    static std::optional<QString> insertHeader(const QString& quotationId,
                                               const QDate& quotationDate, const QDate& validDate);

    // Writes the header and refreshes the customer and salesperson copies; an
    // edited quotation's snapshot is dropped with it. False, with nothing
    // written, when the row is gone or a write fails.
    static bool save(const QString& quotationKey, const Header& header, bool edited);

    // Deletes header, lines and snapshot.
    static bool remove(const QString& quotationKey);

    // The present lines become the snapshot.
    static bool takeSnapshot(const QString& quotationKey);
    // The snapshot becomes the lines again and is dropped.
    static bool restoreSnapshot(const QString& quotationKey);
    static bool dropSnapshot(const QString& quotationKey);

    // Adds a copy of every line of sourceKey under targetKey; every other row,
    // in either line table, stays as it was.
    static bool duplicateLines(const QString& sourceKey, const QString& targetKey);

    // True when another quotation than ownKey has the ID (any letter case);
    // none when the read fails.
    static std::optional<bool> idTaken(const QString& quotationId, const QString& ownKey);
};
