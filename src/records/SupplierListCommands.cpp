#include "SupplierListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Messages.h"
#include "SupplierProductOpeners.h"
#include "SupplierRecord.h"
#include "WindowRegistry.h"

#include <optional>

namespace {

const QString kRecordWindow = QStringLiteral("frmSupplierEntryModifier");
const QString kEdit = QStringLiteral("SupplierEdit");
const QString kCopy = QStringLiteral("SupplierCopy");

QString openRecordWindow(const QString& key, const QString& action, int handle)
{
    QWidget* window = WindowRegistry::create(kRecordWindow);
    if (!window)
        return QString();
    return OpenSupplierEntryModifier(key, action, window, handle, false);
}

// The key of a typed supplier ID; none after a message or a cancelled box.
std::optional<QString> lookUpTypedKey(const QString& typed)
{
    return LookUpTypedKey(QStringLiteral("tblSupplier"), QStringLiteral("SupplierID"), typed,
                          QStringLiteral("SupplierInternalUniqueID"), 143, 509);
}

std::optional<int> rowToWorkOn(const ListWindow& list, int nothingSelectedMessage)
{
    return SelectedListRow(list, 507, nothingSelectedMessage);
}

bool deleteSupplier(const QString& key)
{
    if (SupplierRecord::remove(key) != SupplierRecord::Outcome::Failed)
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("supplier"), lastDatabaseError());
    return false;
}

void newRecord(ListWindow& list)
{
    RefindListRecord(list,
                     openRecordWindow(QString(), QStringLiteral("SupplierAddNew"), list.handle()));
}

void openRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 506);
    if (!row)
        return;
    const DataControl* rows = list.dataControl();
    if (IsSupplierEntryModifierOpen(rows->text(*row, 1))) {
        ShowMessage(508, false);
        return;
    }
    const QString key = rows->text(*row, 0);
    list.setCurrentKey(key);
    RefindListRecord(list, openRecordWindow(key, kEdit, list.handle()));
}

void copyRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 504);
    if (!row)
        return;
    // A supplier open in a window may be copied.
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    RefindListRecord(list, openRecordWindow(key, kCopy, list.handle()));
}

void openRecordByID(const QString& action, int handle)
{
    const QString typed = ShowInputBox(MessageText(510), MessageText(511));
    // A cancelled box names no supplier, not one whose window shows no ID.
    if (typed.isEmpty())
        return;
    if (action.compare(kEdit, Qt::CaseInsensitive) == 0 && IsSupplierEntryModifierOpen(typed)) {
        ShowMessage(508, true);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key)
        return;
    openRecordWindow(*key, action, handle);
}

void deleteRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 505);
    if (!row)
        return;
    const DataControl* rows = list.dataControl();
    // A window on the supplier would otherwise go on editing a row that is gone.
    if (IsSupplierEntryModifierOpen(rows->text(*row, 1))) {
        ShowMessage(512, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const QString key = rows->text(*row, 0);
    list.setCurrentKey(key);
    if (deleteSupplier(key))
        list.activateList();
}

void deleteRecordByID(ListWindow& list)
{
    const QString typed = ShowInputBox(MessageText(510), MessageText(515));
    if (typed.isEmpty())
        return;
    if (IsSupplierEntryModifierOpen(typed)) {
        ShowMessage(512, false);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key || !ConfirmRecordDeletion())
        return;
    if (deleteSupplier(*key))
        list.activateList();
}

} // namespace

const RecordCommands& SupplierListCommands()
{
    static const RecordCommands commands{newRecord,      openRecord,   copyRecord,
                                         openRecordByID, deleteRecord, deleteRecordByID};
    return commands;
}
