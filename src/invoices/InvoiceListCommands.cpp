/*
 * Builds the invoice list's six record commands as free functions over a ListWindow. Commands on
 * the selected row take the invoice key from column 0 and open the invoice editor with an action
 * name; opening and deleting refuse when an editor already shows that invoice. The by-ID commands
 * ask for an ID in an input box and look up its key. Deletion first checks that the invoice can be
 * read, asks for confirmation, asks the stock question, then calls InvoiceRecord::remove and
 * reports a failure.
 */
#include "InvoiceListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "InventoryQuestion.h"
#include "InvoiceRecord.h"
#include "InvoiceServices.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "UnreadableData.h"

#include <optional>

namespace {

// The action name used both by opening from the list and by the edit-by-ID check.
const QString kEdit = QStringLiteral("InvoiceEdit");

std::optional<int> rowToWorkOn(const ListWindow& list, int nothingSelectedMessage)
{
    return SelectedListRow(list, 129, nothingSelectedMessage);
}

std::optional<QString> lookUpTypedKey(const QString& typed)
{
    return LookUpTypedKey(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceID"), typed,
                          QStringLiteral("InvoiceInternalUniqueID"), QStringLiteral("invoices"),
                          142);
}

// Whether an editor shows the invoice with that key.
bool isKeyOpen(const QString& key)
{
    // Editors are found by invoice ID, not by key, so the key is turned into its ID first.
    const QString id =
        LookupFieldValue(QStringLiteral("tblInvoice"), QStringLiteral("InvoiceInternalUniqueID"),
                         key, QStringLiteral("InvoiceID"));
    return IsInvoiceEntryModifierOpen(id);
}

// The selected invoice's key when no editor shows it; none after a message.
std::optional<QString> selectedClosedKey(const ListWindow& list, int nothingSelectedMessage,
                                         int openMessage)
{
    const std::optional<int> row = rowToWorkOn(list, nothingSelectedMessage);
    if (!row)
        return std::nullopt;
    // Column 0 of the list holds the internal key.
    const QString key = list.dataControl()->text(*row, 0);
    if (isKeyOpen(key)) {
        ShowMessage(openMessage, false);
        return std::nullopt;
    }
    return key;
}

// Asked only of an invoice that can be read whole: its deletion gives back its lines.
bool confirmDeletion(const QString& key)
{
    // Short-circuits: the confirmation is asked only when the invoice can be read.
    return CheckDocumentReadable(OpenDocuments::Kind::Invoice, key, QStringLiteral("deleted")) &&
           ConfirmRecordDeletion();
}

// The stock question comes first, since the give-back reads the lines.
bool deleteInvoice(const QString& key)
{
    // The answer decides whether remove gives stock back.
    const bool giveBack = ConfirmInventoryUpdate();
    const DbResult<void> removed =
        InvoiceRecord::remove(key, giveBack, QStringLiteral("InvoiceDeletionFromList"));
    if (removed)
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("invoice"), removed.failure());
    return false;
}

void newRecord(ListWindow& list)
{
    // An empty key with "InvoiceAddNew" starts a blank invoice; RefindListRecord then works with
    // the editor call's result.
    RefindListRecord(list, OpenInvoiceEntryModifier(QString(), QStringLiteral("InvoiceAddNew"),
                                                    list.handle(), false));
}

void openRecord(ListWindow& list)
{
    // Message 127 is shown when an editor already has this invoice open.
    const std::optional<QString> key = selectedClosedKey(list, 107, 127);
    if (!key)
        return;
    // Set before opening, so the list can find the record again afterwards.
    list.setCurrentKey(*key);
    RefindListRecord(list, OpenInvoiceEntryModifier(*key, kEdit, list.handle(), false));
}

void copyRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 105);
    if (!row)
        return;
    // Copying does not check for an open editor, so an invoice being edited can still be copied.
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    RefindListRecord(
        list, OpenInvoiceEntryModifier(key, QStringLiteral("InvoiceCopy"), list.handle(), false));
}

void openRecordByID(const QString& action, int handle)
{
    // Matched in any case, unlike the constant's use elsewhere.
    const bool edit = action.compare(kEdit, Qt::CaseInsensitive) == 0;
    const QString typed = ShowInputBox(MessageText(140), MessageText(edit ? 141 : 147));
    // An empty or cancelled box ends the command silently.
    if (typed.isEmpty())
        return;
    // Only editing checks for an open editor, by the typed ID before the lookup; other actions go
    // straight on.
    if (edit && IsInvoiceEntryModifierOpen(typed)) {
        ShowMessage(127, true);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    // The editor call's result is dropped here, and the list's current row is left as it is.
    if (key)
        OpenInvoiceEntryModifier(*key, action, handle, false);
}

void deleteRecord(ListWindow& list)
{
    const std::optional<QString> key = selectedClosedKey(list, 106, 149);
    if (!key || !confirmDeletion(*key))
        return;
    list.setCurrentKey(*key);
    // The list is activated again only after a successful deletion.
    if (deleteInvoice(*key))
        list.activateList();
}

void deleteRecordByID(ListWindow& list)
{
    const QString typed = ShowInputBox(MessageText(140), MessageText(148));
    if (typed.isEmpty())
        return;
    // Checked by the typed text before any lookup, so an open invoice is refused without reading
    // the table.
    if (IsInvoiceEntryModifierOpen(typed)) {
        ShowMessage(149, false);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key || !confirmDeletion(*key))
        return;
    // Unlike deleteRecord, this does not set the list's current key.
    if (deleteInvoice(*key))
        list.activateList();
}

} // namespace

const RecordCommands& InvoiceListCommands()
{
    // The functions are given in the order of RecordCommands' members, so that order must be kept.
    static const RecordCommands commands{newRecord,      openRecord,   copyRecord,
                                         openRecordByID, deleteRecord, deleteRecordByID};
    return commands;
}
