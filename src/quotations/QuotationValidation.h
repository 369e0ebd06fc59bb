#pragma once

#include <QString>

// The checks a quotation save runs before it writes anything.
class QuotationValidation
{
public:
    // The boxes the checks read; empty number boxes are filled ("1" for the
    // spot rate, "0" for the charges) and keep that fill whatever the result.
    struct Input
    {
        QString quotationId;
        QString baseCurrency;
        QString reportingCurrency;
        QString spotRate;
        QString freightCost;
        QString others;
    };

    // 0 when the input may be saved, otherwise the number of the message of
    // the first failing check: 701 empty ID, 164/165 no currency, 161/703/158
    // for a number box holding no number or a negative one, 902 for one too
    // big, 702 for an ID another quotation has (or one of blanks only). An ID
    // equal to loadedId, ignoring case, is the quotation's own. When the IDs
    // cannot be read the result is 0 with readOk false: nothing may be saved.
    static int validate(Input& input, const QString& loadedId, const QString& quotationKey,
                        bool* readOk = nullptr);
};
