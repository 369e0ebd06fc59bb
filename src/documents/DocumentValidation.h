#pragma once

#include "DbResult.h"

#include <QString>

struct DocumentKind;

// The checks a save runs before it writes anything.
class DocumentValidation
{
public:
    // The boxes the checks read; empty number boxes are filled ("1" for the
    // spot rate, "0" for the charges) and keep that text whatever the result.
    // The deposit is read only for a kind that has one.
    struct Input
    {
        QString id;
        QString baseCurrency;
        QString reportingCurrency;
        QString spotRate;
        QString freightCost;
        QString others;
        QString deposit;
        // The box whose value the message of the last validation refused; none when it passed.
        QString Input::*refused = nullptr;
    };

    // 0 when the input may be saved, otherwise the number of the message of
    // the first failing check: the kind's empty-ID message, 164/165 no
    // currency, the box's message (161, the kind's freight and others
    // messages, 122) for a number box that holds no number or a negative one,
    // 902 for one that is too big, the kind's taken-ID message for an ID that
    // another document of the kind has (or one of blanks only). An ID equal
    // to loadedId, ignoring case, is the document's own. A failed read of the
    // IDs is a failure: nothing may be saved.
    static DbResult<int> validate(const DocumentKind& kind, Input& input, const QString& loadedId,
                                  const QString& documentKey);
};
