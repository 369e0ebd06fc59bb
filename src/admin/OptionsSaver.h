#pragma once

#include "DbResult.h"
#include "OptionsFormValues.h"

#include <QString>

#include <optional>

class LayoutDeletionQueue;

// Saves the settings dialog: the settings row and the layout deletions in the
// settings database, the payment, terms and shipping lists and the pending
// currency changes in the business database, each database in one
// transaction; then reloads the settings record and the currency list.
class OptionsSaver
{
public:
    struct Result
    {
        // The settings row and the layout deletions are stored.
        bool settingsSaved = false;
        // The choice lists and the currency changes are stored.
        bool listsSaved = false;
        // What went wrong, in words for the user; "" when all went well.
        QString failure;
        // Why, in the database's words (or the reason a value could not be stored).
        std::optional<DbFailure> cause;

        bool ok() const { return failure.isEmpty(); }
    };

    // Saves checked values (OptionsValidator). When one database's part
    // fails, the other's is not written either, unless it was committed
    // already, which the result tells.
    static Result save(const OptionsFormValues& values, const LayoutDeletionQueue& layoutDeletions);
};
