/*
 * Builds the product list's record commands once, from the product record window, its openers, the
 * product remover, the table and key names and the message numbers, and hands every caller that
 * same set.
 */
#include "ProductListCommands.h"

#include "ProductRecord.h"
#include "SupplierProductOpeners.h"
#include "frmProductEntryModifier.h"

const RecordCommands& ProductListCommands()
{
    // A function-local static is built on the first call only, and C++ makes that first build
    // thread-safe.
    static const RecordCommands commands = RecordCommandsOf({
        .recordWindow = frmProductEntryModifier::windowName(),
        .table = QStringLiteral("tblProduct"),
        .keyField = QStringLiteral("ProductInternalUniqueID"),
        .idField = QStringLiteral("ProductID"),
        .actionPrefix = QStringLiteral("Product"),
        .failureSubject = QStringLiteral("product"),
        .open = &OpenProductEntryModifier,
        .isOpen = &IsProductEntryModifierOpen,
        .remove = &ProductRecord::remove,
        .emptyList = 133,
        .selectToOpen = 120,
        .selectToCopy = 118,
        .selectToDelete = 119,
        .alreadyOpen = 134,
        .openWhenDeleting = 211,
        .idPrompt = 205,
        .openTitle = 206,
        .deleteTitle = 209,
        .badInput = 207,
        .notFound = 208,
    });
    return commands;
}
