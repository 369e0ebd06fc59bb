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
        // A text picked from the box's list equals the column; a typed text is
        // contained in it, as with Contains.
        Choice,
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
