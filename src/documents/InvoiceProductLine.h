#pragma once

#include "DbResult.h"

#include <QString>

#include <optional>

// One row of tblInvoiceProduct as the line-item editor's boxes hold it: every
// value as text. Loading, the checks and the write live here, so that they
// work without the window.
class InvoiceProductLine
{
public:
    // Results of validate() and save(): Ok, the number of the message to
    // show, or MissingRow.
    static constexpr int Ok = 0;
    // The line is no longer on the invoice.
    static constexpr int MissingRow = -2;

    QString briefDescription;
    QString productId;
    QString detailedDescription;
    QString imagePath;
    QString unitCost;
    QString unitPrice;
    QString discountRate;
    QString taxRate;
    QString color;
    QString productSize;
    QString purchasedQuantity;
    QString category;
    QString subcategory;
    QString supplierName;
    QString others;

    // The line of that invoice and product; none when a key is empty or not a
    // number, when there is no such line, or when the read fails. A quotation
    // line is read by naming its table and key column (names from the code).
    static std::optional<InvoiceProductLine>
    load(const QString& invoiceKey, const QString& productKey,
         const QString& lineTable = QStringLiteral("tblInvoiceProduct"),
         const QString& keyField = QStringLiteral("InvoiceInternalUniqueID"));

    // The checks of a save, in order. Fills empty numeric boxes ("0", the
    // quantity "1") as it goes; the fills stay whatever the outcome. Returns
    // Ok or the number of the first failing check's message (902 for a
    // number too big).
    int validate();
    // The field whose value the last validation's message refused; none when it passed.
    QString InvoiceProductLine::*refused = nullptr;

    // Validates, then writes the editable fields to the line, the texts
    // without surrounding blanks. Ok, a message number, MissingRow, or a
    // failure when the database refused.
    DbResult<int> save(const QString& invoiceKey, const QString& productKey,
                       const QString& lineTable = QStringLiteral("tblInvoiceProduct"),
                       const QString& keyField = QStringLiteral("InvoiceInternalUniqueID"));
};
