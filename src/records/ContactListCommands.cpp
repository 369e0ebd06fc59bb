#include "ContactListCommands.h"

#include "AppGlobals.h"
#include "CustomerAndSalesPersonWindows.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "DbTransaction.h"
#include "FailureReporter.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "RecordWindow.h"
#include "WindowRegistry.h"

#include <QItemSelectionModel>
#include <QTableView>

namespace {

// A new record window of the kind, shown modeless; its key after its start-up.
QString openRecordWindow(const ContactListCommands::Kind& kind, const QString& key,
                         const QString& action, int handle)
{
    auto* record = qobject_cast<RecordWindow*>(WindowRegistry::create(kind.recordWindow));
    if (!record)
        return QString();
    return RecordWindow::open(record, key, action, handle, false);
}

// After a record window has started: the list reads its rows again and shows
// the window's record, or keeps the row it was on while the window holds no
// key (a new record, a copy not saved yet).
void refind(ListWindow& list, const QString& windowKey)
{
    if (!windowKey.isEmpty())
        list.setCurrentKey(windowKey);
    list.activateList();
}

// False, with the list's message, when the list is empty or no row is selected.
bool hasSelectedRow(ListWindow& list, int emptyMessage, int selectMessage)
{
    if (list.dataControl()->recordCount() == 0) {
        ShowMessage(emptyMessage, false);
        return false;
    }
    if (list.dataControl()->currentRow() < 0 || !list.grid()->selectionModel()->hasSelection()) {
        ShowMessage(selectMessage, false);
        return false;
    }
    return true;
}

bool deleteRow(const ContactListCommands::Kind& kind, const QString& key)
{
    DbTransaction transaction(MainConnection());
    if (DeleteRecord(MainConnection(), kind.table, kind.keyField, key.toLongLong()) &&
        transaction.commit())
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("record"), lastDatabaseError());
    return false;
}

// The internal key of a typed ID, after the messages of an ID nobody has; ""
// when the command ends (cancelled, bad input, not found).
QString lookUpTypedId(const ContactListCommands::Kind& kind, const QString& id)
{
    const QString key = LookupFieldValue(kind.table, kind.idField, id, kind.keyField);
    const QString lower = key.toLower();
    if (lower == QLatin1String("error")) {
        ShowMessage(kind.badInput, false);
        return QString();
    }
    if (lower == QLatin1String("not found")) {
        ShowMessage(kind.notFound, false);
        return QString();
    }
    return key;
}

} // namespace

ContactListCommands::Kind ContactListCommands::customers()
{
    return {QStringLiteral("frmCustomerList"),
            QStringLiteral("frmCustomerEntryModifier"),
            QStringLiteral("tblCustomer"),
            QStringLiteral("CustomerInternalUniqueID"),
            QStringLiteral("CustomerID"),
            QStringLiteral("Customer"),
            IsCustomerEntryModifierOpen,
            308,
            306,
            304,
            309,
            310,
            311,
            312,
            143,
            313,
            305,
            314,
            318,
            314};
}

ContactListCommands::Kind ContactListCommands::salesPersons()
{
    return {QStringLiteral("frmSalesPersonList"),
            QStringLiteral("frmSalesPersonEntryModifier"),
            QStringLiteral("tblSalesPerson"),
            QStringLiteral("SalesPersonInternalUniqueID"),
            QStringLiteral("SalesPersonID"),
            QStringLiteral("SalesPerson"),
            IsSalesPersonEntryModifierOpen,
            407,
            406,
            404,
            408,
            410,
            411,
            408,
            143,
            409,
            405,
            412,
            417,
            412};
}

void ContactListCommands::registerOperations(const Kind& kind)
{
    RegisterRecordCommands(
        kind.listWindow,
        {[kind](ListWindow& list) { processNewRecordCommand(list, kind); },
         [kind](ListWindow& list) { processOpenRecordCommand(list, kind); },
         [kind](ListWindow& list) { processCopyRecordCommand(list, kind); },
         [kind](const QString& action, int handle) {
             processOpenRecordByIDCommand(kind, action, handle);
         },
         [kind](ListWindow& list) { processDeleteRecordCommand(list, kind); },
         [kind](ListWindow& list) { processDeleteRecordByIDCommand(list, kind); }});
}

void ContactListCommands::processNewRecordCommand(ListWindow& list, const Kind& kind)
{
    const QString key = openRecordWindow(
        kind, QString(), kind.actionPrefix + QStringLiteral("AddNew"), list.handle());
    refind(list, key);
}

void ContactListCommands::processOpenRecordCommand(ListWindow& list, const Kind& kind)
{
    if (!hasSelectedRow(list, kind.emptyList, kind.selectToOpen))
        return;
    if (kind.isOpen(list.dataControl()->currentText(1))) {
        ShowMessage(kind.alreadyOpen, false);
        return;
    }
    const QString key = list.dataControl()->currentText(0);
    list.setCurrentKey(key);
    refind(list,
           openRecordWindow(kind, key, kind.actionPrefix + QStringLiteral("Edit"), list.handle()));
}

void ContactListCommands::processCopyRecordCommand(ListWindow& list, const Kind& kind)
{
    if (!hasSelectedRow(list, kind.emptyList, kind.selectToCopy))
        return;
    // A record open in a window can be copied.
    const QString key = list.dataControl()->currentText(0);
    list.setCurrentKey(key);
    refind(list,
           openRecordWindow(kind, key, kind.actionPrefix + QStringLiteral("Copy"), list.handle()));
}

void ContactListCommands::processOpenRecordByIDCommand(const Kind& kind, const QString& action,
                                                       int handle)
{
    const QString id = ShowInputBox(MessageText(kind.idPrompt), MessageText(kind.openTitle));
    // A cancelled or empty box ends the command, also while a new record's
    // window shows an empty ID.
    if (id.isEmpty())
        return;
    if (action.compare(kind.actionPrefix + QStringLiteral("Edit"), Qt::CaseInsensitive) == 0 &&
        kind.isOpen(id)) {
        ShowMessage(kind.alreadyOpenById, true);
        return;
    }
    const QString key = lookUpTypedId(kind, id);
    if (!key.isEmpty())
        openRecordWindow(kind, key, action, handle);
}

void ContactListCommands::processDeleteRecordCommand(ListWindow& list, const Kind& kind)
{
    if (!hasSelectedRow(list, kind.emptyList, kind.selectToDelete))
        return;
    // A record open in a window is deleted there, so that its window does not
    // go on editing a record that is gone.
    if (kind.isOpen(list.dataControl()->currentText(1))) {
        ShowMessage(kind.openWhenDeleting, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const QString key = list.dataControl()->currentText(0);
    list.setCurrentKey(key);
    if (deleteRow(kind, key))
        list.activateList();
}

void ContactListCommands::processDeleteRecordByIDCommand(ListWindow& list, const Kind& kind)
{
    const QString id = ShowInputBox(MessageText(kind.idPrompt), MessageText(kind.deleteTitle));
    if (id.isEmpty())
        return;
    if (kind.isOpen(id)) {
        ShowMessage(kind.openWhenDeletingById, false);
        return;
    }
    const QString key = lookUpTypedId(kind, id);
    if (key.isEmpty() || !ConfirmRecordDeletion())
        return;
    if (deleteRow(kind, key))
        list.activateList();
}
