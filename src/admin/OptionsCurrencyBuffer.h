#pragma once

#include "DbResult.h"

#include <QSqlDatabase>
#include <QString>

// The settings dialog's pending currency changes: one row of
// tblSettings_Currency_Double_Value_Buffer per add or delete command, stored
// at once and replayed into tblSettings_Currency_Double_Value when the
// settings are saved. Both tables live in the business database (an open
// archive's own while one is open).
class OptionsCurrencyBuffer
{
public:
    struct Row
    {
        QString code;
        QString currency;
        QString name;
        QString symbol;
    };

    // "USD (U.S. Dollars)" from code, country and name, each trimmed.
    static QString displayText(const QString& code, const QString& country, const QString& name);
    // The code is the text before the first " (" (all of it when there is
    // none), the currency the rest after it less its closing parenthesis.
    static Row splitDisplayText(const QString& displayText);

    static DbResult<void> clear(const QSqlDatabase& db);
    // Appends an "Add" row for a new currency (parts trimmed).
    static DbResult<void> appendAdd(const QSqlDatabase& db, const QString& code,
                                    const QString& country, const QString& name,
                                    const QString& symbol);
    // Appends a "Delete" row for the currency shown as displayText.
    static DbResult<void> appendDelete(const QSqlDatabase& db, const QString& displayText);

    // Applies the pending changes to the currency table in the order they
    // were made (a currency deleted and added again is there afterwards) and
    // empties the buffer. A deletion removes every currency of that display
    // text, in any letter case. Runs inside the caller's transaction.
    static DbResult<void> replay(const QSqlDatabase& db);
};
