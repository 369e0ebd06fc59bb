#pragma once

#include <QString>

// The checks a save runs before it writes anything.
class InvoiceValidation
{
public:
    // The boxes the checks read; empty number boxes are filled ("1" for the
    // spot rate, "0" for the charges) and keep that text whatever the result.
    struct Input
    {
        QString invoiceId;
        QString baseCurrency;
        QString reportingCurrency;
        QString spotRate;
        QString freightCost;
        QString others;
        QString deposit;
    };

    // 0 when the input may be saved, otherwise the number of the message of
    // the first failing check: 101 empty ID, 164/165 no currency, the box's
    // message (161, 103, 158, 122) for a number box that holds no number or a
    // negative one, 902 for one that is too big, 102 for an ID that another
    // invoice has (or one of blanks only). An ID equal to loadedId, ignoring
    // case, is the invoice's own. A failed read of the IDs is message 0 with
    // ok false.
    static int validate(Input& input, const QString& loadedId, const QString& invoiceKey,
                        bool* readOk = nullptr);
};
