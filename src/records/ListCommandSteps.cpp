/*
 * Holds the steps the record lists share and builds their six commands from a RecordListKind.
 * RegisterRecordCommands files each command in ListCommandRegistry under its operation name for
 * one list window. SelectedListRow, LookUpTypedKey and RefindListRecord are the checks and the
 * refresh the commands use. RecordCommandsOf ties these steps to a kind, whose name yields the
 * record window, table, key field and action names.
 */
#include "ListCommandSteps.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListCommandRegistry.h"
#include "ListWindow.h"
#include "Lookups.h"
#include "Messages.h"
#include "RecordNames.h"
#include "UnreadableData.h"
#include "WindowRegistry.h"

#include <QItemSelectionModel>
#include <QTableView>

void RegisterRecordCommands(const QString& listWindow, const RecordCommands& commands)
{
    using Call = ListCommandRegistry::Call;
    const QStringList lists = {listWindow};
    // onList captures lists by reference, which holds because it runs only within this function.
    const auto onList = [&lists](const char* operation,
                                 const std::function<void(ListWindow&)>& command) {
        ListCommandRegistry::registerOperation(
            QString::fromLatin1(operation),
            [command](ListWindow& list, const Call&) { command(list); }, lists);
    };
    onList("ProcessNewRecordCommand", commands.newRecord);
    onList("ProcessOpenRecordCommand", commands.openRecord);
    onList("ProcessCopyRecordCommand", commands.copyRecord);
    // The by-ID operation takes its action from the call, because one operation serves both edit
    // and copy; the list supplies only its handle.
    ListCommandRegistry::registerOperation(
        QStringLiteral("ProcessOpenRecordByIDCommand"),
        [command = commands.openRecordByID](ListWindow& list, const Call& call) {
            command(call.action, list.handle());
        },
        lists);
    onList("ProcessDeleteRecordCommand", commands.deleteRecord);
    onList("ProcessDeleteRecordByIDCommand", commands.deleteRecordByID);
}

std::optional<int> SelectedListRow(const ListWindow& list, int emptyMessage,
                                   int nothingSelectedMessage)
{
    if (!HasRowsToWorkOn(*list.dataControl(), emptyMessage, list.rowsWords()))
        return std::nullopt;
    // selectedRows counts only rows whose columns are all selected, so a selection of single cells
    // reports no row.
    const QModelIndexList rows = list.grid()->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        ShowMessage(nothingSelectedMessage, false);
        return std::nullopt;
    }
    // With several rows selected, only the first index in the selection model's list is used.
    const int row = rows.first().row();
    if (!CheckRowReadable(*list.dataControl(), row, list.selectedRecordWords()))
        return std::nullopt;
    return row;
}

void RefindListRecord(ListWindow& list, const QString& windowKey)
{
    // With an empty window key, the list keeps the current key set before the window opened.
    list.grid()->clearSelection();
    if (!windowKey.isEmpty())
        list.setCurrentKey(windowKey);
    list.activateList();
}

std::optional<QString> LookUpTypedKey(const QString& table, const QString& idField,
                                      const QString& typed, const QString& keyField,
                                      const QString& records, int notFoundMessage)
{
    // An empty entry ends quietly, with no message.
    if (typed.isEmpty())
        return std::nullopt;
    const DbResult<std::optional<QString>> key = FindFieldValue(table, idField, typed, keyField);
    // Every value is bound, so no typed text makes the look-up fail: the database did.
    if (!key) {
        ReportFailure(Failure::Read, records, key.failure());
        return std::nullopt;
    }
    // An empty optional means no row has that ID.
    if (!*key) {
        ShowMessage(notFoundMessage, false);
        return std::nullopt;
    }
    // A matched row whose key field is empty ends the command without a message.
    if ((*key)->isEmpty())
        return std::nullopt;
    return **key;
}

namespace {

// A new record window of the kind, shown modeless; its key after its start-up.
QString openRecordWindow(const RecordListKind& kind, const QString& key, const QString& action,
                         int handle)
{
    // The window name comes from the kind, so "Customer" gives "frmCustomerEntryModifier". An
    // unregistered name gives null and an empty key.
    QWidget* window = WindowRegistry::create(QStringLiteral("frm%1EntryModifier").arg(kind.name));
    if (!window)
        return QString();
    return kind.open(key, action, window, handle, false);
}

std::optional<QString> lookUpTypedKey(const RecordListKind& kind, const QString& typed)
{
    // For "Customer" this looks up CustomerID in the kind's table and reports a failure as reading
    // "customers".
    return LookUpTypedKey(RecordNames::table(kind.name), kind.name + QStringLiteral("ID"), typed,
                          RecordNames::keyField(kind.name),
                          kind.name.toLower() + QStringLiteral("s"), kind.messages.notFound);
}

bool deleteRecord(const RecordListKind& kind, const QString& key)
{
    // A kind with its own remove callback deletes through it. Otherwise the row is deleted by
    // numeric key in a transaction, and a non-numeric key becomes 0 under toLongLong.
    const DbResult<void> removed =
        kind.remove ? kind.remove(key)
                    : DeleteRecordInTransaction(MainConnection(), RecordNames::table(kind.name),
                                                RecordNames::keyField(kind.name), key.toLongLong());
    if (removed)
        return true;
    ReportFailure(Failure::Delete, kind.failureSubject, removed.failure());
    return false;
}

void openSelected(ListWindow& list, const RecordListKind& kind, int selectMessage,
                  const QString& action)
{
    const std::optional<int> row = SelectedListRow(list, kind.messages.emptyList, selectMessage);
    if (!row)
        return;
    const DataControl* rows = list.dataControl();
    // Column 1 holds the ID that isOpen checks, and column 0 holds the internal key. Only editing
    // refuses an open record; copying opens another window on it.
    if (action == kind.name + QStringLiteral("Edit") && kind.isOpen(rows->text(*row, 1))) {
        ShowMessage(kind.messages.alreadyOpen, false);
        return;
    }
    const QString key = rows->text(*row, 0);
    // The key is set before the window opens, so the list stays on this row if the window returns
    // no key.
    list.setCurrentKey(key);
    RefindListRecord(list, openRecordWindow(kind, key, action, list.handle()));
}

} // namespace

RecordCommands RecordCommandsOf(const RecordListKind& kind)
{
    RecordCommands c;
    c.newRecord = [kind](ListWindow& list) {
        // A new record opens with no key, and the list moves to the window's key only if it has
        // one when the window returns.
        RefindListRecord(
            list,
            openRecordWindow(kind, QString(), kind.name + QStringLiteral("AddNew"), list.handle()));
    };
    c.openRecord = [kind](ListWindow& list) {
        openSelected(list, kind, kind.messages.selectToOpen, kind.name + QStringLiteral("Edit"));
    };
    c.copyRecord = [kind](ListWindow& list) {
        openSelected(list, kind, kind.messages.selectToCopy, kind.name + QStringLiteral("Copy"));
    };
    c.openRecordByID = [kind](const QString& action, int handle) {
        // The comparison ignores case. Any other action, such as copy, gets the kind's copyTitle.
        const bool edit =
            action.compare(kind.name + QStringLiteral("Edit"), Qt::CaseInsensitive) == 0;
        const QString typed =
            ShowInputBox(MessageText(kind.messages.idPrompt),
                         edit ? MessageText(kind.messages.openTitle) : kind.copyTitle);
        // A cancelled box names no record, not one whose window shows no ID yet.
        if (typed.isEmpty())
            return;
        // The check uses the typed ID before any look-up, so an open record is refused without a
        // database read.
        if (edit && kind.isOpen(typed)) {
            ShowMessage(kind.messages.alreadyOpenById, true);
            return;
        }
        if (const std::optional<QString> key = lookUpTypedKey(kind, typed))
            openRecordWindow(kind, *key, action, handle);
    };
    c.deleteRecord = [kind](ListWindow& list) {
        const std::optional<int> row =
            SelectedListRow(list, kind.messages.emptyList, kind.messages.selectToDelete);
        if (!row)
            return;
        const DataControl* rows = list.dataControl();
        // A window on the record would otherwise go on editing a row that is gone.
        if (kind.isOpen(rows->text(*row, 1))) {
            ShowMessage(kind.messages.openWhenDeleting, false);
            return;
        }
        if (!ConfirmRecordDeletion())
            return;
        const QString key = rows->text(*row, 0);
        // activateList reloads the rows only after a successful delete; a failure has already been
        // reported.
        list.setCurrentKey(key);
        if (deleteRecord(kind, key))
            list.activateList();
    };
    c.deleteRecordByID = [kind](ListWindow& list) {
        const QString typed = ShowInputBox(MessageText(kind.messages.idPrompt),
                                           MessageText(kind.messages.deleteTitle));
        if (typed.isEmpty())
            return;
        // The open check runs on the typed ID, before its key is looked up.
        if (kind.isOpen(typed)) {
            ShowMessage(kind.messages.openWhenDeleting, false);
            return;
        }
        const std::optional<QString> key = lookUpTypedKey(kind, typed);
        // Confirmation is asked only once the look-up has found a key.
        if (!key || !ConfirmRecordDeletion())
            return;
        if (deleteRecord(kind, *key))
            list.activateList();
    };
    return c;
}
