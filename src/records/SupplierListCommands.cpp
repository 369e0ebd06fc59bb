/*
 * Builds the supplier list's record commands: the supplier record window, the supplier table with
 * its key and ID columns, the open and is-open helpers, a delete step that calls
 * SupplierRecord::remove, and the message numbers the list shows in each case.
 */
#include "SupplierListCommands.h"

#include "SupplierProductOpeners.h"
#include "SupplierRecord.h"

const RecordCommands& SupplierListCommands()
{
    // A function-local static, so the table is built on the first call and every later call
    // returns the same object.
    static const RecordCommands commands = RecordCommandsOf({
        .recordWindow = QStringLiteral("frmSupplierEntryModifier"),
        .table = QStringLiteral("tblSupplier"),
        .keyField = QStringLiteral("SupplierInternalUniqueID"),
        .idField = QStringLiteral("SupplierID"),
        .actionPrefix = QStringLiteral("Supplier"),
        .failureSubject = QStringLiteral("supplier"),
        .open = &OpenSupplierEntryModifier,
        .isOpen = &IsSupplierEntryModifierOpen,
        // A key without a row has nothing left to delete.
        .remove =
            [](const QString& key) {
                return SupplierRecord::remove(key) != SupplierRecord::Outcome::Failed;
            },
        .emptyList = 507,
        .selectToOpen = 506,
        .selectToCopy = 504,
        .selectToDelete = 505,
        .alreadyOpen = 508,
        .openWhenDeleting = 512,
        .idPrompt = 510,
        .openTitle = 511,
        .deleteTitle = 515,
        .badInput = 143,
        .notFound = 509,
    });
    return commands;
}
