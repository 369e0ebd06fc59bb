#pragma once

#include "DbResult.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Reading and writing one row of tblSupplier as the supplier record window
// does, apart from the window. Keys are the SupplierInternalUniqueID as text;
// every value is bound, every text is written trimmed (never as Null).
class SupplierRecord
{
public:
    // Texts by column name; a column that is not there reads "".
    using Values = QHash<QString, QString>;

    enum class Outcome
    {
        Done,
        // No row has the key (deleted elsewhere); nothing was written.
        Missing
    };

    // The 17 text columns, in the order the window writes them.
    static const QStringList& textColumns();

    // The row with that key. Missing also for a key that is no number.
    static DbResult<Outcome> read(const QString& key, Values* values);

    // The save-time checks: 0 when the save may go ahead, else the number of
    // the message to show (501 name empty, 502 ID empty, 503 ID in use); a
    // failure when the IDs could not be read. Blanks alone count as empty. The ID is
    // looked up unless the window edits a record and the ID is the one it
    // remembered (trimmed, in any case); the record's own row never counts.
    // refusedColumn, when given, gets the column whose value a message refuses.
    static DbResult<int> check(const QString& mode, const Values& values,
                               const QString& rememberedId, const QString& key,
                               QString* refusedColumn = nullptr);

    // True when a supplier other than exceptKey has the ID, compared trimmed
    // and without regard to case (beyond ASCII too).
    static DbResult<bool> idInUse(const QString& id, const QString& exceptKey);

    // Adds a row with the values and AvailableForSelection set; newKey gets its key.
    static DbResult<Outcome> insert(const Values& values, QString* newKey);

    // Writes the values into the row and, in the same transaction, the
    // supplier's name into the copies its products keep.
    static DbResult<Outcome> update(const QString& key, const Values& values);

    // The saved query text of the supplier's products, by brief description.
    static QString productsSql(const QString& key);

    // Deletes the row. The products that refer to it keep its key and name.
    static DbResult<Outcome> remove(const QString& key);
};
