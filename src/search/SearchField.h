#pragma once

#include <QString>

// One criterion of a search window: the control the user fills, the column of
// the searched table it is compared with, and how.
struct SearchField
{
    enum class Match
    {
        // The column contains the text.
        Contains,
        // The column begins with the text.
        StartsWith,
        // The column equals the text: a payment term is a number of days, and
        // "0" must not find 30, 60 and 90.
        Exact,
        // The internal key of a picked record equals the column.
        Key,
        // The column compared with a number by the operator box's comparison.
        Number,
        // The column ("yyyy/mm/dd") compared with a date by the operator box's
        // comparison; a date criterion always takes part.
        Date
    };

    QString control;
    QString field;
    Match match = Match::Contains;
    // The comparison's box, for Number and Date.
    QString operatorControl;
};
