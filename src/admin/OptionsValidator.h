#pragma once

#include "OptionsFormValues.h"

#include <QString>

// The checks of the settings dialog's entries before they are saved.
class OptionsValidator
{
public:
    struct Result
    {
        bool ok = true;
        // The numbered message of the first failing check; 0 when ok.
        int message = 0;
        // The field whose box holds the failing entry; "" for a list or when ok.
        QString field;
    };

    // Checks in a fixed order and stops at the first failure. Empty reorder
    // level, discount rate and tax rate boxes are set to "0" on the way, so
    // they hold it even when a later check fails.
    static Result validate(OptionsFormValues& values);

    // Checks a payment term that the user adds to the list: a whole number of
    // days the settings can hold. An entry that is no number, or a negative
    // one, becomes "0".
    static Result checkNewPaymentTerm(QString& text);
};
