#pragma once

#include <QString>
#include <optional>

// Line changes of a quotation, written at once to tblQuotationProduct.
class QuotationLines
{
public:
    enum class AddResult
    {
        Added,
        // The product is on the quotation already; its line is unchanged.
        AlreadyOnQuotation,
        NoProduct,
        Failed
    };

    // Appends a copy of the product as a line. Its discount rate follows the
    // mode code: "Collective" and "Customer" the universal rate, "Product" the
    // product's own rate, anything else 0.
    static AddResult addProduct(const QString& quotationKey, const QString& productKey,
                                qint32 quantity, const QString& modeCode, double universalRate);

    static bool deleteLine(const QString& quotationKey, const QString& productKey);

    // Every line of the quotation gets that discount rate.
    static bool setDiscountRateOfAll(const QString& quotationKey, double rate);

    // Every line gets its individual rate back: from its snapshot row when
    // fromSnapshot (the rates as last saved), else from its product. A line
    // without such a row gets fallbackRate, or keeps its own rate when there
    // is none. One statement, so all or nothing.
    static bool applyIndividualRates(const QString& quotationKey, bool fromSnapshot,
                                     std::optional<double> fallbackRate);
};
