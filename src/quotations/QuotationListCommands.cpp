/*
 * Supplies the quotation list window's record commands and its output and convert actions. Each
 * command takes a quotation key either from the first column of the selected row or from an ID the
 * user types, shows a numbered message or stops when there is none, and then opens the entry
 * editor, deletes, outputs or converts. Editing and deleting refuse a quotation already open in an
 * editor; deleting also requires the quotation to be readable whole and the user's confirmation.
 */
#include "QuotationListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DocumentKind.h"
#include "DocumentOutput.h"
#include "DocumentRecord.h"
#include "FailureReporter.h"
#include "LayoutStore.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "OptionsRecord.h"
#include "QuotationServices.h"
#include "UnreadableData.h"

#include <optional>

namespace {

// Compared case-insensitively with the action passed to openRecordByID.
const QString kEdit = QStringLiteral("QuotationEdit");

std::optional<QString> selectedKey(const ListWindow& list, int nothingSelectedMessage)
{
    const std::optional<int> row = SelectedListRow(list, 729, nothingSelectedMessage);
    if (!row)
        return std::nullopt;
    // Column 0 of the list holds the quotation key.
    return list.dataControl()->text(*row, 0);
}

std::optional<QString> typedKey(int titleMessage)
{
    const QString typed = ShowInputBox(MessageText(740), MessageText(titleMessage));
    // An empty input, as on cancel, stops the command without a lookup.
    if (typed.isEmpty())
        return std::nullopt;
    return LookUpQuotationKey(typed);
}

bool deleteQuotation(const QString& key)
{
    // The open check comes first, so an open quotation is neither read nor asked about.
    if (IsQuotationKeyOpen(key)) {
        ShowMessage(749, false);
        return false;
    }
    // Asked only of a quotation that can be read whole.
    if (!CheckDocumentReadable(OpenDocuments::Kind::Quotation, key, QStringLiteral("deleted")) ||
        !ConfirmRecordDeletion())
        return false;
    const DbResult<void> removed = DocumentRecord(DocumentKind::quotation()).remove(key);
    if (removed)
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("quotation"), removed.failure());
    return false;
}

void newRecord(ListWindow& list)
{
    RefindListRecord(list, OpenQuotationEntryModifier(QString(), QStringLiteral("QuotationAddNew"),
                                                      list.handle()));
}

void openRecord(ListWindow& list)
{
    const auto key = selectedKey(list, 707);
    if (!key)
        return;
    if (IsQuotationKeyOpen(*key)) {
        ShowMessage(727, false);
        return;
    }
    // The key is stored on the list before the editor opens, so the list can find it again
    // afterwards.
    list.setCurrentKey(*key);
    RefindListRecord(list, OpenQuotationEntryModifier(*key, kEdit, list.handle()));
}

void copyRecord(ListWindow& list)
{
    const auto key = selectedKey(list, 705);
    if (!key)
        return;
    list.setCurrentKey(*key);
    RefindListRecord(
        list, OpenQuotationEntryModifier(*key, QStringLiteral("QuotationCopy"), list.handle()));
}

void openRecordByID(const QString& action, int handle)
{
    // Only an edit checks whether the quotation is already open; any other action, such as a copy,
    // opens it regardless. The action also chooses the prompt title.
    const bool edit = action.compare(kEdit, Qt::CaseInsensitive) == 0;
    const auto key = typedKey(edit ? 741 : 747);
    if (!key)
        return;
    if (edit && IsQuotationKeyOpen(*key)) {
        ShowMessage(727, true);
        return;
    }
    OpenQuotationEntryModifier(*key, action, handle);
}

void deleteRecord(ListWindow& list)
{
    const auto key = selectedKey(list, 706);
    // The list is reactivated only after a delete succeeds.
    if (key && deleteQuotation(*key))
        list.activateList();
}

void deleteRecordByID(ListWindow& list)
{
    const auto key = typedKey(748);
    if (key && deleteQuotation(*key))
        list.activateList();
}

} // namespace

const RecordCommands& QuotationListCommands()
{
    // The six commands in the order RecordCommands takes them.
    static const RecordCommands commands{newRecord,      openRecord,   copyRecord,
                                         openRecordByID, deleteRecord, deleteRecordByID};
    return commands;
}

void OutputQuotationFromList(ListWindow& list, int output, bool byId)
{
    // The int is taken as a DocumentOutput; the prompt title is 745 for a preview, 753 for an
    // export and 746 for anything else, and the nothing-selected message is 726 for a preview and
    // 725 otherwise.
    const auto kind = static_cast<DocumentOutput>(output);
    const int title = kind == DocumentOutput::Preview  ? 745
                      : kind == DocumentOutput::Export ? 753
                                                       : 746;
    const int nothingSelected = kind == DocumentOutput::Preview ? 726 : 725;
    const auto key = byId ? typedKey(title) : selectedKey(list, nothingSelected);
    if (!key)
        return;
    // The quotation's displayed ID is looked up by its key for the document's output.
    const QString id = LookupFieldValue(QStringLiteral("tblQuotation"),
                                        QStringLiteral("QuotationInternalUniqueID"), *key,
                                        QStringLiteral("QuotationID"));
    OutputDocument(DocumentKind::quotation(), *key, LayoutKind::Quotation, kind, id, &list);
}

void ConvertQuotationFromList(ListWindow& list, bool byId)
{
    const auto key = byId ? typedKey(754) : selectedKey(list, 725);
    // No key, as when nothing is selected or the prompt is cancelled, converts nothing.
    if (key)
        ConvertQuotationAndOpenInvoice(*key);
}
