#pragma once

#include <QString>

// Line changes of an invoice, written at once to tblInvoiceProduct (saving the
// invoice later moves the stock for them).
class InvoiceLines
{
public:
    enum class AddResult
    {
        Added,
        // The product is on the invoice already; its line is unchanged.
        AlreadyOnInvoice,
        // No product has that key.
        NoProduct,
        Failed
    };

    // Appends a copy of the product as a line. Its discount rate follows the
    // mode code: "Collective" and "Customer" the universal rate, "Product" the
    // product's own rate, anything else 0.
    static AddResult addProduct(const QString& invoiceKey, const QString& productKey,
                                qint32 quantity, const QString& modeCode, double universalRate);

    static bool deleteLine(const QString& invoiceKey, const QString& productKey);

    // Every line of the invoice gets that discount rate.
    static bool setDiscountRateOfAll(const QString& invoiceKey, double rate);

    // Every line gets its individual rate back: with loadedModeCode "Product"
    // the rate of its snapshot row, otherwise its product's present rate; a
    // line without such a row keeps its rate. Nothing changes when
    // loadedModeCode is "". All or nothing.
    static bool applyIndividualRates(const QString& invoiceKey, const QString& loadedModeCode);
};
