#include "ProductListCommands.h"

#include "AppGlobals.h"
#include "DataControl.h"
#include "DatabaseHelpers.h"
#include "FailureReporter.h"
#include "ListCommandSteps.h"
#include "ListWindow.h"
#include "Messages.h"
#include "ProductRecord.h"
#include "SupplierProductOpeners.h"
#include "WindowRegistry.h"
#include "frmProductEntryModifier.h"

#include <optional>

namespace {

const QString kEdit = QStringLiteral("ProductEdit");
const QString kCopy = QStringLiteral("ProductCopy");

QString openRecordWindow(const QString& key, const QString& action, int handle)
{
    QWidget* window = WindowRegistry::create(frmProductEntryModifier::windowName());
    if (!window)
        return QString();
    return OpenProductEntryModifier(key, action, window, handle, false);
}

// The key of a typed product ID; none after a message or a cancelled box.
std::optional<QString> lookUpTypedKey(const QString& typed)
{
    return LookUpTypedKey(QStringLiteral("tblProduct"), QStringLiteral("ProductID"), typed,
                          QStringLiteral("ProductInternalUniqueID"), 207, 208);
}

std::optional<int> rowToWorkOn(const ListWindow& list, int nothingSelectedMessage)
{
    return SelectedListRow(list, 133, nothingSelectedMessage);
}

bool deleteProduct(const QString& key)
{
    if (ProductRecord::remove(key))
        return true;
    ReportFailure(Failure::Delete, QStringLiteral("product"), lastDatabaseError());
    return false;
}

void newRecord(ListWindow& list)
{
    RefindListRecord(list,
                     openRecordWindow(QString(), QStringLiteral("ProductAddNew"), list.handle()));
}

void openRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 120);
    if (!row)
        return;
    if (IsProductEntryModifierOpen(list.dataControl()->text(*row, 1))) {
        ShowMessage(134, false);
        return;
    }
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    RefindListRecord(list, openRecordWindow(key, kEdit, list.handle()));
}

void copyRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 118);
    if (!row)
        return;
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    RefindListRecord(list, openRecordWindow(key, kCopy, list.handle()));
}

void openRecordByID(const QString& action, int handle)
{
    const QString typed = ShowInputBox(MessageText(205), MessageText(206));
    // A cancelled box asks nothing more, also while a new product's ID box is empty.
    if (typed.isEmpty())
        return;
    if (action.compare(kEdit, Qt::CaseInsensitive) == 0 && IsProductEntryModifierOpen(typed)) {
        ShowMessage(134, true);
        return;
    }
    if (const std::optional<QString> key = lookUpTypedKey(typed))
        openRecordWindow(*key, action, handle);
}

void deleteRecord(ListWindow& list)
{
    const std::optional<int> row = rowToWorkOn(list, 119);
    if (!row)
        return;
    if (IsProductEntryModifierOpen(list.dataControl()->text(*row, 1))) {
        ShowMessage(211, false);
        return;
    }
    if (!ConfirmRecordDeletion())
        return;
    const QString key = list.dataControl()->text(*row, 0);
    list.setCurrentKey(key);
    if (deleteProduct(key))
        list.activateList();
}

void deleteRecordByID(ListWindow& list)
{
    const QString typed = ShowInputBox(MessageText(205), MessageText(209));
    if (typed.isEmpty())
        return;
    if (IsProductEntryModifierOpen(typed)) {
        ShowMessage(211, false);
        return;
    }
    const std::optional<QString> key = lookUpTypedKey(typed);
    if (!key || !ConfirmRecordDeletion())
        return;
    if (deleteProduct(*key))
        list.activateList();
}

} // namespace

const RecordCommands& ProductListCommands()
{
    static const RecordCommands commands{newRecord,      openRecord,   copyRecord,
                                         openRecordByID, deleteRecord, deleteRecordByID};
    return commands;
}
