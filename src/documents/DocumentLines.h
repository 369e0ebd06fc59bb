#pragma once

#include "DbResult.h"

#include <QString>
#include <optional>

struct DocumentKind;

// Line changes of an invoice or a quotation, written at once to the kind's
// line table (saving an invoice later moves the stock for them).
class DocumentLines
{
public:
    enum class AddResult
    {
        Added,
        // The product is on the document already; its line is unchanged.
        AlreadyOnDocument,
        // No product has that key.
        NoProduct
    };

    // Appends a copy of the product as a line; its discount rate follows the
    // kind's rule (DocumentRules::newLineRate) for the mode code shown.
    static DbResult<AddResult> addProduct(const DocumentKind& kind, const QString& documentKey,
                                          const QString& productKey, qint32 quantity,
                                          const QString& modeCode, double universalRate);

    static DbResult<void> deleteLine(const DocumentKind& kind, const QString& documentKey,
                                     const QString& productKey);

    // Every line of the document gets that discount rate.
    static DbResult<void> setDiscountRateOfAll(const DocumentKind& kind, const QString& documentKey,
                                               double rate);

    // Every line gets its individual rate back: from its snapshot row when
    // fromSnapshot (the rates as last saved), else from its product. A line
    // without such a row gets fallbackRate, or keeps its own rate when there
    // is none. One statement, so all or nothing.
    static DbResult<void> applyIndividualRates(const DocumentKind& kind, const QString& documentKey,
                                               bool fromSnapshot,
                                               std::optional<double> fallbackRate);
};
