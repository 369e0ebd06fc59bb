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
    // A double quote typed into this box stays as it is, whatever the
    // window's rule for double quotes says.
    bool keepsDoubleQuotes = false;
};
