#pragma once

#include "RecordSource.h"

#include <QString>

// What a search window's query builder gives: the record source for the
// opener's data control, or why there is none.
struct SearchResult
{
    enum class Error
    {
        None,
        // A number box holds no number, or a date is no date.
        DataType,
        // A number box holds a number too big to compare.
        Overflow,
        // Every scope check box is unticked.
        NoScope,
        // A name or comparison that the search does not accept; see reason.
        Refused
    };

    Error error = Error::None;
    RecordSource source;
    QString reason;

    bool isValid() const { return error == Error::None; }
};
